/*
 * Drives the statistics dialog against a four-card catalog written fresh for each test in a
 * temporary program folder. It checks the figures, the charts for each tab and measure, the value
 * history, the failure paths, and the picture, print and open-in-editor actions. make() builds the
 * dialog with FakeDialogs standing in for its message, file and print dialogs, so anything the
 * dialog would ask or say is read back from m_dialogs. Reading runs off the GUI thread and ends
 * with figuresShown, so showRead() has to come before any check of figures.
 */
#include "reports/reportpreview.h"
#include "reports/tfrmstatistiche.h"
#include "search/topcardsmodel.h"
#include "store/catalogaccessmessage.h"
#include "store/catalogfile.h"
#include "store/valuehistory.h"
#include "support/fakedialogs.h"
#include "support/samplefolder.h"
#include "support/scratchmount.h"
#include "ui/palette.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QProcess>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace SampleFolder;

// The statistics screen: the figures and charts of the catalog open in the
// editor, read in the background; the chart as a picture and on paper; the
// most valuable cards back into the editor.
class TestTfrmStatistiche final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void figuresOnScreen();
    void chartsFollowTheTabsAndTheSwitch();
    void historyChart();
    void missingCatalogShowsNothingToCount();
    void unreadableCatalogIsSaid();
    void cancelWhileReadingCloses();
    void chartSavedAsPng();
    void chartNotSaved_data();
    void chartNotSaved();
    void mostValuableCardOpens_data();
    void mostValuableCardOpens();
    void printedThroughThePreview();

private:
    // Builds the dialog over the temporary folder with the catalog named Base. openRecord, when
    // given, is what a double-click on a listed card calls with that card's position, and its bool
    // answer decides whether the dialog closes.
    std::unique_ptr<TfrmStatistiche> make(std::function<bool(qint64)> openRecord = {})
    {
        AppContext context{m_dir->path() + u'/', &m_dialogs, {}};
        return std::make_unique<TfrmStatistiche>(context, m_catalog, u"Base"_s, std::move(openRecord), nullptr);
    }
    // Shows the screen and waits until its figures are on screen.
    static bool showRead(TfrmStatistiche &screen)
    {
        QSignalSpy shown(&screen, &TfrmStatistiche::figuresShown);
        screen.show();
        // If reading had already ended before show(), no signal would come, so the spy is only
        // waited on while reading is under way. False means ten seconds passed without the
        // figures.
        return !screen.isReading() || shown.wait(10000);
    }
    static QString text(QWidget *screen, const QString &label)
    {
        return screen->findChild<QLabel *>(label)->text();
    }
    static QChart *chart(QWidget *screen) { return screen->findChild<QChartView *>(u"chtGrafico"_s)->chart(); }
    // Returns the names on the vertical axis, one "name · figure" entry per group. The list is
    // empty when there is no vertical axis or when that axis is not a category axis.
    static QStringList categories(QChart *chart)
    {
        const auto axes = chart->axes(Qt::Vertical);
        auto *names = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis *>(axes.constFirst());
        return names ? names->categories() : QStringList();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_catalog;
    FakeDialogs m_dialogs;
};

void TestTfrmStatistiche::initTestCase()
{
    // The reading runs on worker threads: they must share the mount
    // namespace the read-only mounts of these tests are made in.
    QTemporaryDir dir;
    QString why;
    ScratchMount::readOnlyBind(dir.path(), &why);
}

void TestTfrmStatistiche::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_catalog = m_dir->filePath(u"Base.pkm"_s);
    m_dialogs.clear();
    m_dialogs.onPrint = {};
    // Builds a card with the given set, value and storage place, all with the same series text;
    // forSale sets the card's for-sale flag.
    const auto placed = [](const QString &name, const QString &set, const QString &value, const QString &place,
                           bool forSale) {
        TScheda r = card({{TScheda::Titolo, name},
                          {TScheda::Tipologia, set},
                          {TScheda::Serie, u"4/102"_s},
                          {TScheda::Valore, value},
                          {TScheda::Luogo, place}});
        r.setForSale(forSale);
        return r;
    };
    // Four cards chosen to test the sums. Only 12,5 and 1250 are readable values; abc at position
    // 2 is not, and the fourth card has none. The total is therefore 12,50 + 1.250,00 = 1.262,50
    // €, and the average over the two readable values is 631,25 €. Only the first two cards are
    // for sale, and of those only 12,50 counts.
    QVERIFY(writeCatalog(m_catalog, {
                                        placed(u"Pikachu"_s, u"Base"_s, u"12,5"_s, u"Scatola"_s, true),
                                        placed(u"Charizard"_s, u"Base"_s, u"abc"_s, u"Scatola"_s, true),
                                        placed(u"Mewtwo"_s, u"Fossili"_s, u"1250"_s, QString(), false),
                                        placed(u"Eevee"_s, QString(), QString(), u"Raccoglitore"_s, false),
                                    }));
}

void TestTfrmStatistiche::cleanup()
{
    // Deletes the temporary folder, and the catalog in it, before the next init() writes a new
    // one.
    m_dir.reset();
}

void TestTfrmStatistiche::figuresOnScreen()
{
    const auto screen = make();
    QCOMPARE(screen->windowTitle(), u" Statistiche dell'archivio"_s);
    // Reading has already begun at construction, before the dialog is shown. The reading panel is
    // hidden again once the figures arrive.
    QVERIFY(screen->isReading());
    QVERIFY(showRead(*screen));
    QVERIFY(!screen->findChild<QWidget *>(u"panLettura"_s)->isVisible());
    QCOMPARE(text(screen.get(), u"lblCarte"_s), u"4"_s);
    QCOMPARE(text(screen.get(), u"lblValoreTotale"_s), u"1.262,50 €"_s);
    QCOMPARE(text(screen.get(), u"lblValoreMedio"_s), u"631,25 €"_s);
    QCOMPARE(text(screen.get(), u"lblCarteInVendita"_s), u"2"_s);
    QCOMPARE(text(screen.get(), u"lblValoreInVendita"_s), u"12,50 €"_s);
    QCOMPARE(text(screen.get(), u"lblSenzaValore"_s), u"1"_s);
    QCOMPARE(text(screen.get(), u"lblNonLeggibili"_s), u"1"_s);
    // The unreadable value is reported by its 1-based position in the file, which here is the
    // second card.
    QCOMPARE(text(screen.get(), u"lblNonLeggibiliNota"_s), u"Posizione 2"_s);
    QVERIFY(screen->findChild<QLabel *>(u"lblNonLeggibiliNota"_s)->isVisible());

    // The most valuable first; cards without a readable value are not listed.
    const auto *table = screen->findChild<QTableView *>(u"tblCarte"_s);
    // Only the two cards with readable values are listed: the 1250 card first, then the 12,5 one.
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(table->model()->index(0, TopCardsModel::Name).data().toString(), u"Mewtwo"_s);
    QCOMPARE(table->model()->index(0, TopCardsModel::Value).data().toString(), u"1.250,00 €"_s);
    QCOMPARE(table->model()->index(1, TopCardsModel::Name).data().toString(), u"Pikachu"_s);

    // The figures of the day are in the history beside the catalog.
    const ValueHistory::Read history = ValueHistory::read(ValueHistory::pathFor(m_catalog));
    // Opening the dialog recorded today's entry: 4 cards, 126250 cents in all and 1250 cents for
    // sale. These are the same 1.262,50 € and 12,50 € shown on screen.
    QCOMPARE(history.entries, (QList<ValueHistory::Entry>{{QDate::currentDate(), 4, 126250, 1250}}));
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestTfrmStatistiche::chartsFollowTheTabsAndTheSwitch()
{
    const auto screen = make();
    QVERIFY(showRead(*screen));
    QCOMPARE(chart(screen.get())->title(), u"Valore di mercato per set"_s);
    // The default chart shows value per set. The card with no set falls under "(non indicato)",
    // and its empty value gives 0,00 €.
    QCOMPARE(categories(chart(screen.get())),
             (QStringList{u"(non indicato)  ·  0,00 €"_s, u"Base  ·  12,50 €"_s, u"Fossili  ·  1.250,00 €"_s}));

    // Switching the measure to count redraws the same grouping, so the two Base cards show as "2
    // carte".
    screen->findChild<QRadioButton *>(u"optNumero"_s)->click();
    QCOMPARE(screen->measure(), StatisticsText::Measure::Count);
    QCOMPARE(chart(screen.get())->title(), u"Numero di carte per set"_s);
    QCOMPARE(categories(chart(screen.get())).constLast(), u"Base  ·  2 carte"_s);

    auto *tabs = screen->findChild<QTabBar *>(u"tabRipartizione"_s);
    // There are seven grouping tabs, and the View values are used directly as tab indexes.
    QCOMPARE(tabs->count(), 7);
    tabs->setCurrentIndex(int(TfrmStatistiche::View::Place));
    QCOMPARE(chart(screen.get())->title(), u"Numero di carte per luogo di conservazione"_s);
    // By place, the card with an empty place also counts as "(non indicato)". One card is written
    // "carta" and two are written "carte".
    QCOMPARE(categories(chart(screen.get())),
             (QStringList{u"(non indicato)  ·  1 carta"_s, u"Raccoglitore  ·  1 carta"_s, u"Scatola  ·  2 carte"_s}));
    const auto bars = chart(screen.get())->series();
    QCOMPARE(bars.size(), 1);
    QVERIFY(qobject_cast<QHorizontalBarSeries *>(bars.constFirst()));
}

void TestTfrmStatistiche::historyChart()
{
    // Records an earlier entry of 3 cards, 1000 cents in all and 500 cents for sale, before the
    // dialog opens, so that the chart has two points.
    QVERIFY(ValueHistory::record(ValueHistory::pathFor(m_catalog), {QDate(2025, 1, 10), 3, 1000, 500}).outcome
            == ValueHistory::Recorded::Outcome::Added);
    const auto screen = make();
    QVERIFY(showRead(*screen));
    auto *tabs = screen->findChild<QTabBar *>(u"tabRipartizione"_s);
    tabs->setCurrentIndex(int(TfrmStatistiche::View::History));
    QChart *c = chart(screen.get());
    QCOMPARE(c->title(), u"Andamento del valore"_s);
    // The history has no count view, so the measure switch is disabled on this tab.
    QVERIFY(!screen->findChild<QRadioButton *>(u"optNumero"_s)->isEnabled());
    const auto series = c->series();
    // Two lines are drawn: series 0 is the total value and series 1 is the value for sale.
    QCOMPARE(series.size(), 2);
    const auto *total = qobject_cast<QLineSeries *>(series.at(0));
    QVERIFY(total);
    // The earlier day, and today's figures recorded on opening.
    QCOMPARE(total->count(), 2);
    // Cents become euros on the y axis: 1000 cents plots as 10.0, today's 126250 as 1262.5 and the
    // for-sale 1250 as 12.5.
    QCOMPARE(total->at(0).y(), 10.0);
    QCOMPARE(total->at(1).y(), 1262.5);
    QCOMPARE(qobject_cast<QLineSeries *>(series.at(1))->at(1).y(), 12.5);
}

// A catalog deleted meanwhile has nothing to count, as it has nothing to
// show in the editor; it is not made again.
void TestTfrmStatistiche::missingCatalogShowsNothingToCount()
{
    // The folder still exists but the catalog file does not. This counts as an empty catalog with
    // no error message, and reading must not create the file.
    QVERIFY(QFile::remove(m_catalog));
    const auto screen = make();
    QVERIFY(showRead(*screen));
    QCOMPARE(text(screen.get(), u"lblCarte"_s), u"0"_s);
    // With no cards there is nothing to divide by, so the average is shown as words rather than as
    // 0.
    QCOMPARE(text(screen.get(), u"lblValoreMedio"_s), u"non calcolabile"_s);
    QCOMPARE(screen->findChild<QTableView *>(u"tblCarte"_s)->model()->rowCount(), 0);
    // The chart holds the single category "Nessuna carta" instead of an empty axis.
    QCOMPARE(categories(chart(screen.get())), QStringList{u"Nessuna carta"_s});
    QVERIFY(!QFile::exists(m_catalog));
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestTfrmStatistiche::unreadableCatalogIsSaid()
{
    // A folder where the catalog file should be: there, and not readable.
    QVERIFY(QFile::remove(m_catalog));
    // A directory at the catalog path exists but cannot be read as a catalog. Unlike the missing
    // file above, this is an error.
    QVERIFY(QDir().mkpath(m_catalog));
    const auto screen = make();
    QSignalSpy shown(screen.get(), &TfrmStatistiche::figuresShown);
    screen->show();
    // After the error the dialog closes by itself, and the spy confirms that no figures were ever
    // shown.
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isVisible(), 10000);
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Error);
    QCOMPARE(m_dialogs.lastMessage(), CatalogAccessMessage::text());
    QCOMPARE(shown.count(), 0);
}

void TestTfrmStatistiche::cancelWhileReadingCloses()
{
    const auto screen = make();
    // The dialog is shown without waiting, so the click lands while reading is still under way.
    // Printing stays disabled until the figures exist.
    screen->show();
    auto *cancel = screen->findChild<QPushButton *>(u"btnAnnulla"_s);
    QVERIFY(cancel->isVisible());
    QVERIFY(!screen->findChild<QPushButton *>(u"btnStampa"_s)->isEnabled());
    cancel->click();
    QVERIFY(!screen->isVisible());
    QCOMPARE(screen->result(), int(QDialog::Rejected));
}

void TestTfrmStatistiche::chartSavedAsPng()
{
    const auto screen = make();
    QVERIFY(showRead(*screen));
    const QString path = m_dir->filePath(u"grafico.png"_s);
    // The fake save dialog answers the next file request with this path.
    m_dialogs.fileNames.enqueue(path);
    screen->findChild<QPushButton *>(u"btnSalvaImmagine"_s)->click();
    QCOMPARE(m_dialogs.fileRequests.size(), 1);
    const FakeDialogs::FileRequest request = m_dialogs.fileRequests.constFirst();
    QVERIFY(request.save);
    QCOMPARE(request.which, Dialogs::FileDialog::ChartImage);
    // The suggested file name joins the catalog name and the title of the chart currently shown.
    QCOMPARE(request.suggestedName, u"Base - Valore di mercato per set.png"_s);
    QCOMPARE(request.filter, u"Immagini PNG (*.png)"_s);
    QVERIFY(m_dialogs.messages.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(8).startsWith("\x89PNG"));
    const QImage image(path);
    const QSize shown = screen->findChild<QChartView *>(u"chtGrafico"_s)->viewport()->size();
    // The picture is drawn at twice the size of the chart's on-screen viewport.
    QCOMPARE(image.size(), shown * 2);
    // The chart, not a blank picture: the bars' colour is in it.
    bool blue = false;
    // Checks every fourth pixel of every fourth row, stopping at the first pixel in the bars'
    // colour.
    for (int y = 0; y < image.height() && !blue; y += 4)
        for (int x = 0; x < image.width() && !blue; x += 4)
            blue = image.pixelColor(x, y) == QColor(Palette::ButtonMid);
    QVERIFY(blue);
}

void TestTfrmStatistiche::chartNotSaved_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("read-only folder") << u"folder"_s;
    QTest::newRow("full disk") << u"full"_s;
}

// A picture that cannot be written is said; an older file of that name
// stays as it was.
void TestTfrmStatistiche::chartNotSaved()
{
    QFETCH(QString, failure);
    const QString folder = m_dir->filePath(u"immagini"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + u"/grafico.png"_s;
    // The old file is written before mounting; the read-only bind still shows it afterwards.
    QVERIFY(writeFile(path, "vecchio"));
    QString why;
    std::unique_ptr<ScratchMount> mount = failure == u"folder" ? ScratchMount::readOnlyBind(folder, &why)
                                                               : ScratchMount::tmpfs(folder, 8192, &why);
    // Mounting needs rights the test may not have; without them the test is skipped with the
    // reason instead of failing.
    if (!mount)
        QSKIP(qPrintable(why));
    if (failure == u"full") {
        // A fresh tmpfs hides what the folder held, so the old file is written again inside it
        // before the space is used up.
        QVERIFY(writeFile(path, "vecchio"));
        ScratchMount::fillUp(folder);
    }
    const auto screen = make();
    QVERIFY(showRead(*screen));
    m_dialogs.fileNames.enqueue(path);
    screen->findChild<QPushButton *>(u"btnSalvaImmagine"_s)->click();
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    // Only the start of the warning is compared, since the message may go on past its first
    // sentence.
    QVERIFY(m_dialogs.lastMessage().startsWith(u"Attenzione: non è stato possibile salvare l'immagine del grafico."_s));
    // The failed save left the earlier file as it was, and the dialog stays open.
    QCOMPARE(readAll(path), QByteArray("vecchio"));
    QVERIFY(screen->isVisible());
}

void TestTfrmStatistiche::mostValuableCardOpens_data()
{
    QTest::addColumn<bool>("editorShowsIt");
    QTest::newRow("shown in the editor") << true;
    QTest::newRow("the editor keeps its card") << false;
}

// A double-click on a card goes to the editor with the card's position;
// the screen closes once the editor shows it.
void TestTfrmStatistiche::mostValuableCardOpens()
{
    QFETCH(bool, editorShowsIt);
    QList<qint64> asked;
    // Records each position asked for and gives the row's editorShowsIt value as the editor's
    // answer.
    const auto screen = make([&asked, editorShowsIt](qint64 position) {
        asked.append(position);
        return editorShowsIt;
    });
    QVERIFY(showRead(*screen));
    auto *table = screen->findChild<QTableView *>(u"tblCarte"_s);
    // Row 1 of the table holds the second most valuable card, which is the first card in the file,
    // so its position is 1.
    const QRect second = table->visualRect(table->model()->index(1, TopCardsModel::Name));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(asked, QList<qint64>{1});
    // The dialog closes only when the editor answers that it shows the card.
    QCOMPARE(screen->isVisible(), !editorShowsIt);
}

// "Stampa" shows the page in the preview, from which it prints; the page
// says what the screen says.
void TestTfrmStatistiche::printedThroughThePreview()
{
    const auto screen = make();
    QVERIFY(showRead(*screen));
    const QString pdf = m_dir->filePath(u"statistiche.pdf"_s);
    // Instead of showing a print dialog, the fake sends the printer's output to a PDF file and
    // confirms.
    m_dialogs.onPrint = [pdf](QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return true;
    };
    int pages = 0;
    // The preview is modal, and the Stampa click below returns only after the preview closes. This
    // zero-delay timer therefore runs inside the preview's event loop, where it reads the page
    // count, prints and then closes the preview.
    QTimer::singleShot(0, this, [&pages] {
        auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
        QVERIFY(preview);
        pages = preview->pageCount();
        preview->findChild<QPushButton *>(u"btnStampa"_s)->click();
        preview->findChild<QPushButton *>(u"btnChiudi"_s)->click();
    });
    screen->findChild<QPushButton *>(u"btnStampa"_s)->click();
    QCOMPARE(pages, 1);
    QVERIFY(m_dialogs.messages.isEmpty());
    QVERIFY(QFileInfo(pdf).size() > 0);
    // VELMIRA_REPORT_OUT keeps the page for a look, as for the other reports.
    if (const QString out = qEnvironmentVariable("VELMIRA_REPORT_OUT"); !out.isEmpty()) {
        QFile::remove(out + u"/statistiche.pdf"_s);
        QFile::copy(pdf, out + u"/statistiche.pdf"_s);
    }
    // Extracts the PDF's text so that it can be compared with the screen. When the tool cannot
    // start, the test is skipped after the PDF checks above have already passed.
    QProcess text;
    text.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    if (!text.waitForStarted())
        QSKIP("pdftotext is not installed");
    QVERIFY(text.waitForFinished());
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    // The page must carry the title, the catalog name, the total value, the unreadable position,
    // the heading of the top-ten list and the most valuable card.
    for (const QString &expected : {u"Statistiche dell'archivio"_s, u"Archivio: Base"_s, u"1.262,50 €"_s,
                                    u"Posizione 2"_s, u"Le dieci carte di maggior valore"_s, u"Mewtwo"_s,
                                    u"Stampa eseguita in data"_s})
        QVERIFY2(page.contains(expected), qPrintable(expected + u" missing in:\n"_s + page));
}

QTEST_MAIN(TestTfrmStatistiche)
#include "tst_tfrmstatistiche.moc"
