#pragma once

#include "store/catalogfile.h"
#include "store/catalogtexts.h"
#include "store/filestamp.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QFileDevice;

// The texts of a catalog kept in memory between uses, so that a search, the
// for-sale list or the export grid does not read the whole catalog file each
// time: on a shared network folder that is hundreds of megabytes per search.
// One index per catalog file, shared by everything in the process that reads
// the catalog's texts; the two catalogs used last stay indexed.
//
// Before every use the index makes sure the file is still the one it read
// (FileStamp: the same file, size and times; a time too close to the moment
// it was read counts as changed, since a coarse file system could hide a
// second write in the same tick):
// - unchanged: nothing is read;
// - grown by whole records, the same file: the last record the index knew is
//   read again and compared, and only the new records are read;
// - anything else (rewritten, shrunk, replaced, deleted, or the last known
//   record differs): the whole file is read again.
// Every read goes through CatalogFile's read-only mode, under its shared
// lock, so a record is never seen half written.
//
// What the quick path for appended records cannot see: another process that
// overwrites a record and also appends records between two uses. The size
// grew by whole records and the last known record is the same, so only the
// new records are read and the overwritten one keeps its old texts here
// until the file next changes in a way that makes the index read it all.
// Nothing in the file tells such an overwrite from the appends (the times
// are those of the last write either way), and reading everything again on
// every append would cost what the index is there to save. The card still
// opens with its true contents, since the editor reads the record itself.
//
// Writes through CatalogFile in this process update the index in place under
// the catalog's write lock (beginWrite()), without reading the file; see
// Write::written() for the one write of another program that can then go
// unseen.
class CatalogIndex final
{
public:
    struct Read
    {
        enum class Outcome {
            Done,
            // The file could not be opened or read: `texts` holds the records
            // read before the failure.
            Failed,
        };
        Outcome outcome = Outcome::Done;
        CatalogTexts texts;
        CatalogFile::Failure failure = CatalogFile::Failure::None;
        QString error; // why, for diagnostics
    };

    // How the last use brought the index up to date; for tests and
    // benchmarks.
    enum class Refresh {
        None,     // the file had not changed: nothing was read
        Appended, // only the records added at the end were read
        Full,     // the whole file was read
        Missing,  // there is no file: the catalog is empty
    };

    // Hears rows [first, end) of the texts as they become known, in order:
    // a search looks at the rows read from the file while they are fresh.
    using Rows = std::function<void(const CatalogTexts &texts, qint64 first, qint64 end)>;

    // The texts of the catalog at `path` as the file holds them now. A
    // missing file reads as an empty catalog and is not created. `rows`,
    // if given, hears every row once, in order (on a failure, the rows read
    // before it).
    static Read read(const QString &path, const Rows &rows = {});
    // The same, but only when the catalog is indexed already: nothing when
    // it is not, so a caller that needs little of the file can read that
    // little itself.
    static std::optional<Read> readIfIndexed(const QString &path);
    // How the last use of the catalog's index brought it up to date.
    static std::optional<Refresh> lastRefresh(const QString &path);
    // Lets go of every index (the next use of each catalog reads it all).
    static void forgetAll();

    // A write of this process to a catalog file, told to the catalog's
    // index: made by CatalogFile around each write. While it lives it holds
    // the index, so no use of the index sees the file half way through the
    // write. Does nothing when the catalog is not indexed.
    class Write final
    {
    public:
        Write() = default;
        Write(Write &&) = default;
        Write &operator=(Write &&) = default;
        ~Write();

        // Under the write lock, before anything is written: whether the
        // index holds the file as it is now.
        void before(const QFileDevice &file);
        // A record about to be written, in the order of writing.
        void add(const TScheda &record);
        // The records given to add() are in the file from `firstRow` on
        // (overwriting rows or added at the end) and handed to the disk;
        // still under the write lock.
        void written(const QFileDevice &file, qint64 firstRow);

    private:
        friend class CatalogIndex;
        std::shared_ptr<CatalogIndex> m_index;
        std::unique_lock<std::mutex> m_hold;
        bool m_current = false;
        CatalogTexts m_added;
    };
    static Write beginWrite(const QString &path);

    explicit CatalogIndex(const QString &path);
    CatalogIndex(const CatalogIndex &) = delete;
    CatalogIndex &operator=(const CatalogIndex &) = delete;

private:
    static QString keyOf(const QString &path);
    static std::shared_ptr<CatalogIndex> find(const QString &path, bool create);

    // Brings the index up to date (the mutex held) and hands out its texts.
    Read use(const Rows &rows);
    Read readAll(CatalogFile &file, const FileStamp &stamp, qint64 readStartNs, const Rows &rows);
    // false when the last known record is not what the index holds.
    bool readAppended(CatalogFile &file, const FileStamp &stamp, qint64 readStartNs, const Rows &rows, Read *read);
    // Adds the texts of the next `count` records; false when a read failed.
    // Room is made for `expectedRows` rows in all from here on.
    static bool readRecords(CatalogFile &file, qint64 count, CatalogTexts *texts, const Rows &rows,
                            qint64 expectedRows);
    Read failed(const CatalogFile &file, const CatalogTexts &partial);
    void forget();

    const QString m_path;
    std::mutex m_mutex;
    CatalogTexts m_texts;
    // What the file was when the texts were last brought up to date, and
    // whether nothing else can hide behind an equal stamp.
    FileStamp m_stamp;
    bool m_known = false;
    bool m_settled = false;
    Refresh m_lastRefresh = Refresh::Full;
};
