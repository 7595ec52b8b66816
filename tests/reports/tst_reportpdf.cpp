/*
 * Tests that the card sheet and summary templates print each text where the prepared report places
 * it. Each test fills a Report, prepares it and writes it with ReportRenderer::writePdf. It then
 * runs pdftotext -bbox and parses the word boxes with readWords. printedIn gathers the words whose
 * centre lies in an item's rect. checkPlacement compares their joined text and covering box with
 * that rect and alignment, returning an empty string when all is right. g_largest is shared
 * between checkPlacement and the tests, which reset it first so each reports its own maximum.
 */
#include "samplecard.h"

#include "editor/photoloader.h"
#include "reports/cardsheettemplate.h"
#include "reports/report.h"
#include "reports/reportrenderer.h"
#include "reports/reportunits.h"
#include "reports/summarytemplate.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Prints both templates to PDF and reads the positions of the printed words
// back with pdftotext: every text must sit where its template object is,
// within half a millimetre. Set VELMIRA_REPORT_OUT to a folder to keep the
// PDF files.
namespace {

// In report units, the same units readWords converts word boxes to, so the two compare directly.
const double kTolerance = ReportUnits::fromMm(0.5);
// The largest distance measured, reported at the end of each test.
double g_largest = 0;

// One word from pdftotext's bbox output; page counts from 0 in the order the page tags appear.
struct Word
{
    int page;
    QRectF box; // units
    QString text;
};

// Returns an empty list when pdftotext cannot be started, runs over 60 seconds or exits non-zero,
// so callers test for emptiness to catch both a missing tool and an unreadable file.
QList<Word> readWords(const QString &pdf)
{
    QProcess process;
    process.start(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // One pattern matches both page starts and words, so globalMatch yields them in document order
    // and each word takes the page counted so far; a word tag whose attributes come in another
    // order is not matched.
    static const QRegularExpression tag(
        uR"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    QList<Word> words;
    // Starts at -1 so the first page tag makes it 0.
    int page = -1;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(u"<page")) {
            ++page;
            continue;
        }
        // pdftotext reports coordinates in PDF points; multiplying by perPoint turns them into
        // report units.
        const double k = ReportUnits::perPoint;
        QString text = m.captured(5);
        // Undoes the XML escapes; &amp; is replaced last so that "&amp;lt;" becomes "&lt;" and not
        // "<".
        text.replace(u"&apos;"_s, u"'"_s).replace(u"&quot;"_s, u"\""_s).replace(u"&lt;"_s, u"<"_s);
        text.replace(u"&gt;"_s, u">"_s).replace(u"&amp;"_s, u"&"_s);
        words.append({page,
                      QRectF(QPointF(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k),
                             QPointF(m.captured(3).toDouble() * k, m.captured(4).toDouble() * k)),
                      text});
    }
    return words;
}

// The words printed in `rect` on `page` (their middle inside it, with some
// slack to the sides), left to right, and the box they cover.
struct Printed
{
    QString text;
    QRectF box;
};

Printed printedIn(const QList<Word> &words, int page, const QRectF &rect)
{
    // Widened by 2 mm on the left and right but not vertically, so a word spilling slightly past
    // the sides still counts while words of the rows above and below stay out.
    const QRectF window = rect.adjusted(-ReportUnits::fromMm(2), 0, ReportUnits::fromMm(2), 0);
    QList<Word> inside;
    for (const Word &word : words) {
        if (word.page == page && window.contains(word.box.center()))
            inside.append(word);
    }
    // Sorted by left edge so the joined text reads left to right.
    std::sort(inside.begin(), inside.end(), [](const Word &a, const Word &b) { return a.box.left() < b.box.left(); });
    Printed printed;
    QStringList texts;
    for (const Word &word : std::as_const(inside)) {
        texts.append(word.text);
        // A null box means no word yet: the first word's box starts the union and later ones widen
        // it; with no words the box stays null and the text empty.
        printed.box = printed.box.isNull() ? word.box : printed.box.united(word.box);
    }
    printed.text = texts.join(u' ');
    return printed;
}

// Collapses runs of spaces and drops leading and trailing ones, as printedIn joins words with
// single spaces; only spaces split, so a line feed stays in the text.
QString words(const QString &text)
{
    return text.split(u' ', Qt::SkipEmptyParts).join(u' ');
}

// Millimetres with two decimals, for failure messages.
QString describe(const QRectF &r)
{
    return u"(%1, %2)-(%3, %4) mm"_s.arg(ReportUnits::toMm(r.left()), 0, 'f', 2)
        .arg(ReportUnits::toMm(r.top()), 0, 'f', 2)
        .arg(ReportUnits::toMm(r.right()), 0, 'f', 2)
        .arg(ReportUnits::toMm(r.bottom()), 0, 'f', 2);
}

// Where a text printed in `object` must be: its vertical middle on the
// object's (or line's) middle, its left end at the object's left edge or its
// middle on the object's middle, and nothing beyond the object's sides.
QString checkPlacement(const Printed &found, const QString &text, const QRectF &object, Qt::Alignment alignment)
{
    // A wrong text is reported alone, without the geometry checks, since the box of the wrong
    // words says nothing about placement.
    if (found.text != words(text))
        return u"printed \"" + found.text + u"\"";
    const QRectF printed = found.box;
    QStringList faults;
    const double vertical = std::abs(printed.center().y() - object.center().y());
    // Centre to centre for AlignHCenter, left edge to left edge for every other alignment.
    const double horizontal = (alignment & Qt::AlignHCenter) ? std::abs(printed.center().x() - object.center().x())
                                                             : std::abs(printed.left() - object.left());
    // Recorded before the tolerance test, so the largest value includes failing texts too.
    g_largest = std::max({g_largest, vertical, horizontal});
    if (vertical > kTolerance)
        faults.append(u"vertical"_s);
    if (alignment & Qt::AlignHCenter) {
        if (std::abs(printed.center().x() - object.center().x()) > kTolerance)
            faults.append(u"centre"_s);
    } else if (std::abs(printed.left() - object.left()) > kTolerance) {
        faults.append(u"left"_s);
    }
    // Either end past a side by more than the tolerance fails even when the alignment check
    // passed, for example a left-aligned text starting on the left edge but ending 1 mm past the
    // right edge.
    if (printed.left() < object.left() - kTolerance || printed.right() > object.right() + kTolerance)
        faults.append(u"outside"_s);
    // An empty string means the placement is right; callers test fault.isEmpty().
    if (faults.isEmpty())
        return {};
    return faults.join(u", "_s) + u": printed " + describe(printed) + u", object " + describe(object);
}

// Copies the PDF, under its own file name, into the folder named by VELMIRA_REPORT_OUT; the old
// copy is removed first because QFile::copy does not overwrite an existing file.
void keep(const QString &pdf)
{
    const QString out = qEnvironmentVariable("VELMIRA_REPORT_OUT");
    if (out.isEmpty())
        return;
    const QString target = out + u'/' + pdf.section(u'/', -1);
    QFile::remove(target);
    QFile::copy(pdf, target);
}

} // namespace

// The tests write their PDFs into m_dir, which lives for the whole test case.
class TestReportPdf final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cardSheet();
    void longTextsShowTheirBeginning();
    void summary();

private:
    QTemporaryDir m_dir;
};

// QSKIP here skips every test of the class when pdftotext is not on the PATH, since each test
// reads its PDF back with it.
void TestReportPdf::initTestCase()
{
    QVERIFY(m_dir.isValid());
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: scripts/setup installs it");
}

void TestReportPdf::cardSheet()
{
    g_largest = 0;
    // A camera photo, written and read back as the editor reads photo files.
    const QString photoPath = m_dir.filePath(u"Collezione_Foto_A_1.jpg"_s);
    // A 4000×3000 JPEG at quality 90 goes through PhotoLoader, so the picture printed is the one
    // the loader returns, checked to keep its size.
    QVERIFY(SampleCard::photo(QSize(4000, 3000)).save(photoPath, "JPG", 90));
    const PhotoLoader::Result photo = PhotoLoader::load(photoPath);
    QVERIFY(photo.ok());
    QCOMPARE(photo.image.size(), QSize(4000, 3000));

    Report report(CardSheetTemplate::create());
    QCOMPARE(CardSheetTemplate::fill(report, SampleCard::card(), SampleCard::catalogName(), photo.image),
             Report::Outcome::Done);

    const QString pdf = m_dir.filePath(u"scheda_carta.pdf"_s);
    QVERIFY(ReportRenderer::writePdf(report.prepared(), pdf, u"Scheda Carta"_s));
    keep(pdf);
    const QList<Word> words = readWords(pdf);
    QVERIFY(!words.isEmpty());
    // The card sheet must fit on one page: any word on a later page fails here.
    QVERIFY(std::all_of(words.cbegin(), words.cend(), [](const Word &w) { return w.page == 0; }));

    int checked = 0;
    // Only text objects with at least one line are checked, each looked for inside its own
    // prepared rect on page 0.
    for (const PreparedReport::Item &item : report.prepared().pages.constFirst().items) {
        if (item.object.kind != ReportObject::Kind::Text || item.object.lines.isEmpty())
            continue;
        const QString text = item.object.text();
        const QString fault = checkPlacement(printedIn(words, 0, item.rect), text, item.rect, item.object.alignment);
        QVERIFY2(fault.isEmpty(), qPrintable(item.object.name + u" \"" + text + u"\": " + fault));
        ++checked;
    }
    // Title, catalog name, 20 captions and 20 values.
    QCOMPARE(checked, 42);
    // Printed for information only; it does not fail the test.
    qInfo("largest distance from the template: %.3f mm", ReportUnits::toMm(g_largest));
}

// A card name too long for the title bar prints from the bar's left edge,
// its beginning first and "…" last, within the bar; a field with a line
// feed prints on the one line of its box.
void TestReportPdf::longTextsShowTheirBeginning()
{
    const QString name = u"Charizard VMAX Gigantamax Rainbow Rare Secret Full Art Shiny Vault Edizione Speciale "
                         u"Giapponese con bordo dorato"_s;
    Report report(CardSheetTemplate::create());
    report.setOrientation(QPageLayout::Portrait);
    QCOMPARE(report.setText(u"txtTitolo"_s, name), Report::Outcome::Done);
    QCOMPARE(report.setText(u"txtNote"_s, u"Prima riga\nseconda riga"_s), Report::Outcome::Done);
    // prepare() comes after the texts are set, because writePdf prints the prepared pages.
    report.prepare();
    const QString pdf = m_dir.filePath(u"titolo_lungo.pdf"_s);
    QVERIFY(ReportRenderer::writePdf(report.prepared(), pdf, u"Scheda Carta"_s));
    keep(pdf);
    const QList<Word> words = readWords(pdf);
    QVERIFY(!words.isEmpty());

    const PreparedReport::Item *title = report.prepared().itemsNamed(u"txtTitolo"_s).constFirst();
    const Printed printed = printedIn(words, 0, title->rect);
    // The beginning, the ellipsis and the missing last word are checked one by one instead of with
    // checkPlacement, because the printed text differs from the text set.
    QVERIFY2(printed.text.startsWith(u"Charizard VMAX Gigantamax"_s), qPrintable(printed.text));
    QVERIFY2(printed.text.endsWith(u'…'), qPrintable(printed.text));
    QVERIFY2(!printed.text.contains(u"dorato"_s), qPrintable(printed.text));
    // Left edge within tolerance of the bar's and right end not past it: the shortened text starts
    // at the left and fits.
    QVERIFY2(std::abs(printed.box.left() - title->rect.left()) <= kTolerance, qPrintable(describe(printed.box)));
    QVERIFY2(printed.box.right() <= title->rect.right() + kTolerance, qPrintable(describe(printed.box)));

    const PreparedReport::Item *note = report.prepared().itemsNamed(u"txtNote"_s).constFirst();
    // The line feed must print as a space between the two halves, so the expected text joins them
    // with one space.
    const QString fault = checkPlacement(printedIn(words, 0, note->rect), u"Prima riga seconda riga"_s, note->rect,
                                         note->object.alignment);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestReportPdf::summary()
{
    g_largest = 0;
    const QStringList lines = SampleCard::summaryLines(100);
    Report report(SummaryTemplate::create());
    report.setText(u"txtTitolo"_s, u"Riepilogo carte Pokémon in archivio"_s);
    report.setText(u"txtPagina"_s, u"Stampa eseguita in data 05/03/2024 alle ore 09:05:07"_s);
    report.clearLines(u"txtRiepilogo"_s);
    for (const QString &line : lines)
        report.appendLine(u"txtRiepilogo"_s, line);
    // Object and band are resized to hold every line, kLinePitch each, plus kBandExtra for the
    // band; 100 lines do not fit on one page, so the report must split them over two.
    report.setObjectHeight(u"txtRiepilogo"_s, lines.size() * SummaryTemplate::kLinePitch);
    report.setBandHeight(u"MasterData"_s, lines.size() * SummaryTemplate::kLinePitch + SummaryTemplate::kBandExtra);
    report.prepare();
    const PreparedReport &prepared = report.prepared();
    QCOMPARE(prepared.pages.size(), 2);

    const QString pdf = m_dir.filePath(u"riepilogo_dati.pdf"_s);
    QVERIFY(ReportRenderer::writePdf(prepared, pdf, u"Riepilogo dati"_s));
    keep(pdf);
    const QList<Word> words = readWords(pdf);
    QVERIFY(!words.isEmpty());

    // Runs across pages, so the lines of the part on page 1 continue from the last one on page 0
    // and the total must reach 100.
    int lineIndex = 0;
    for (int page = 0; page < prepared.pages.size(); ++page) {
        for (const PreparedReport::Item &item : prepared.pages.at(page).items) {
            const ReportObject &object = item.object;
            // Every item other than the summary is checked as a whole.
            if (object.name != u"txtRiepilogo") {
                const QString fault =
                    checkPlacement(printedIn(words, page, item.rect), object.text(), item.rect, object.alignment);
                QVERIFY2(fault.isEmpty(), qPrintable(object.name + u": " + fault));
                continue;
            }
            // Each summary line on its own row, 12.822 units apart, in order.
            for (int i = 0; i < object.lines.size(); ++i, ++lineIndex) {
                QCOMPARE(object.lines.at(i), lines.at(lineIndex));
                // Row i starts i pitches below the item's top; every row is checked as
                // left-aligned whatever the object's alignment.
                const QRectF row(item.rect.left(), item.rect.top() + i * SummaryTemplate::kLinePitch, item.rect.width(),
                                 SummaryTemplate::kLinePitch);
                const QString fault =
                    checkPlacement(printedIn(words, page, row), object.lines.at(i), row, Qt::AlignLeft);
                QVERIFY2(fault.isEmpty(), qPrintable(u"line %1: "_s.arg(lineIndex + 1) + fault));
            }
        }
    }
    QCOMPARE(lineIndex, 100);
    qInfo("largest distance from the template: %.3f mm", ReportUnits::toMm(g_largest));
}

QTEST_MAIN(TestReportPdf)
#include "tst_reportpdf.moc"
