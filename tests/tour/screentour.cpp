// Opens every screen of the application in turn on a small sample program
// folder and saves a picture of each, for a person to look at: the same
// screens at 100 %, 125 %, 150 % or 200 % (QT_SCALE_FACTOR) side by side.
//
//   screentour OUTPUT_FOLDER
//
// Run under a real X server (scripts/screenshot --giro does it under Xvfb),
// the pictures are the screen's own pixels, window frame included; on the
// offscreen platform they are the windows' contents. Message boxes, file and
// print dialogs go through the scripted dialogs, and the webcam is a fake
// that delivers one frame: nothing waits on a person.

#include "app/screenflow.h"
#include "app/tfrmavvio.h"
#include "app/tfrmguida.h"
#include "app/tfrmpassword.h"
#include "base/appcontext.h"
#include "base/backgroundtask.h"
#include "base/format.h"
#include "editor/tfrmcartoline.h"
#include "reports/tfrmstatistiche.h"
#include "store/catalogfile.h"
#include "store/programfolder.h"
#include "app/tfrmcambiapassword.h"
#include "store/tfrmapricatalogo.h"
#include "store/tfrmcreacatalogo.h"
#include "store/tfrmimportacarte.h"
#include "store/tfrmripristina.h"
#include "support/catalogfixture.h"
#include "support/fakecamerasource.h"
#include "support/fakedialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

// Every progress and problem message goes through this one stream on stderr, created on first
// call; shoot flushes it after each picture, so saved paths appear as the tour goes.
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// A card picture of our own: a coloured frame, a disc and the card's name.
QImage cardPicture(const QString &name, const QColor &color, bool back)
{
    // The frame is inset 24 pixels on every side: 24 + 582 = 606 = 630 − 24 across, and 24 + 832 =
    // 856 = 880 − 24 down.
    QImage image(630, 880, QImage::Format_RGB32);
    image.fill(QColor(0xf4f1e8));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color.darker(140), 18));
    // The back gets a darker fill and a yellow disc, the front a lighter fill and a white disc, so
    // the two faces differ at a glance.
    painter.setBrush(back ? color.darker(115) : color.lighter(150));
    painter.drawRoundedRect(QRectF(24, 24, 582, 832), 36, 36);
    painter.setBrush(back ? QColor(0xe6c229) : Qt::white);
    painter.setPen(QPen(color.darker(160), 10));
    // The disc is centred across (315 is half of 630); on the back it is also centred down (440 is
    // half of 880), and on the front it sits higher to leave room for the name.
    painter.drawEllipse(QPointF(315, back ? 440 : 380), 170, 170);
    if (!back) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(64);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(color.darker(200));
        // The name box spans 620 to 740 down, below the disc's lowest point at 380 + 170 = 550.
        painter.drawText(QRectF(40, 620, 550, 120), Qt::AlignCenter, name);
    }
    return image;
}

// Eight cards built from the fixture's complete card, with some fields overwritten so the screens
// show varied values.
QList<TScheda> sampleCards()
{
    const QStringList names{QStringLiteral("Pikachu"),   QStringLiteral("Charizard"), QStringLiteral("Bulbasaur"),
                            QStringLiteral("Squirtle"),  QStringLiteral("Mewtwo"),    QStringLiteral("Eevee"),
                            QStringLiteral("Snorlax"),   QStringLiteral("Gengar")};
    QList<TScheda> cards;
    for (qsizetype i = 0; i < names.size(); ++i) {
        TScheda card = CatalogFixture::card(CatalogFixture::complete(names.at(i)));
        // Values use a decimal comma: i = 0 gives "12,50", and i = 7 gives 12 + 49 = "61,50".
        card.setText(TScheda::Valore, QStringLiteral("%1,50").arg(12 + 7 * i));
        // Indexes 0, 3 and 6 are marked rare, the other five common.
        card.setText(TScheda::Rarita, i % 3 == 0 ? QStringLiteral("Rara olografica") : QStringLiteral("Comune"));
        card.setText(TScheda::Dimensioni, QStringLiteral("Italiano"));
        card.setText(TScheda::Note, QStringLiteral("Busta protettiva, conservata in raccoglitore."));
        // Odd indexes are for sale: four of the eight cards.
        card.setForSale(i % 2 == 1);
        cards.append(card);
    }
    return cards;
}

// Takes the pictures in order and numbers them, so the file names sort in the order the screens
// were visited.
class Tour final
{
public:
    explicit Tour(const QString &output)
        : m_output(output)
    {}

    // Waits until the window is on screen and painted, then saves it.
    void shoot(QWidget *window, const QString &name)
    {
        // A child widget may be passed; the picture is always of its top-level window.
        window = window->window();
        // A window that never shows within 10 s is only reported; the picture is still taken.
        if (!QTest::qWaitForWindowExposed(window, 10000))
            err() << "non esposta: " << name << '\n';
        // Let pending layouts, paints and queued loads run.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QPixmap picture;
        QScreen *screen = window->screen();
        // Frame coordinates are global, while grabWindow(0, …) takes them relative to the screen:
        // a frame at x = 2000 on a screen starting at x = 1920 is grabbed from x = 80.
        if (QGuiApplication::platformName() == u"xcb" && screen) {
            const QRect frame = window->frameGeometry();
            picture = screen->grabWindow(0, frame.x() - screen->geometry().x(), frame.y() - screen->geometry().y(),
                                         frame.width(), frame.height());
        } else {
            // Away from xcb the widget paints itself, so there is no window frame in the picture.
            picture = window->grab();
        }
        // The count is raised before use, so the first picture is "01-login.png"; the number is
        // padded to two digits, and from the hundredth on it simply grows to three.
        const QString file = QDir(m_output).filePath(QStringLiteral("%1-%2.png").arg(++m_count, 2, 10, QLatin1Char('0')).arg(name));
        // A picture that cannot be saved is reported and the tour goes on.
        if (!picture.save(file))
            err() << "non salvata: " << file << '\n';
        else
            err() << file << '\n';
        err().flush();
    }

    // Clicks `trigger`, which opens a modal window; takes its picture,
    // lets `inside` act on it (nested windows), and closes it.
    void modal(QAbstractButton *trigger, const QString &name, const std::function<void(QWidget *)> &inside = {})
    {
        // The lookup has already reported the missing button; this names the picture that is
        // skipped.
        if (!trigger) {
            err() << "controllo mancante per " << name << '\n';
            return;
        }
        // Remembered so that, for a dialog opened from inside another, the timer can tell the new
        // modal window from the one that opened it.
        QPointer<QWidget> opener = QApplication::activeModalWidget();
        // Scheduled before the click: a modal dialog runs its own event loop, and this zero timer
        // fires inside it, once the dialog is the active modal widget.
        QTimer::singleShot(0, [this, name, inside, opener] {
            QWidget *dialog = QApplication::activeModalWidget();
            // When the click opened nothing modal, the active modal widget is still the opener, or
            // none, and nothing is shot or closed.
            if (!dialog || dialog == opener) {
                err() << "nessuna finestra per " << name << '\n';
                return;
            }
            shoot(dialog, name);
            if (inside)
                inside(dialog);
            // Rejecting ends a dialog's event loop as a cancel would; any other modal window is
            // closed instead.
            if (auto *d = qobject_cast<QDialog *>(dialog))
                d->reject();
            else
                dialog->close();
        });
        // For a modal dialog the click returns only after the timer has closed it, so each modal
        // step finishes before the next one starts.
        trigger->click();
    }

    template<typename T>
    static T *child(QWidget *parent, const char *name)
    {
        // The search is by object name, through all descendants of `parent`.
        T *found = parent->findChild<T *>(QLatin1StringView(name));
        if (!found)
            err() << "controllo mancante: " << name << '\n';
        return found;
    }

    // Buttons are found as QAbstractButton, so push buttons, tool buttons and picture buttons are
    // all matched.
    static QAbstractButton *button(QWidget *parent, const char *name) { return child<QAbstractButton>(parent, name); }

private:
    QString m_output;
    // Counts the pictures taken, for the numeric prefix of each file name.
    int m_count = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmira"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/velmira.svg")));
    // Screens close and replace one another along the way; only the explicit quit at the end may
    // stop the event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    Format::installProcessWide();
    // Checked after the application exists, so the message stream works; exit code 2 for a missing
    // argument.
    if (argc < 2) {
        err() << "uso: screentour CARTELLA_DI_USCITA\n";
        return 2;
    }
    // A relative output folder is taken from the current directory, and the folder is created if
    // needed.
    const QString output = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(output);

    // The sample program folder: the shipped store, a catalog of eight
    // cards, photos of the first two, one attachment.
    QTemporaryDir dir;
    // The program folder lives in a temporary directory that is removed when main returns.
    const ProgramFolder folder(dir.filePath(QStringLiteral("Velmira")));
    QDir().mkpath(folder.path());
    // The login screen checks the password against this copied store.
    QFile::copy(QStringLiteral(VELMIRA_SHIPPED_STORE), folder.passwordStorePath());
    const QList<TScheda> cards = sampleCards();
    CatalogFixture::write(folder.catalogPath(QStringLiteral("Collezione Base.pkm")), cards);
    // A second catalog holding only the first three cards, so the open screen lists two catalogs.
    CatalogFixture::write(folder.catalogPath(QStringLiteral("Espansione Giungla.pkm")), cards.mid(0, 3));
    folder.ensurePhotosFolder();
    const QList<QColor> colors{QColor(0xf2c230), QColor(0xe2583e)};
    // Front and back photos exist only for the first two cards of the full catalog, numbered 1 and
    // 2.
    for (int i = 0; i < 2; ++i) {
        const QString name = QStringLiteral("Collezione Base");
        cardPicture(cards.at(i).text(TScheda::Titolo), colors.at(i), false)
            .save(folder.frontPhotoPath(name, QString::number(i + 1)), "JPG");
        cardPicture({}, QColor(0x2f5fa8), true).save(folder.backPhotoPath(name, QString::number(i + 1)), "JPG");
    }

    // A table of another program, with a name too long for its field.
    const QString sampleCsv = dir.filePath(QStringLiteral("collezione.csv"));
    {
        // Fields holding a decimal comma are quoted, because the comma also separates the columns.
        QFile csv(sampleCsv);
        if (csv.open(QIODevice::WriteOnly))
            csv.write("Card Name,Set Name,Card Number,Rarity,Condition,Language,Quantity,Price,Purchase Price,Notes\r\n"
                      "Pikachu,Base Set,58/102,Common,Near Mint,Italian,2,\"3,50\",\"1,00\",\r\n"
                      "Charizard,Base Set,4/102,Holo Rare,Played,English,1,\"350,00\",\"120,00\",Graded 8\r\n"
                      "Blastoise,Base Set,2/102,Holo Rare,Excellent,Italian,1,\"180,00\",,\r\n"
                      "Mewtwo \xe2\x9a\xa1 Legendary Psychic Pokemon with an extraordinarily long name that no "
                      "catalog field of a hundred and twenty characters can hold,Base Set,10/102,Holo Rare,Mint,"
                      "English,1,\"95,00\",,\r\n"
                      "Eevee,Jungle,51/64,Common,Near Mint,Italian,3,\"2,00\",,Binder 2\r\n");
    }
    // The fake dialogs answer every message box and hand out the queued file names instead of
    // asking a person.
    FakeDialogs dialogs;
    AppContext context;
    context.programFolder = folder.path();
    context.dialogs = &dialogs;
    // The webcam screen's camera, kept to hand it a frame.
    FakeCameraSource *camera = nullptr;
    // Each camera the webcam screen asks for is remembered here, so that the tour can later hand
    // it a frame.
    context.makeCamera = [&camera] {
        auto made = std::make_unique<FakeCameraSource>();
        camera = made.get();
        return made;
    };
    context.showGuide = [&context](QWidget *parent, HelpTopic topic) { TfrmGuida::showTopic(context, parent, topic); };
    ScreenFlow flow(context);
    Tour tour(output);

    // The whole tour runs inside the event loop, so that waits, modal loops and background work
    // all get events.
    QTimer::singleShot(0, [&] {
        flow.start();
        // The login screen first, then the change-password screen opened from it and closed again.
        TfrmPassword *login = flow.login();
        tour.shoot(login, QStringLiteral("login"));

        Tour::button(login, "btnCambiaPassword")->click();
        tour.shoot(flow.changePassword(), QStringLiteral("cambia-password"));
        Tour::button(flow.changePassword(), "cmdEsci")->click();

        // Typing the password and confirming moves the flow on to the launcher.
        Tour::child<QLineEdit>(login, "txtPassword")->setText(QStringLiteral("primaveralunga"));
        Tour::button(login, "cmdOK")->click();
        TfrmAvvio *launcher = flow.launcher();
        tour.shoot(launcher, QStringLiteral("avvio"));
        tour.modal(Tour::button(launcher, "imgInfo"), QStringLiteral("informazioni"));
        tour.modal(Tour::button(launcher, "imgCopyright"), QStringLiteral("copyright"));
        tour.modal(Tour::button(launcher, "imgGuida"), QStringLiteral("guida"));

        // The create-catalog screen is only shown, then cancelled.
        Tour::button(launcher, "imgApp01")->click();
        tour.shoot(flow.createCatalog(), QStringLiteral("crea-archivio"));
        Tour::button(flow.createCatalog(), "btnAnnulla")->click();

        Tour::button(launcher, "imgApp02")->click();
        TfrmApriCatalogo *open = flow.openCatalog();
        // With the first catalog selected, the picture shows its details; an empty list is left as
        // it is.
        if (auto *list = Tour::child<QListWidget>(open, "lstFiles"); list && list->count() > 0)
            list->setCurrentRow(0);
        tour.shoot(open, QStringLiteral("apri-archivio"));
        tour.modal(Tour::button(open, "btnImportaCarte"), QStringLiteral("importa-carte"), [&](QWidget *import) {
            // Queued before the click, so that the fake file dialog answers the browse button with
            // the sample table.
            dialogs.fileNames.enqueue(sampleCsv);
            Tour::button(import, "btnSfoglia")->click();
            // The rows are checked off the screen's thread: the picture
            // shows what the check found.
            auto *form = qobject_cast<TfrmImportaCarte *>(import);
            if (form && !QTest::qWaitFor([form] { return !form->checkTask()->isRunning(); }, 10000))
                err() << "controllo non finito: importa-carte-file\n";
            tour.shoot(import, QStringLiteral("importa-carte-file"));
        });
        tour.modal(Tour::button(open, "btnRipristina"), QStringLiteral("ripristina"), [&](QWidget *restore) {
            // The copies are read off the screen's thread: the second
            // picture shows the list they gave.
            auto *form = qobject_cast<TfrmRipristina *>(restore);
            if (form && !QTest::qWaitFor([form] { return !form->task()->isRunning(); }, 10000))
                err() << "lettura non finita: ripristina\n";
            tour.shoot(restore, QStringLiteral("ripristina-elenco"));
        });
        tour.modal(Tour::button(open, "btnChiavetta"), QStringLiteral("copia-chiavetta"));
        // Opening the selected catalog leads to the editor.
        Tour::button(open, "btnApri")->click();

        TfrmCartoline *editor = flow.editor();
        // The editor is shot first as it opens, then again after moving to the first card.
        tour.shoot(editor, QStringLiteral("scheda-nuova"));
        Tour::button(editor, "cmdPrimo")->click();
        tour.shoot(editor, QStringLiteral("scheda"));

        // One letter typed in the first field finds most sample cards, so the result list is full.
        tour.modal(Tour::button(editor, "cmdTrova"), QStringLiteral("trova"), [&](QWidget *find) {
            if (auto *first = find->findChild<QLineEdit *>())
                first->setText(QStringLiteral("a"));
            if (auto *search = find->findChild<QAbstractButton *>(QStringLiteral("btnCerca"))) {
                search->click();
                tour.shoot(find, QStringLiteral("trova-risultati"));
            }
        });
        tour.modal(Tour::button(editor, "cmdCercaDisponibili"), QStringLiteral("in-vendita"));
        tour.modal(Tour::button(editor, "cmdStampa"), QStringLiteral("stampa"));
        tour.modal(Tour::button(editor, "cmdAnteprima"), QStringLiteral("anteprima"), [&](QWidget *preview) {
            // The page preview opens from within the preview window: a modal inside a modal.
            tour.modal(Tour::button(preview, "btnStampa"), QStringLiteral("anteprima-pagina"));
        });
        tour.modal(Tour::button(editor, "cmdEsporta"), QStringLiteral("esporta"));
        tour.modal(Tour::button(editor, "cmdFile"), QStringLiteral("allegati"));
        tour.modal(Tour::button(editor, "btnAcquisisciFoto"), QStringLiteral("webcam"), [&](QWidget *webcam) {
            // Switching the camera on and pushing one frame gives the screen a picture without a
            // real webcam.
            if (auto *on = webcam->findChild<QAbstractButton *>(QStringLiteral("btnAccendi"))) {
                on->click();
                if (camera)
                    camera->push(cardPicture(QStringLiteral("Eevee"), QColor(0xb07a3c), false));
                tour.shoot(webcam, QStringLiteral("webcam-accesa"));
            }
        });
        tour.modal(Tour::button(editor, "btnZoomFoto"), QStringLiteral("zoom"));
        tour.modal(Tour::button(editor, "cmdSlideShow"), QStringLiteral("slideshow"));
        tour.modal(Tour::button(editor, "cmdStatistiche"), QStringLiteral("statistiche"), [&](QWidget *screen) {
            auto *stats = qobject_cast<TfrmStatistiche *>(screen);
            // A reading that does not finish within 10 s skips this screen's three pictures.
            if (!stats || !QTest::qWaitFor([stats] { return !stats->isReading(); }, 10000))
                return;
            tour.shoot(stats, QStringLiteral("statistiche-valore"));
            auto *tabs = Tour::child<QTabBar>(stats, "tabRipartizione");
            if (auto *count = Tour::child<QAbstractButton>(stats, "optNumero"); count && tabs) {
                // The second tab with counts instead of values, then the last tab.
                tabs->setCurrentIndex(1);
                count->click();
                tour.shoot(stats, QStringLiteral("statistiche-numero"));
                tabs->setCurrentIndex(tabs->count() - 1);
                tour.shoot(stats, QStringLiteral("statistiche-andamento"));
            }
        });
        tour.modal(Tour::button(editor, "cmdGuida"), QStringLiteral("guida-scheda"));

        // Ends app.exec, since closing the windows does not.
        QApplication::quit();
    });
    const int code = app.exec();
    // Printed after the loop: how many messages the screens showed through the fake dialogs.
    err() << dialogs.messages.size() << " messaggi mostrati dalle finestre finte\n";
    return code;
}
