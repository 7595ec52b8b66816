/*
 * Checks one catalog file and the files around it, collecting every problem into a Report instead
 * of stopping at the first. run reads records in order through CatalogReader. For each record it
 * checks every field's stored length and bytes, the two photos its position should have, and its
 * attached file names. It then scans the photo folder for pictures numbered past the last card.
 * describe turns each Problem into one Italian line.
 */
#include "cli/catalogcheck.h"

#include "cli/cardcolumns.h"
#include "cli/catalogreader.h"
#include "editor/cardfields.h"
#include "store/programfolder.h"
#include "store/tscheda.h"
#include "base/text.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// The field's card title, followed by its stored field name in brackets.
QString fieldTitle(int field)
{
    const auto f = TScheda::Field(field);
    return QStringLiteral("%1 (%2)").arg(CardFields::title(f), TScheda::fieldName(f));
}

} // namespace

// True for exactly five byte values; run reports the first such byte in a field as UnassignedByte.
bool CatalogCheck::isUnassigned(unsigned char byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// progress, when set, is called after each record with its position and the record count.
CatalogCheck::Report CatalogCheck::run(const QString &programFolder, const QString &catalogFileName,
                                       const std::function<void(qint64, qint64)> &progress)
{
    Report report;
    report.catalogFileName = catalogFileName;
    const ProgramFolder folder(programFolder);
    const QString name = ProgramFolder::catalogName(catalogFileName);
    CatalogReader reader(folder.catalogPath(catalogFileName));
    // A catalog that cannot be opened yields a single Unreadable problem and nothing else.
    if (!reader.open()) {
        report.problems.append({Problem::Kind::Unreadable, 0, -1, 0, {}, {}, reader.errorString()});
        return report;
    }
    report.cards = reader.recordCount();
    // The leftover bytes are reported as if they were the next record: 10 whole cards plus 40
    // bytes gives position 11 with detail 40.
    if (reader.trailingBytes() > 0)
        report.problems.append(
            {Problem::Kind::TrailingFragment, report.cards + 1, -1, reader.trailingBytes(), {}, {}, {}});

    // Listings taken once; nothing is created if a folder is missing.
    const QStringList photoList = QDir(folder.photosFolder()).entryList(QDir::Files | QDir::Hidden);
    // A set for quick lookup per record; the list is kept for the orphan scan below.
    const QSet<QString> photos(photoList.cbegin(), photoList.cend());
    const QString attachments = folder.attachmentsFolder();

    static constexpr TScheda::Field kFileFields[] = {TScheda::File01, TScheda::File02, TScheda::File03};

    while (const TScheda *record = reader.next()) {
        // Every problem of this record is keyed by the reader's position read right after next().
        const qint64 position = reader.position();
        const unsigned char *raw = record->raw();
        for (int f = 0; f < TScheda::FieldCount; ++f) {
            const auto field = TScheda::Field(f);
            const int at = TScheda::offset(field);
            const int capacity = TScheda::capacity(field);
            // The byte at the field's offset holds its length and the text follows it. An
            // over-long length is reported, and only capacity bytes are scanned: length 40 in a
            // 30-character field checks 30 bytes.
            if (raw[at] > capacity)
                report.problems.append({Problem::Kind::LengthOverCapacity, position, f, raw[at], {}, {}, {}});
            const int length = std::min<int>(raw[at], capacity);
            for (int i = 0; i < length; ++i) {
                if (isUnassigned(raw[at + 1 + i])) {
                    report.problems.append({Problem::Kind::UnassignedByte, position, f, raw[at + 1 + i], {}, {}, {}});
                    break; // one report per field is enough to find it
                }
            }
        }
        // Each position needs a front photo (side A) and a back photo (side B); each missing one
        // is reported with the expected file name.
        for (const bool front : {true, false}) {
            if (!photos.contains(CardColumns::photoName(name, position, front)))
                report.problems.append({Problem::Kind::MissingPhoto,
                                        position,
                                        -1,
                                        0,
                                        front ? u'A' : u'B',
                                        CardColumns::photoName(name, position, front),
                                        {}});
        }
        // Empty attachment fields are skipped; a name that is set must be a plain file inside the
        // attachments folder.
        for (const TScheda::Field field : kFileFields) {
            const QString attached = record->text(field);
            if (attached.isEmpty())
                continue;
            // A bare file name inside the attachments folder; anything that
            // would reach outside it cannot be there.
            const bool plainName =
                !attached.contains(u'/') && !attached.contains(u'\\') && attached != u".." && attached != u".";
            // A name with a path separator, "." or "..", or one not found as a file, is reported
            // with the field and the name as stored.
            if (!plainName || !QFileInfo(attachments + u'/' + attached).isFile())
                report.problems.append({Problem::Kind::MissingAttachment, position, int(field), 0, {}, attached, {}});
        }
        if (progress)
            progress(position, report.cards);
    }
    // Fewer records than counted means reading failed part-way. The problems found so far are
    // kept, the failure is added and the orphan scan is skipped.
    if (reader.position() < report.cards) {
        report.problems.append({Problem::Kind::Unreadable, 0, -1, 0, {}, {}, reader.errorString()});
        return report;
    }

    // Photos named after this catalog at positions it does not have.
    const QString front = Text::trimmed(name) + QStringLiteral("_Foto_A_");
    const QString back = Text::trimmed(name) + QStringLiteral("_Foto_B_");
    QList<Problem> orphans;
    for (const QString &file : photoList) {
        QStringView rest;
        if (file.startsWith(front))
            rest = QStringView(file).mid(front.size());
        else if (file.startsWith(back))
            rest = QStringView(file).mid(back.size());
        else
            continue;
        if (!rest.endsWith(u".jpg"))
            continue;
        rest.chop(4);
        // Position texts are digits without leading zeros.
        bool ok = !rest.isEmpty() && rest.front() != u'0';
        for (const QChar c : rest)
            ok = ok && c >= u'0' && c <= u'9';
        // A number too large for 64 bits fails toLongLong and is ignored.
        const qint64 position = ok ? rest.toLongLong(&ok) : 0;
        if (ok && position > report.cards)
            orphans.append({Problem::Kind::OrphanPhoto, position, -1, 0, {}, file, {}});
    }
    // Orphans are ordered by position, then by name, so side A comes before side B. They follow
    // all per-record problems.
    std::sort(orphans.begin(), orphans.end(), [](const Problem &a, const Problem &b) {
        return a.position != b.position ? a.position < b.position : a.fileName < b.fileName;
    });
    report.problems.append(orphans);
    return report;
}

// One readable line per problem, built from whichever fields that kind fills in.
QString CatalogCheck::describe(const Problem &p)
{
    switch (p.kind) {
    case Problem::Kind::Unreadable:
        return QStringLiteral("impossibile leggere l'archivio: %1").arg(p.error);
    case Problem::Kind::TrailingFragment:
        return QStringLiteral("frammento finale di %1 byte dopo l'ultima scheda (non è una scheda intera)")
            .arg(p.detail);
    case Problem::Kind::LengthOverCapacity:
        return QStringLiteral("scheda %1, campo %2: lunghezza %3 oltre la capacità di %4 caratteri")
            .arg(p.position)
            .arg(fieldTitle(p.field))
            .arg(p.detail)
            .arg(TScheda::capacity(TScheda::Field(p.field)));
    case Problem::Kind::UnassignedByte:
        // The byte is printed as two upper-case hex digits, so 10 reads "0A".
        return QStringLiteral("scheda %1, campo %2: byte 0x%3, senza carattere in Windows-1252")
            .arg(p.position)
            .arg(fieldTitle(p.field), QString::number(p.detail, 16).toUpper().rightJustified(2, u'0'));
    case Problem::Kind::MissingPhoto:
        return QStringLiteral("scheda %1: manca la foto %2 (%3)")
            .arg(p.position)
            .arg(p.side == u'A' ? QStringLiteral("fronte") : QStringLiteral("retro"), p.fileName);
    case Problem::Kind::OrphanPhoto:
        return QStringLiteral("foto %1 della posizione %2, oltre l'ultima scheda").arg(p.fileName).arg(p.position);
    case Problem::Kind::MissingAttachment:
        return QStringLiteral("scheda %1, campo %2: manca il file allegato \"%3\"")
            .arg(p.position)
            .arg(fieldTitle(p.field), p.fileName);
    }
    // Reached only for a kind outside the listed cases.
    return {};
}
