#include "output/catalogexport.h"

#include "base/atomicfile.h"
#include "output/csvsink.h"
#include "output/jsonsink.h"
#include "output/odssink.h"
#include "output/xlsxsink.h"
#include "store/programfolder.h"
#include "store/recordprefetch.h"
#include "store/sharedreadlock.h"

#include <QDir>
#include <QScopeGuard>
#include <QSet>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

std::unique_ptr<TableSink> sinkFor(const CatalogExport::Options &options, const QString &path)
{
    switch (options.format) {
    case CatalogExport::Format::Csv:
        return std::make_unique<CsvSink>(path, options.separator);
    case CatalogExport::Format::Xlsx:
        return std::make_unique<XlsxSink>(path);
    case CatalogExport::Format::Ods:
        return std::make_unique<OdsSink>(path);
    case CatalogExport::Format::Json:
        return std::make_unique<JsonSink>(path);
    }
    return nullptr;
}

// A card to write: its record, position and the names of its photo files
// that are there.
void fillCard(TableSink::Card *card, const TScheda *record, qint64 position, const QString &name,
              const QSet<QString> &photos)
{
    card->record = record;
    card->position = position;
    card->frontPhoto.clear();
    card->backPhoto.clear();
    if (!photos.isEmpty()) {
        const QString number = QString::number(position);
        card->frontPhoto = ProgramFolder::frontPhotoName(name, number);
        if (!photos.contains(card->frontPhoto))
            card->frontPhoto.clear();
        card->backPhoto = ProgramFolder::backPhotoName(name, number);
        if (!photos.contains(card->backPhoto))
            card->backPhoto.clear();
    }
}

// Records per part of a CSV made on two threads, and how many parts the
// second thread may have ready before the writer takes them.
constexpr qint64 kPartRecords = 2048;
constexpr std::size_t kPartsAhead = 2;

// The parts of a large catalog's CSV made on a second thread: every other
// part (the odd ones), read through a handle of its own that shares the
// file's shared lock with the writer's, and turned into lines ahead of the
// writer, which makes the even parts itself and writes all in order.
class OddParts final
{
public:
    struct Part
    {
        QByteArray lines;
        bool read = false;
        qint64 failedAt = 0; // the first record that could not be read
        CatalogFile::Failure failure = CatalogFile::Failure::None;
        QString systemError;
    };

    OddParts(const QString &path, const FileStamp &stamp, const std::shared_ptr<SharedReadLock> &lock,
             const CsvSink &renderer, const QString &name, const QSet<QString> &photos, qint64 total)
        : m_file(path)
        , m_renderer(renderer)
        , m_name(name)
        , m_photos(photos)
        , m_total(total)
    {
        m_file.shareReadLock(lock);
        m_thread = std::thread([this, stamp] { run(stamp); });
    }

    ~OddParts()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    // The next odd part, in order; waits for it.
    Part take()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_ready.empty(); });
        Part part = std::move(m_ready.front());
        m_ready.pop_front();
        m_changed.notify_all();
        return part;
    }

private:
    void run(const FileStamp &stamp)
    {
        const bool opened = m_file.open(CatalogFile::Access::ReadExisting) && m_file.stamp().sameFile(stamp);
        std::vector<TScheda> records;
        TableSink::Card card;
        for (qint64 first = kPartRecords; first < m_total; first += 2 * kPartRecords) {
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_stop || m_ready.size() < kPartsAhead; });
                if (m_stop)
                    return;
            }
            const qint64 count = std::min(kPartRecords, m_total - first);
            records.resize(std::size_t(count));
            Part part;
            qint64 got = 0;
            if (opened && m_file.seek(first)) {
                while (got < count) {
                    const qint64 n = m_file.readMany(records.data() + got, count - got);
                    if (n <= 0)
                        break;
                    got += n;
                }
            }
            part.read = got == count;
            if (part.read) {
                for (qint64 i = 0; i < count; ++i) {
                    fillCard(&card, &records[std::size_t(i)], first + i + 1, m_name, m_photos);
                    m_renderer.render(card, &part.lines);
                }
            } else {
                part.failedAt = first + got + 1;
                part.failure = opened ? m_file.failure() : CatalogFile::Failure::System;
                part.systemError = m_file.systemError();
            }
            const bool read = part.read;
            {
                const std::lock_guard lock(m_mutex);
                m_ready.push_back(std::move(part));
            }
            m_changed.notify_all();
            if (!read)
                return;
        }
    }

    CatalogFile m_file;
    const CsvSink &m_renderer;
    const QString m_name;
    const QSet<QString> m_photos;
    const qint64 m_total;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Part> m_ready;
    bool m_stop = false;
    std::thread m_thread;
};

// A large catalog as CSV, made on two threads: the even parts here, the odd
// ones by OddParts, all written here in order. Each thread reads its parts
// through its own handle and turns the records into lines while they are in
// its processor's cache.
CatalogExport::Result csvInParts(CatalogFile &catalog, const QString &target, const QString &name,
                                 const QSet<QString> &photos, char separator, qint64 total, const Progress &progress)
{
    using Result = CatalogExport::Result;
    Result result;
    AtomicFile file(target);
    if (!file.prepare()) {
        result.systemError = file.errorString();
        return result;
    }
    CsvSink sink(file.tempPath(), separator);
    const auto writeFailed = [&result, &sink] {
        result.outcome = Result::Outcome::WriteFailed;
        result.sinkFailure = sink.failure();
        result.maxCards = sink.maxCards();
        result.systemError = sink.errorString();
        return result;
    };
    const auto unreadable = [&result](CatalogFile::Failure failure, const QString &why, qint64 position) {
        result.outcome = Result::Outcome::CatalogUnreadable;
        result.catalogFailure = failure;
        result.systemError = why;
        result.failedPosition = position;
        return result;
    };
    if (!sink.begin(name))
        return writeFailed();

    // The two handles hold the file's shared lock together; the second is
    // closed (with OddParts) before this one reads alone again.
    const auto lock = std::make_shared<SharedReadLock>();
    catalog.shareReadLock(lock);
    const auto unshare = qScopeGuard([&catalog] { catalog.shareReadLock(nullptr); });
    OddParts odd(catalog.path(), catalog.stamp(), lock, sink, name, photos, total);

    std::vector<TScheda> records;
    TableSink::Card card;
    qint64 part = 0;
    for (qint64 first = 0; first < total; first += kPartRecords, ++part) {
        const qint64 count = std::min(kPartRecords, total - first);
        if (part % 2 == 0) {
            records.resize(std::size_t(count));
            qint64 got = 0;
            if (catalog.seek(first)) {
                while (got < count) {
                    const qint64 n = catalog.readMany(records.data() + got, count - got);
                    if (n <= 0)
                        break;
                    got += n;
                }
            }
            if (got < count)
                return unreadable(catalog.failure(), catalog.systemError(), first + got + 1);
            for (qint64 i = 0; i < count; ++i) {
                fillCard(&card, &records[std::size_t(i)], first + i + 1, name, photos);
                if (!sink.card(card))
                    return writeFailed();
            }
        } else {
            const OddParts::Part made = odd.take();
            if (!made.read)
                return unreadable(made.failure, made.systemError, made.failedAt);
            if (!sink.lines(made.lines))
                return writeFailed();
        }
        if (progress && !progress(first + count, total)) {
            result.outcome = Result::Outcome::Cancelled;
            return result;
        }
    }
    if (!sink.finish())
        return writeFailed();
    if (!file.commit()) {
        result.systemError = file.errorString();
        return result;
    }
    result.outcome = Result::Outcome::Exported;
    result.cards = total;
    return result;
}

} // namespace

bool CatalogExport::parseFormat(const QString &text, Format *format)
{
    const QString t = text.trimmed().toLower();
    if (t == u"csv")
        *format = Format::Csv;
    else if (t == u"xlsx")
        *format = Format::Xlsx;
    else if (t == u"ods")
        *format = Format::Ods;
    else if (t == u"json")
        *format = Format::Json;
    else
        return false;
    return true;
}

QString CatalogExport::extension(Format format)
{
    switch (format) {
    case Format::Csv:
        return QStringLiteral("csv");
    case Format::Xlsx:
        return QStringLiteral("xlsx");
    case Format::Ods:
        return QStringLiteral("ods");
    case Format::Json:
        return QStringLiteral("json");
    }
    return {};
}

CatalogExport::Result CatalogExport::write(const QString &target, const QString &catalogName, const Options &options,
                                           const CardSource &next, qint64 total, const Progress &progress)
{
    Result result;
    AtomicFile file(target);
    if (!file.prepare()) {
        result.systemError = file.errorString();
        return result;
    }
    std::unique_ptr<TableSink> sink = sinkFor(options, file.tempPath());
    const auto writeFailed = [&result, &sink] {
        result.outcome = Result::Outcome::WriteFailed;
        result.sinkFailure = sink->failure();
        result.maxCards = sink->maxCards();
        result.systemError = sink->errorString();
        return result;
    };
    if (!sink->begin(catalogName))
        return writeFailed();
    TableSink::Card card;
    qint64 written = 0;
    while (next(&card)) {
        if (!sink->card(card))
            return writeFailed();
        ++written;
        if (progress && !progress(written, std::max(total, written))) {
            result.outcome = Result::Outcome::Cancelled;
            return result;
        }
    }
    // The source tells its own failure; nothing of it reaches the target.
    if (written < total) {
        result.outcome = Result::Outcome::CatalogUnreadable;
        return result;
    }
    if (!sink->finish())
        return writeFailed();
    sink.reset();
    if (!file.commit()) {
        result.systemError = file.errorString();
        return result;
    }
    result.outcome = Result::Outcome::Exported;
    result.cards = written;
    return result;
}

CatalogExport::Result CatalogExport::run(const QString &programFolder, const QString &catalogFileName,
                                         const QString &target, const Options &options, const Progress &progress,
                                         const Edits &edits)
{
    const ProgramFolder folder(programFolder);
    CatalogFile catalog(folder.catalogPath(catalogFileName));
    const auto unreadable = [&catalog](qint64 position) {
        Result result;
        result.outcome = Result::Outcome::CatalogUnreadable;
        result.catalogFailure = catalog.failure();
        result.systemError = catalog.systemError();
        result.failedPosition = position;
        return result;
    };
    if (!catalog.open(CatalogFile::Access::ReadExisting))
        return unreadable(0);
    const QString name = ProgramFolder::catalogName(catalogFileName);

    // The photo names come from one listing of the photos folder rather
    // than two look-ups per card.
    const QStringList photoList = QDir(folder.photosFolder()).entryList(QDir::Files | QDir::Hidden);
    const QSet<QString> photos(photoList.cbegin(), photoList.cend());

    // The count is taken once: cards appended meanwhile are for the next
    // export. A large catalog's CSV is made on two threads (unless the grid's
    // edits go with it: they are the screen's to read); otherwise the
    // catalog is read on a thread of its own while the cards already read
    // are written.
    const qint64 total = catalog.recordCount();
    if (options.format == Format::Csv && total >= 2 * kPartRecords && !edits)
        return csvInParts(catalog, target, name, photos, options.separator, total, progress);
    RecordPrefetch prefetch(catalog, total);
    RecordPrefetch::Batch batch;
    qint64 inBatch = 0;
    qint64 position = 0;
    bool readFailed = false;
    const auto next = [&](TableSink::Card *card) {
        if (inBatch == batch.count) {
            batch = prefetch.next();
            inBatch = 0;
            if (batch.count == 0) {
                readFailed = !prefetch.complete();
                return false;
            }
        }
        fillCard(card, &batch.records[inBatch++], ++position, name, photos);
        card->edits = edits ? edits(card->position) : nullptr;
        return true;
    };
    Result result = write(target, name, options, next, total, progress);
    if (readFailed) {
        // The reading thread is done: the file is the caller's again.
        return unreadable(position + 1);
    }
    return result;
}
