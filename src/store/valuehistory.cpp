/*
 * Reads and rewrites a catalog's history file. load turns the file into a list of lines, each
 * keeping its text and, when parseLine accepts it, its figures; read counts those lines, and
 * record edits the list in day order and writes the whole file back through AtomicFile under a
 * fresh header. line and parseLine, built on amount, parseCount and parseAmount, are the two
 * directions of one row.
 */
#include "store/valuehistory.h"

#include "base/atomicfile.h"
#include "base/format.h"

#include <QFile>
#include <QStringList>

namespace {

constexpr QChar kSeparator = u';';
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

QString amount(qint64 cents)
{
    // Splits cents into euros and two padded decimals: 100311884 gives "1003118", the separator,
    // then '8' and '4'.
    const int rest = int(cents % 100);
    return QString::number(cents / 100) + Format::decimalSeparator + QChar(u'0' + rest / 10)
        + QChar(u'0' + rest % 10);
}

// Digits only, no sign; false on anything else or beyond 64 bits.
bool parseCount(QStringView text, qint64 *value)
{
    if (text.isEmpty())
        return false;
    qint64 v = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        // Overflow in either step rejects the text rather than wrapping.
        if (qMulOverflow(v, qint64(10), &v) || qAddOverflow(v, qint64(c.unicode() - u'0'), &v))
            return false;
    }
    *value = v;
    return true;
}

// "1003118,84": digits, a decimal comma and exactly two decimals.
bool parseAmount(QStringView text, qint64 *cents)
{
    // The separator must stand third from the end with at least one digit before it: "250,00"
    // gives 250 and 00, so 25000 cents, while ",00" and "250,5" fail.
    const qsizetype comma = text.size() - 3;
    if (comma < 1 || text.at(comma) != Format::decimalSeparator)
        return false;
    qint64 euros = 0;
    qint64 hundredths = 0;
    if (!parseCount(text.left(comma), &euros) || !parseCount(text.mid(comma + 1), &hundredths))
        return false;
    // False if euros times 100 plus the decimals leaves qint64.
    return !qMulOverflow(euros, qint64(100), cents) && !qAddOverflow(*cents, hundredths, cents);
}

struct Line
{
    // The line exactly as read, so lines that are not figures are written back unchanged.
    QString text;
    bool isEntry = false;
    ValueHistory::Entry entry;
};

} // namespace

QString ValueHistory::pathFor(const QString &catalogPath)
{
    const QString extension = QStringLiteral(".pkm");
    // Only a trailing ".pkm", in any case, is replaced: "Base.PKM" gives "Base.storico",
    // "Base.dat" gives "Base.dat.storico".
    const QString stem =
        catalogPath.endsWith(extension, Qt::CaseInsensitive) ? catalogPath.chopped(extension.size()) : catalogPath;
    return stem + QStringLiteral(".storico");
}

QString ValueHistory::header()
{
    return QStringLiteral("Data;Carte;Valore totale;Valore in vendita");
}

QString ValueHistory::line(const Entry &entry)
{
    return Format::date(entry.date) + kSeparator + QString::number(entry.cards) + kSeparator
        + amount(entry.totalCents) + kSeparator + amount(entry.forSaleCents);
}

bool ValueHistory::parseLine(QStringView line, Entry *entry)
{
    const QList<QStringView> cells = line.split(kSeparator);
    // Exactly four cells, each trimmed before parsing; `entry` is left untouched unless every cell
    // reads.
    if (cells.size() != 4)
        return false;
    Entry parsed;
    parsed.date = Format::parseDate(cells.at(0).trimmed().toString());
    if (!parsed.date.isValid() || !parseCount(cells.at(1).trimmed(), &parsed.cards)
        || !parseAmount(cells.at(2).trimmed(), &parsed.totalCents)
        || !parseAmount(cells.at(3).trimmed(), &parsed.forSaleCents))
        return false;
    *entry = parsed;
    return true;
}

namespace {

enum class Loaded { Read, Missing, Failed };

// The file's lines after the header, each with its figures when it has any.
Loaded load(const QString &path, QList<Line> *lines, QString *error)
{
    QFile file(path);
    // Missing sets no error; record treats it as an empty history.
    if (!file.exists())
        return Loaded::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return Loaded::Failed;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return Loaded::Failed;
    }
    // A leading byte order mark would otherwise stop the header from matching.
    if (bytes.startsWith(kUtf8Bom))
        bytes.remove(0, kUtf8Bom.size());
    const QString text = QString::fromUtf8(bytes);
    bool first = true;
    for (QStringView raw : QStringView(text).split(u'\n')) {
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        if (first) {
            first = false;
            // Only the first line can be the header, compared trimmed and without case; a first
            // line that is not the header is kept like any other.
            if (raw.trimmed().compare(ValueHistory::header(), Qt::CaseInsensitive) == 0)
                continue;
        }
        Line line;
        line.text = raw.toString();
        // Blank lines inside the file are kept too, as lines without figures.
        line.isEntry = ValueHistory::parseLine(raw, &line.entry);
        lines->append(line);
    }
    // The final line end leaves an empty piece behind it.
    while (!lines->isEmpty() && lines->constLast().text.trimmed().isEmpty())
        lines->removeLast();
    return Loaded::Read;
}

} // namespace

ValueHistory::Read ValueHistory::read(const QString &historyPath)
{
    Read result;
    QList<Line> lines;
    switch (load(historyPath, &lines, &result.systemError)) {
    case Loaded::Missing:
        result.outcome = Read::Outcome::Missing;
        return result;
    case Loaded::Failed:
        result.outcome = Read::Outcome::Unreadable;
        return result;
    case Loaded::Read:
        break;
    }
    result.outcome = Read::Outcome::Read;
    for (const Line &line : lines) {
        if (line.isEntry)
            result.entries.append(line.entry);
        else if (!line.text.trimmed().isEmpty())
            ++result.otherLines;
    }
    return result;
}

ValueHistory::Recorded ValueHistory::record(const QString &historyPath, const Entry &entry)
{
    Recorded result;
    QList<Line> lines;
    // A history that is there but cannot be read is left alone: writing a
    // new one would lose its lines.
    if (load(historyPath, &lines, &result.systemError) == Loaded::Failed)
        return result;

    // A Missing history leaves `lines` empty, so the write below creates the file.
    const Line fresh{line(entry), true, entry};
    qsizetype sameDay = -1;
    // insertAt ends at the first entry dated after the new day, dayBefore at the last earlier one
    // in file order: recording 06/03 into 05/03, 07/03 puts it between them and compares with
    // 05/03.
    qsizetype insertAt = lines.size();
    qsizetype dayBefore = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines.at(i).isEntry)
            continue;
        const QDate date = lines.at(i).entry.date;
        if (date == entry.date)
            sameDay = i; // the last of the day's lines, should there be several
        else if (date < entry.date)
            dayBefore = i;
        else if (insertAt == lines.size())
            insertAt = i;
    }
    if (sameDay >= 0) {
        // The text is compared too, so a day's line with equal figures but written differently
        // (extra spaces, leading zeros) is rewritten in the standard form.
        if (lines.at(sameDay).entry.sameFigures(entry) && lines.at(sameDay).text == fresh.text) {
            result.outcome = Recorded::Outcome::Unchanged;
            return result;
        }
        // One line per day: the day's other lines go, the new figures take
        // the place of the first.
        qsizetype kept = -1;
        // The index advances only when a line is kept, since removeAt shifts the next line into
        // place.
        for (qsizetype i = 0; i < lines.size();) {
            if (lines.at(i).isEntry && lines.at(i).entry.date == entry.date) {
                if (kept < 0) {
                    kept = i;
                    lines[i] = fresh;
                    ++i;
                } else {
                    lines.removeAt(i);
                }
            } else {
                ++i;
            }
        }
        result.outcome = Recorded::Outcome::Replaced;
    } else {
        if (dayBefore >= 0 && lines.at(dayBefore).entry.sameFigures(entry)) {
            result.outcome = Recorded::Outcome::Unchanged;
            return result;
        }
        lines.insert(insertAt, fresh);
        result.outcome = Recorded::Outcome::Added;
    }

    // Every line is written back with CRLF endings under a fresh header, whatever endings the file
    // had.
    QByteArray bytes = header().toUtf8() + "\r\n";
    for (const Line &l : lines)
        bytes += l.text.toUtf8() + "\r\n";
    AtomicFile out(historyPath);
    // Any failing step reports Failed, with AtomicFile's error or else the file's.
    if (!out.open() || out.file().write(bytes) != bytes.size() || !out.commit()) {
        result.outcome = Recorded::Outcome::Failed;
        result.systemError = out.errorString();
        if (result.systemError.isEmpty())
            result.systemError = out.file().errorString();
    }
    return result;
}

bool ValueHistory::removeFor(const QString &catalogPath)
{
    QFile file(pathFor(catalogPath));
    // True both when there was no history and when removal worked.
    return !file.exists() || file.remove();
}
