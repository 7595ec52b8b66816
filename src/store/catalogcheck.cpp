/*
 * Reads one catalog record by record and collects every problem it finds into a Report, without
 * stopping at the first. run opens the file for reading only and notes a trailing fragment. For
 * each record it then checks each field's length byte and text bytes, the two photo files expected
 * for its position, and any attached files the record names. After the loop it lists photos named
 * for positions beyond the last record. The photo listing is taken once and serves both the
 * per-card and the orphan checks, and a progress callback may stop the run part-way.
 */
#include "store/catalogcheck.h"

#include "store/programfolder.h"
#include "store/tscheda.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

using Problem = CatalogCheck::Problem;

// Fills only the members common to every kind; callers set front, fileName or failure afterwards
// as the kind needs them.
Problem problem(Problem::Kind kind, qint64 position = 0, int field = -1, qint64 detail = 0)
{
    Problem p;
    p.kind = kind;
    p.position = position;
    p.field = field;
    p.detail = detail;
    return p;
}

Problem unreadable(const CatalogFile &file)
{
    Problem p = problem(Problem::Kind::Unreadable);
    p.failure = file.failure();
    p.systemError = file.systemError();
    // currentIndex() counts the records already read, so adding one names the one-based position
    // of the record whose read failed.
    p.position = file.currentIndex() + 1;
    return p;
}

} // namespace

bool CatalogCheck::isUnassigned(unsigned char byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

CatalogCheck::Report CatalogCheck::run(const QString &programFolder, const QString &catalogFileName,
                                       const Progress &progress)
{
    using Kind = Problem::Kind;
    Report report;
    report.catalogFileName = catalogFileName;
    const ProgramFolder folder(programFolder);
    const QString name = ProgramFolder::catalogName(catalogFileName);
    CatalogFile file(folder.catalogPath(catalogFileName));
    if (!file.open(CatalogFile::Access::ReadExisting)) {
        report.problems.append(unreadable(file));
        // When open itself fails, no record is involved, so the position is reset to 0, the file
        // as a whole.
        report.problems.last().position = 0;
        return report;
    }
    // The size taken once: records appended meanwhile are for the next look.
    report.cards = file.recordCount();
    if (const qint64 fragment = file.trailingBytes(); fragment > 0) {
        // The fragment sits where record cards + 1 would begin: a file holding two and a half
        // records' bytes reports position 3, with the leftover byte count as detail.
        report.problems.append(problem(Kind::TrailingFragment, report.cards + 1, -1, fragment));
    }

    // Listings taken once; nothing is created if a folder is missing.
    const QStringList photoList = QDir(folder.photosFolder()).entryList(QDir::Files | QDir::Hidden);
    const QSet<QString> photos(photoList.cbegin(), photoList.cend());
    const QString attachments = folder.attachmentsFolder();

    static constexpr TScheda::Field kFileFields[] = {TScheda::File01, TScheda::File02, TScheda::File03};

    while (file.currentIndex() < report.cards) {
        const TScheda *record = file.next();
        if (!record) {
            report.problems.append(unreadable(file));
            return report;
        }
        // next() has already advanced the index, so it now equals the one-based position of the
        // record just read.
        const qint64 position = file.currentIndex();
        const unsigned char *raw = record->raw();
        for (int f = 0; f < TScheda::FieldCount; ++f) {
            const auto field = TScheda::Field(f);
            const int at = TScheda::offset(field);
            const int capacity = TScheda::capacity(field);
            // Each field begins with a length byte at its offset, followed by up to capacity text
            // bytes.
            if (raw[at] > capacity)
                report.problems.append(problem(Kind::LengthOverCapacity, position, f, raw[at]));
            // Clamped so an oversized length byte does not make the scan run into the next field's
            // bytes.
            const int length = std::min<int>(raw[at], capacity);
            for (int i = 0; i < length; ++i) {
                if (isUnassigned(raw[at + 1 + i])) {
                    report.problems.append(problem(Kind::UnassignedByte, position, f, raw[at + 1 + i]));
                    break; // one report per field is enough to find it
                }
            }
        }
        // Photo names are built from the catalog name and the card's one-based position as text,
        // then looked up in the listing taken above.
        const QString number = QString::number(position);
        for (const bool front : {true, false}) {
            const QString photo =
                front ? ProgramFolder::frontPhotoName(name, number) : ProgramFolder::backPhotoName(name, number);
            if (!photos.contains(photo)) {
                Problem p = problem(Kind::MissingPhoto, position);
                p.front = front;
                p.fileName = photo;
                report.problems.append(p);
            }
        }
        for (const TScheda::Field field : kFileFields) {
            const QString attached = record->text(field);
            if (attached.isEmpty())
                continue;
            // A bare file name inside the attachments folder; anything that
            // would reach outside it cannot be there.
            const bool plainName =
                !attached.contains(u'/') && !attached.contains(u'\\') && attached != u".." && attached != u".";
            // isFile() is false for a directory as well as for a missing file, so either is
            // reported.
            if (!plainName || !QFileInfo(attachments + u'/' + attached).isFile()) {
                Problem p = problem(Kind::MissingAttachment, position, int(field));
                p.fileName = attached;
                report.problems.append(p);
            }
        }
        // progress gets the position just checked and the card count; a false answer ends the run,
        // and the report keeps the problems found so far.
        if (progress && !progress(position, report.cards)) {
            report.cancelled = true;
            return report;
        }
    }

    // Photos named after this catalog at positions it does not have.
    QList<Problem> orphans;
    for (const QString &photo : photoList) {
        const qint64 position = ProgramFolder::photoPosition(photo, name);
        // Only positions above the card count are orphans; every smaller value is left out.
        if (position > report.cards) {
            Problem p = problem(Kind::OrphanPhoto, position);
            p.fileName = photo;
            orphans.append(p);
        }
    }
    // Ordered by position, then by name, so the front and back photo of one position always come
    // out in the same order.
    std::sort(orphans.begin(), orphans.end(), [](const Problem &a, const Problem &b) {
        return a.position != b.position ? a.position < b.position : a.fileName < b.fileName;
    });
    report.problems.append(orphans);
    return report;
}
