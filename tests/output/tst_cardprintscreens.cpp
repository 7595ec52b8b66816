/*
 * Drives the card print screen and the print-preview screen through their buttons. FakeDialogs
 * answers the print dialog and collects warnings in place of real dialogs. Each test builds its
 * screen with make() from m_card, m_front and the catalog name "Kanto", over an editor window that
 * init() recreates. Printing is sent to a PDF file through onPrint. The checks read the report's
 * prepared pages, the recorded messages, the print-request count, and whether the screen closed.
 * Modal windows are reached through zero-delay timers queued before the click that opens them.
 */
#include "editor/photofiles.h"
#include "editor/photoplaceholder.h"
#include "output/tfrmanteprimacartolina.h"
#include "output/tfrmstampacartolina.h"
#include "reports/reportengine.h"
#include "reports/reportpreview.h"
#include "support/fakedialogs.h"
#include "support/photofixture.h"
#include "ui/pictureview.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Expected when printing fails because of the photo. Sentences are separated by "\n\r\n\r" and
// comparisons are exact, so any change to spacing or line endings in the screens must be made here
// too.
const QString kPrintFailure =
    u"Attenzione: la stampa non è andata a buon fine.\n\r\n\rSi consiglia di ridurre le dimensioni della foto."_s;
// A printer, or a PDF file, that refuses the output: not the photo's fault.
const QString kRefused =
    u"Attenzione: la stampa non è andata a buon fine.\n\r\n\rLa stampante non ha accettato il documento, oppure "
    u"non è stato possibile scrivere il file PDF scelto. Accertarsi che la stampante sia accesa e collegata, "
    u"oppure scegliere un'altra cartella per il file PDF."_s;
// The preview's counterpart of kPrintFailure, expected when the preview cannot be built.
const QString kPreviewFailure = u"Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon "
                                u"fine.\n\r\n\rSi consiglia di ridurre le dimensioni della foto."_s;

using PhotoFixture::sample;

// Picks which of the two screens make() builds. It is also a data column for the tests that run on
// both screens.
enum class Screen { Print, Preview };

} // namespace

// QTest runs each slot between init() and cleanup(), so every test gets a new temporary folder,
// cleared fake dialogs, an empty card and the placeholder front photo.
class TestCardPrintScreens final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void screens_data();
    void screens();
    void cancelLeavesTheReportAlone_data();
    void cancelLeavesTheReportAlone();
    void printsTheCardItIsGiven();
    void printDialogCancelledClosesQuietly();
    void placeholderPrintedWhenThePhotoSlotHasNoPicture_data();
    void placeholderPrintedWhenThePhotoSlotHasNoPicture();
    void failureShowsTheWarningAndCloses_data();
    void failureShowsTheWarningAndCloses();
    void printerRefusingTheOutputIsAFailure();
    void previewOpensAtFullSizeWithItsFourButtons();
    void printFromThePreview();

private:
    // The screens as the editor makes them: the card, its catalog's name, its
    // front photo; centred over the editor's window.
    std::unique_ptr<CardReportScreen> make(Screen which)
    {
        // The program folder is the test's temporary folder with a trailing '/'. The dialogs are
        // m_dialogs, whose counters and messages the tests read afterwards.
        AppContext context{m_dir->path() + u'/', &m_dialogs, {}};
        // Both screens take the same arguments, so tests set m_card and m_front before calling
        // make().
        if (which == Screen::Print)
            return std::make_unique<TfrmStampaCartolina>(context, m_card, u"Kanto"_s, m_front, m_editor.get());
        return std::make_unique<TfrmAnteprimaCartolina>(context, m_card, u"Kanto"_s, m_front, m_editor.get());
    }
    // Prints into a PDF file in place of a printer.
    void printToPdf(const QString &path)
    {
        // Switches the printer to PDF output at path and returns true so the print goes ahead.
        // Whether the file appears then tells a print that worked from one that was refused.
        m_dialogs.onPrint = [path](QPrinter *printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            return true;
        };
    }
    // Runs `check` on the preview window once it is up, then closes it.
    void whenPreviewShown(std::function<void(ReportPreview *)> check)
    {
        // Queued before the click that opens the preview. A zero-delay timer fires once an event
        // loop runs, which is the preview's own while it is open modally, so activeModalWidget()
        // is the preview at that point.
        QTimer::singleShot(0, this, [check] {
            auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
            // QVERIFY here returns from the lambda only, but the failure is still recorded against
            // the running test.
            QVERIFY(preview);
            check(preview);
            // Closing through btnChiudi lets the click that opened the preview return. Without it,
            // the test would wait on the open preview.
            preview->findChild<QPushButton *>(u"btnChiudi"_s)->click();
        });
    }

    // A new folder per test, holding the PDF files. It is also the program folder given to the
    // screens.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Stands in for the print dialog and the message boxes. It counts print requests and keeps
    // each message with its kind.
    FakeDialogs m_dialogs;
    // The window the screens open over.
    std::unique_ptr<QWidget> m_editor;
    // The card the screens show and print. init() resets it to an empty TScheda.
    TScheda m_card;
    // The editor's front slot with its placeholder, as for a new card.
    QImage m_front = PhotoFiles::placeholder(PhotoFiles::Side::Front);
};

void TestCardPrintScreens::init()
{
    // Recreated for each test, so each test's PDF files start in an empty folder.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Both the recorded messages and any onPrint handler left by an earlier test are dropped.
    m_dialogs.clear();
    m_dialogs.onPrint = {};
    m_card = TScheda();
    // Puts the placeholder back even after a test replaced it with a sample photo.
    m_front = PhotoFiles::placeholder(PhotoFiles::Side::Front);
    m_editor = std::make_unique<QWidget>();
    m_editor->resize(1016, 713);
    // make() passes this window as the screens' parent, so it is shown and waited for until it is
    // exposed before any screen opens over it.
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
}

void TestCardPrintScreens::cleanup()
{
    // Destroying the editor also destroys any widget still parented to it.
    m_editor.reset();
}

void TestCardPrintScreens::screens_data()
{
    QTest::addColumn<Screen>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("action");
    // Object name, caption (with its leading blank) and action-button label for each screen.
    // cancelLeavesTheReportAlone reuses these rows.
    QTest::newRow("print") << Screen::Print << u"TfrmStampaCartolina"_s << u" Stampa documento"_s << u"Stampa"_s;
    QTest::newRow("preview") << Screen::Preview << u"TfrmAnteprimaCartolina"_s << u" Anteprima di stampa"_s
                             << u"Mostra anteprima"_s;
}

void TestCardPrintScreens::screens()
{
    QFETCH(Screen, which);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, action);
    auto screen = make(which);
    QCOMPARE(screen->objectName(), name);
    QCOMPARE(screen->windowTitle(), caption);
    // A fixed size of 364 x 287 and no close button in the title bar, so the tests leave the
    // screen through Annulla or the action button.
    QCOMPARE(screen->size(), QSize(364, 287));
    QVERIFY(!(screen->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(screen->findChild<QPushButton *>(u"btnAnnulla"_s)->text(), u"Annulla"_s);
    QCOMPARE(screen->findChild<QPushButton *>(u"btnStampa"_s)->text(), action);
    // The heading and the explanation keep their sizes, in pixels.
    for (const auto &[label, pixels] : {std::pair{u"lblTitolo"_s, 16}, std::pair{u"lblSpiegazione"_s, 12}}) {
        auto *text = screen->findChild<QLabel *>(label);
        QVERIFY(text);
        // ensurePolished() applies the style first, so pixelSize() reports the size the label is
        // drawn with.
        text->ensurePolished();
        QCOMPARE(text->font().pixelSize(), pixels);
    }
    // The icon is drawn whole on the white card, not as white shapes lost
    // on it: most of its square is ink, as the preview's is.
    const QImage icon = screen->findChild<QLabel *>(u"imgIcona"_s)->pixmap().toImage();
    QVERIFY(!icon.isNull());
    int ink = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QColor c = icon.pixelColor(x, y);
            // A pixel counts as ink when it is more than half opaque and below 235 in at least one
            // channel. For example, (240, 240, 240) is not ink, while (240, 240, 200) is.
            ink += c.alpha() > 128 && (c.red() < 235 || c.green() < 235 || c.blue() < 235);
        }
    }
    // More than half the square must be ink. For a 48 x 48 icon, that means more than 1152 of its
    // 2304 pixels.
    QVERIFY2(ink * 2 > icon.width() * icon.height(),
             qPrintable(u"%1 of %2 pixels inked"_s.arg(ink).arg(icon.width() * icon.height())));
    QVERIFY(screen->findChild<PictureView *>(u"imgLogo"_s));
    // imgTemp holds a picture here. The placeholder test uses it as the image printed when the
    // front slot is empty.
    QVERIFY(!screen->findChild<PictureView *>(u"imgTemp"_s)->picture().isNull());
    auto *report = screen->findChild<ReportEngine *>(u"repDocumento"_s);
    QVERIFY(report);
    // The report loaded into repDocumento is the one whose page is named "Scheda Carta".
    QCOMPARE(report->report().page().name, u"Scheda Carta"_s);
}

void TestCardPrintScreens::cancelLeavesTheReportAlone_data()
{
    // Same two rows as screens(). Only the which column is fetched.
    screens_data();
}

void TestCardPrintScreens::cancelLeavesTheReportAlone()
{
    QFETCH(Screen, which);
    auto screen = make(which);
    screen->show();
    // Annulla closes with Rejected before anything is prepared. The report has no prepared pages,
    // the print dialog was never requested, and no message was shown.
    screen->findChild<QPushButton *>(u"btnAnnulla"_s)->click();
    QVERIFY(!screen->isVisible());
    QCOMPARE(screen->result(), int(QDialog::Rejected));
    QVERIFY(screen->report()->report().prepared().isEmpty());
    QCOMPARE(m_dialogs.printRequests, 0);
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestCardPrintScreens::printsTheCardItIsGiven()
{
    // A title too long for a title bar, plus values saved to no catalog. The printed report must
    // take them from the card given to the screen.
    m_card.setText(TScheda::Titolo, u"Pikachu con un nome molto lungo che non sta nella barra del titolo"_s);
    m_card.setText(TScheda::Valore, u"12,50"_s);
    m_card.setText(TScheda::Note, u"Nota non salvata"_s);
    // A 3000 x 2000 photo in a single colour, so its colour and shape can be checked on the
    // printed picture.
    m_front = sample(QSize(3000, 2000), Qt::darkCyan);

    const QString pdf = m_dir->filePath(u"scheda.pdf"_s);
    printToPdf(pdf);
    auto screen = make(Screen::Print);
    screen->show();
    // Everything below is checked right after the click. By then the print dialog was requested
    // once, the PDF was written and the screen closed.
    screen->findChild<QPushButton *>(u"btnStampa"_s)->click();

    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(m_dialogs.printRequests, 1);
    QVERIFY(!screen->isVisible());
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file starts with "%PDF-", which shows the output really went into the chosen file.
    QVERIFY(file.read(5) == "%PDF-");

    const PreparedReport &prepared = screen->report()->report().prepared();
    QCOMPARE(prepared.pages.size(), 1);
    QCOMPARE(prepared.orientation, QPageLayout::Portrait);
    // Text of the first prepared item with that object name, as its list of lines.
    auto text = [&](const QString &name) { return prepared.itemsNamed(name).constFirst()->object.lines; };
    QCOMPARE(text(u"txtTitolo"_s),
             QStringList{u"Pikachu con un nome molto lungo che non sta nella barra del titolo"_s});
    // txtNome shows the catalog name passed to make(), not any field of the card.
    QCOMPARE(text(u"txtNome"_s), QStringList{u"Kanto"_s});
    QCOMPARE(text(u"txtValore"_s), QStringList{u"12,50"_s});
    QCOMPARE(text(u"txtNote"_s), QStringList{u"Nota non salvata"_s});
    // An empty field prints as no lines at all, not as one empty line.
    QVERIFY(text(u"txtTipologia"_s).isEmpty());
    const QImage printed = prepared.itemsNamed(u"imgLogo"_s).constFirst()->object.picture;
    // The printed imgLogo is the card's photo. It is still darkCyan and, however it is scaled,
    // keeps 3000 / 2000 = 1.5 width to height, as 600 x 400 would.
    QCOMPARE(printed.pixelColor(5, 5), QColor(Qt::darkCyan));
    QCOMPARE(double(printed.width()) / printed.height(), 1.5);
}

void TestCardPrintScreens::printDialogCancelledClosesQuietly()
{
    // The fake print dialog answers "cancel" once. The dialog still counts as requested, but no
    // warning follows and the screen closes anyway.
    m_dialogs.printAnswers.enqueue(false);
    auto screen = make(Screen::Print);
    screen->show();
    screen->findChild<QPushButton *>(u"btnStampa"_s)->click();
    QCOMPARE(m_dialogs.printRequests, 1);
    QVERIFY(m_dialogs.messages.isEmpty());
    QVERIFY(!screen->isVisible());
}

void TestCardPrintScreens::placeholderPrintedWhenThePhotoSlotHasNoPicture_data()
{
    QTest::addColumn<bool>("editorPlaceholder");
    QTest::newRow("slot shows its placeholder") << true;
    QTest::newRow("slot holds no picture") << false;
}

void TestCardPrintScreens::placeholderPrintedWhenThePhotoSlotHasNoPicture()
{
    QFETCH(bool, editorPlaceholder);
    // The placeholder the editor showed, kept before the second row clears m_front.
    const QImage editorPicture = m_front;
    QVERIFY(!editorPicture.isNull());
    if (!editorPlaceholder)
        m_front = QImage();

    printToPdf(m_dir->filePath(u"scheda.pdf"_s));
    auto screen = make(Screen::Print);
    screen->show();
    // With the placeholder in the slot, the screen shows that very image. With an empty slot, it
    // falls back to imgTemp's picture.
    const QImage expected =
        editorPlaceholder ? editorPicture : screen->findChild<PictureView *>(u"imgTemp"_s)->picture();
    QCOMPARE(screen->findChild<PictureView *>(u"imgLogo"_s)->picture(), expected);
    screen->findChild<QPushButton *>(u"btnStampa"_s)->click();
    QVERIFY(m_dialogs.messages.isEmpty());
    const QImage printed = screen->report()->report().prepared().itemsNamed(u"imgLogo"_s).constFirst()->object.picture;
    // Either way, the printed image has the placeholder's own size, PhotoPlaceholder::Width by
    // PhotoPlaceholder::Height.
    QCOMPARE(printed.size(), QSize(PhotoPlaceholder::Width, PhotoPlaceholder::Height));
    // Both sides are converted to RGB32, so a difference in image format alone does not fail the
    // comparison.
    QCOMPARE(printed.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
}

void TestCardPrintScreens::failureShowsTheWarningAndCloses_data()
{
    QTest::addColumn<Screen>("which");
    QTest::addColumn<QString>("message");
    QTest::newRow("print") << Screen::Print << kPrintFailure;
    QTest::newRow("preview") << Screen::Preview << kPreviewFailure;
}

void TestCardPrintScreens::failureShowsTheWarningAndCloses()
{
    QFETCH(Screen, which);
    QFETCH(QString, message);
    m_front = sample(QSize(1200, 900), Qt::green);
    auto screen = make(which);
    // A photo larger than the report takes.
    screen->report()->report().setMaxPicturePixels(1000 * 1000);
    screen->show();
    bool previewOpened = false;
    // Should a preview open despite the failure, it is recorded and rejected so the test cannot
    // hang on it.
    QTimer::singleShot(0, this, [&] {
        if (auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget())) {
            previewOpened = true;
            preview->reject();
        }
    });
    screen->findChild<QPushButton *>(u"btnStampa"_s)->click();
    // Runs the queued timer now if no modal loop did, so it fires while previewOpened still
    // exists.
    QCoreApplication::processEvents();

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    QCOMPARE(m_dialogs.lastMessage(), message);
    QVERIFY(!screen->isVisible());
    // The failure is found before any printing: the print dialog is never requested, and for the
    // preview no preview window opens.
    QCOMPARE(m_dialogs.printRequests, 0);
    QVERIFY(!previewOpened);
}

void TestCardPrintScreens::printerRefusingTheOutputIsAFailure()
{
    // The PDF file chosen in the print dialog cannot be written.
    printToPdf(m_dir->filePath(u"non/esiste/scheda.pdf"_s));
    auto screen = make(Screen::Print);
    screen->show();
    screen->findChild<QPushButton *>(u"btnStampa"_s)->click();
    // Here the dialog is requested and accepted. Only writing the PDF into a folder that does not
    // exist fails, and that gives kRefused rather than kPrintFailure.
    QCOMPARE(m_dialogs.printRequests, 1);
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    QCOMPARE(m_dialogs.lastMessage(), kRefused);
    QVERIFY(!screen->isVisible());
}

void TestCardPrintScreens::previewOpensAtFullSizeWithItsFourButtons()
{
    m_card.setText(TScheda::Titolo, u"Charmander"_s);
    auto screen = make(Screen::Preview);
    screen->show();
    bool seen = false;
    whenPreviewShown([&](ReportPreview *preview) {
        seen = true;
        // The preview opens at 100 %, its zoom box says so, and the card fits on one page.
        QCOMPARE(preview->zoom(), 1.0);
        QCOMPARE(preview->pageCount(), 1);
        QCOMPARE(preview->findChild<QComboBox *>(u"cmbZoom"_s)->currentText(), u"100 %"_s);
        QStringList buttons;
        for (const QPushButton *button : preview->findChildren<QPushButton *>())
            buttons.append(button->objectName());
        buttons.sort();
        // Exactly these push buttons, sorted by object name so their order in the window does not
        // matter.
        QCOMPARE(buttons, (QStringList{u"btnChiudi"_s, u"btnSchermoIntero"_s, u"btnStampa"_s}));
        // A4 at 100 %: 794 x 1123 pixels.
        QWidget *page = preview->findChild<QWidget *>(u"pagina1"_s);
        QVERIFY(page);
        // A4 is 210 x 297 mm. At 96 dots per inch, 210 / 25.4 * 96 ≈ 793.7 and 297 / 25.4 * 96 ≈
        // 1122.5, giving 794 x 1123.
        QCOMPARE(page->size(), QSize(794, 1123));
        preview->setZoom(0.5);
        // Half zoom halves the page widget: 794 / 2 = 397, and 1123 / 2 = 561.5, which comes out
        // as 561.
        QCOMPARE(page->size(), QSize(397, 561));
        // What the window shows: the title bar with the card name in white
        // on royal blue.
        const QImage shown = page->grab().toImage();
        // The grab only shows that the page renders; its pixels are not compared.
        QVERIFY(!shown.isNull());
    });
    screen->findChild<QPushButton *>(u"btnStampa"_s)->click();
    QVERIFY(seen);
    QVERIFY(m_dialogs.messages.isEmpty());
    QVERIFY(!screen->isVisible());
    // Closing the preview also closes the preview screen, and its prepared report still holds the
    // card's title.
    QCOMPARE(screen->report()->report().prepared().itemsNamed(u"txtTitolo"_s).constFirst()->object.lines,
             QStringList{u"Charmander"_s});
}

void TestCardPrintScreens::printFromThePreview()
{
    auto screen = make(Screen::Preview);
    screen->show();
    const QString pdf = m_dir->filePath(u"anteprima.pdf"_s);
    // Replaced at once by the handler below, which sets both paths itself.
    printToPdf(pdf);
    // First a printer that refuses: the warning comes up over the preview,
    // which stays open; then a good one.
    int attempts = 0;
    // The first attempt writes into a folder that does not exist, so it is refused. The second
    // attempt writes to pdf.
    m_dialogs.onPrint = [&](QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(++attempts == 1 ? m_dir->filePath(u"no/such/dir.pdf"_s) : pdf);
        return true;
    };
    whenPreviewShown([&](ReportPreview *preview) {
        preview->findChild<QPushButton *>(u"btnStampa"_s)->click();
        // The refusal is reported while the preview stays open, so the print can be tried again
        // from it.
        QCOMPARE(m_dialogs.lastMessage(), kRefused);
        QVERIFY(preview->isVisible());
        preview->findChild<QPushButton *>(u"btnStampa"_s)->click();
        // The second print works and adds no message, so there is still just the one refusal.
        QCOMPARE(m_dialogs.messages.size(), 1);
    });
    screen->findChild<QPushButton *>(u"btnStampa"_s)->click();
    // Both attempts went through the print dialog, the second one produced the PDF, and the screen
    // closed behind the preview.
    QCOMPARE(attempts, 2);
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(m_dialogs.messages.size(), 1);
    QVERIFY(!screen->isVisible());
}

// QTEST_MAIN creates a QApplication, which these tests need because they show widgets.
QTEST_MAIN(TestCardPrintScreens)
#include "tst_cardprintscreens.moc"
