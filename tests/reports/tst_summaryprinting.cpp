/*
 * Tests SummaryPrinting, which fills the summary template and prints it through the dialogs of an
 * AppContext. init gives each test a fresh temporary folder and a cleared FakeDialogs. The
 * FakeDialogs onPrint callback is handed the QPrinter and can send its output to a PDF file, while
 * printAnswers can queue a cancel. The tests cover the date line under several locales, what fill
 * puts in each object and band, and the page count. They also cover a real PDF read back with
 * pdftotext, a cancelled dialog and a printer that cannot write.
 */
#include "reports/reportengine.h"
#include "search/summaryprinting.h"
#include "reports/summarytemplate.h"
#include "support/fakedialogs.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSummaryPrinting final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void dateLineWhateverTheLocale_data();
    void dateLineWhateverTheLocale();
    void fillSetsEveryPart_data();
    void fillSetsEveryPart();
    void totalsFollowTheLastLine();
    void printsToAPdfFile();
    void cancelledDialogPrintsNothing();
    void printerFailureIsReported();

private:
    // The path ends with a slash, and the context holds a pointer to m_dialogs, so every print
    // request and message is recorded there.
    AppContext context() { return {m_dir->path() + u'/', &m_dialogs, {}}; }

    std::unique_ptr<QTemporaryDir> m_dir;
    FakeDialogs m_dialogs;
};

void TestSummaryPrinting::init()
{
    // A new folder for each test, since init runs before every test function; resetting the
    // unique_ptr deletes the previous one.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_dialogs.clear();
    // Emptied so a callback capturing a previous test's locals is never called.
    m_dialogs.onPrint = {};
}

void TestSummaryPrinting::dateLineWhateverTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("it_IT") << QLocale(QLocale::Italian, QLocale::Italy);
}

void TestSummaryPrinting::dateLineWhateverTheLocale()
{
    QFETCH(QLocale, locale);
    // The default locale is saved and restored around the call so later tests see the original;
    // all three rows expect the same text, so the date line must not follow the locale.
    const QLocale before;
    QLocale::setDefault(locale);
    const QString line = SummaryPrinting::printedOn(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)));
    QLocale::setDefault(before);
    QCOMPARE(line, u"Stampa eseguita in data 05/03/2024 alle ore 09:05:07"_s);
}

void TestSummaryPrinting::fillSetsEveryPart_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("count");
    QTest::newRow("archive, empty") << SummaryPrinting::archiveTitle() << 0;
    QTest::newRow("for sale, one line") << SummaryPrinting::forSaleTitle() << 1;
    QTest::newRow("archive, 100 lines") << SummaryPrinting::archiveTitle() << 100;
}

void TestSummaryPrinting::fillSetsEveryPart()
{
    QFETCH(QString, title);
    QFETCH(int, count);
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(u"Riga %1"_s.arg(i, 3, 10, QLatin1Char('0')));

    Report report(SummaryTemplate::create());
    // What a previous print left must not carry over.
    SummaryPrinting::fill(report, u"vecchio"_s, {u"vecchia riga"_s, u"altra"_s}, QDateTime::currentDateTime());
    const QDateTime when(QDate(2025, 12, 31), QTime(23, 59, 58));
    SummaryPrinting::fill(report, title, lines, when);

    QCOMPARE(report.findObject(u"txtTitolo"_s)->text(), title);
    QCOMPARE(report.findObject(u"txtPagina"_s)->text(), u"Stampa eseguita in data 31/12/2025 alle ore 23:59:58"_s);
    QCOMPARE(report.findObject(u"txtRiepilogo"_s)->lines, lines);
    // Each line takes 12.822 units and the band 10 more than the object: 100 lines give 1282.2 and
    // 1292.2.
    QCOMPARE(report.findObject(u"txtRiepilogo"_s)->rect.height(), count * 12.822);
    QCOMPARE(report.page().findBand(u"MasterData"_s)->height, count * 12.822 + 10);
    // Only the 100-line row runs onto a second page.
    QCOMPARE(report.prepared().pages.size(), count == 100 ? 2 : 1);
}

// The totals line comes after the last summary line, in the same band, so
// a list that runs over several pages ends with it.
void TestSummaryPrinting::totalsFollowTheLastLine()
{
    QStringList lines;
    for (int i = 0; i < 100; ++i)
        lines.append(u"Riga %1"_s.arg(i, 3, 10, QLatin1Char('0')));
    const QString totals = u"100 carte, valore totale 1.250,00 €"_s;
    Report report(SummaryTemplate::create());
    SummaryPrinting::fill(report, SummaryPrinting::archiveTitle(), lines, QDateTime::currentDateTime(), totals);
    // The totals become a 101st line of the same object, so they print after the last line on
    // whichever page it lands.
    QCOMPARE(report.findObject(u"txtRiepilogo"_s)->lines, lines + QStringList{totals});
    QCOMPARE(report.findObject(u"txtRiepilogo"_s)->rect.height(), 101 * 12.822);
    QCOMPARE(report.page().findBand(u"MasterData"_s)->height, 101 * 12.822 + 10);
    QCOMPARE(report.prepared().pages.size(), 2);
}

void TestSummaryPrinting::printsToAPdfFile()
{
    const QString pdf = m_dir->filePath(u"riepilogo.pdf"_s);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // Records the orientation the printer has when offered, then sends the output to a PDF file
    // and accepts.
    m_dialogs.onPrint = [&](QPrinter *printer) {
        orientation = printer->pageLayout().orientation();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return true;
    };
    QStringList lines;
    for (int i = 0; i < 100; ++i)
        lines.append(u"Carta %1  Set: Base"_s.arg(i, 3, 10, QLatin1Char('0')));
    QWidget parent;
    SummaryPrinting::print(context(), &parent, SummaryPrinting::forSaleTitle(), lines);

    QCOMPARE(m_dialogs.printRequests, 1);
    QVERIFY(m_dialogs.messages.isEmpty());
    // The dialog is offered with the report's own orientation.
    QCOMPARE(orientation, QPageLayout::Landscape);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Checks the PDF header bytes.
    QVERIFY(file.read(5) == "%PDF-");
    file.close();

    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF's text was not read back");
    QProcess process;
    process.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    QVERIFY(process.waitForFinished(60000));
    // Runs of blanks are not kept by the text extraction.
    const QString raw = QString::fromUtf8(process.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so two of them mean two pages.
    QCOMPARE(raw.count(u'\f'), 2);
    const QString text = raw.simplified();
    // Two pages, the lines in their order, the title and the date line once.
    QCOMPARE(text.count(u"Riepilogo carte Pokémon in vendita"_s), 1);
    QCOMPARE(text.count(u"Stampa eseguita in data "_s), 1);
    // Each line is searched from the end of the previous match, so finding them all proves their
    // order; simplified() on the line matches the collapsed spaces of the text.
    qsizetype at = 0;
    for (const QString &line : std::as_const(lines)) {
        const qsizetype next = text.indexOf(line.simplified(), at);
        QVERIFY2(next >= 0, qPrintable(line));
        at = next + line.simplified().size();
    }
    // The date line must come after the last summary line.
    QVERIFY(text.indexOf(u"Stampa eseguita"_s) > at);
}

void TestSummaryPrinting::cancelledDialogPrintsNothing()
{
    // A false answer makes the print dialog report a cancel: one request and no message.
    m_dialogs.printAnswers.enqueue(false);
    SummaryPrinting::print(context(), nullptr, SummaryPrinting::archiveTitle(), {u"una riga"_s});
    QCOMPARE(m_dialogs.printRequests, 1);
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestSummaryPrinting::printerFailureIsReported()
{
    m_dialogs.onPrint = [this](QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        // The folder "manca" is never created under m_dir, so the printer cannot write and print
        // must show exactly one warning with this text.
        printer->setOutputFileName(m_dir->filePath(u"manca/riepilogo.pdf"_s));
        return true;
    };
    SummaryPrinting::print(context(), nullptr, SummaryPrinting::archiveTitle(), {u"una riga"_s});
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    QCOMPARE(m_dialogs.lastMessage(), u"Attenzione: la stampa non è andata a buon fine."_s);
}

QTEST_MAIN(TestSummaryPrinting)
#include "tst_summaryprinting.moc"
