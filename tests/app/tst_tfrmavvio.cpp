#include "app/tfrmavvio.h"

#include "support/controls.h"
#include "support/fakedialogs.h"
#include "base/maker.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Registers the mode enum with the meta-type system so that dataFolderLine_data can use it as a
// QTest column type.
Q_DECLARE_METATYPE(DataFolderChoice::Mode)

class TestTfrmAvvio : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void titleAndControls_data();
    void titleAndControls();
    void clickablePicturesShowTheHandCursor();
    void environmentsRequestTheirScreens_data();
    void environmentsRequestTheirScreens();
    void exitAndCloseEndTheApplication();
    void guideOpensTheLauncherTopic();
    void siteOpensTheMakersAddress();
    void infoAndCopyrightOpenFreshModalDialogs_data();
    void infoAndCopyrightOpenFreshModalDialogs();
    void dataFolderLine_data();
    void dataFolderLine();

private:
    // Looks up a named child of the current m_form by type, so it is valid only between init and
    // cleanup.
    template<typename T> T *child(const char *name) const { return TestSupport::child<T>(m_form.get(), name); }

    // One folder shared by every test of the run; init only checks that it is valid and points the
    // context's program folder at it, with a trailing slash.
    QTemporaryDir m_dir;
    FakeDialogs m_dialogs;
    QList<HelpTopic> m_topics;
    // Created in init and destroyed in cleanup, so no test sees another's dialogs, children or
    // window state.
    std::unique_ptr<TfrmAvvio> m_form;
};

void TestTfrmAvvio::init()
{
    QVERIFY(m_dir.isValid());
    m_dialogs.clear();
    m_topics.clear();
    AppContext context;
    context.programFolder = m_dir.path() + u'/';
    context.dialogs = &m_dialogs;
    // Replaced so a guide request records its topic instead of opening a window;
    // guideOpensTheLauncherTopic reads m_topics.
    context.showGuide = [this](QWidget *, HelpTopic topic) { m_topics.append(topic); };
    m_form = std::make_unique<TfrmAvvio>(context);
}

void TestTfrmAvvio::cleanup()
{
    m_form.reset();
}

void TestTfrmAvvio::titleAndControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // The panel is 995x692; every other row must also lie within it, and the panel itself must be
    // centred.
    QTest::newRow("panContainer") << QStringLiteral("panContainer") << QSize(995, 692);
    QTest::newRow("shpTop") << QStringLiteral("shpTop") << QSize(986, 120);
    QTest::newRow("icoIcona") << QStringLiteral("icoIcona") << QSize(65, 70);
    QTest::newRow("icoTitolo01") << QStringLiteral("icoTitolo01") << QSize(756, 73);
    QTest::newRow("imgSottotitolo") << QStringLiteral("imgSottotitolo") << QSize(961, 22);
    QTest::newRow("imgInfo") << QStringLiteral("imgInfo") << QSize(30, 30);
    QTest::newRow("imgGuida") << QStringLiteral("imgGuida") << QSize(29, 28);
    QTest::newRow("shpApp01") << QStringLiteral("shpApp01") << QSize(490, 472);
    QTest::newRow("shpApp02") << QStringLiteral("shpApp02") << QSize(490, 472);
    QTest::newRow("imgApp01") << QStringLiteral("imgApp01") << QSize(368, 368);
    QTest::newRow("btnApp01") << QStringLiteral("btnApp01") << QSize(395, 53);
    QTest::newRow("imgApp02") << QStringLiteral("imgApp02") << QSize(368, 368);
    QTest::newRow("btnApp02") << QStringLiteral("btnApp02") << QSize(395, 53);
    QTest::newRow("shpBottom") << QStringLiteral("shpBottom") << QSize(986, 80);
    QTest::newRow("imgCopyright") << QStringLiteral("imgCopyright") << QSize(23, 22);
    QTest::newRow("imgSito") << QStringLiteral("imgSito") << QSize(961, 22);
    QTest::newRow("imgEsci") << QStringLiteral("imgEsci") << QSize(17, 18);
}

void TestTfrmAvvio::titleAndControls()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QCOMPARE(m_form->windowTitle(), QStringLiteral(" Velmira"));
    auto *control = m_form->findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    // The window is larger than the panel by 285 and 108 pixels, so centring is observable.
    m_form->resize(1280, 800);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QCOMPARE(control->size(), size);
    // Everything lies inside the panel, and the panel is centred.
    auto *panel = child<QWidget>("panContainer");
    // geometry() is relative to the control's parent, so this containment is checked in the
    // panel's coordinates.
    if (control != panel) {
        QVERIFY(panel->rect().contains(control->geometry()));
    } else {
        // The panel's centre is mapped to form coordinates and must lie within one pixel of the
        // form's centre, (640, 400) at this size, which allows for integer halving.
        const QPoint centre = panel->mapTo(m_form.get(), panel->rect().center());
        QVERIFY(qAbs(centre.x() - m_form->width() / 2) <= 1);
        QVERIFY(qAbs(centre.y() - m_form->height() / 2) <= 1);
    }
}

void TestTfrmAvvio::clickablePicturesShowTheHandCursor()
{
    // QVERIFY2 reports a missing name by itself before the cursor is read.
    for (const char *name : {"imgInfo", "imgGuida", "imgApp01", "btnApp01", "imgApp02", "btnApp02", "imgCopyright",
                             "imgSito", "imgEsci"}) {
        auto *button = child<QAbstractButton>(name);
        QVERIFY2(button, name);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    }
}

void TestTfrmAvvio::environmentsRequestTheirScreens_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("create");
    // Picture and button of the first environment must emit createRequested only; those of the
    // second must emit openRequested only.
    QTest::newRow("imgApp01") << QStringLiteral("imgApp01") << true;
    QTest::newRow("btnApp01") << QStringLiteral("btnApp01") << true;
    QTest::newRow("imgApp02") << QStringLiteral("imgApp02") << false;
    QTest::newRow("btnApp02") << QStringLiteral("btnApp02") << false;
}

void TestTfrmAvvio::environmentsRequestTheirScreens()
{
    QFETCH(QString, control);
    QFETCH(bool, create);
    QSignalSpy createSpy(m_form.get(), &TfrmAvvio::createRequested);
    QSignalSpy openSpy(m_form.get(), &TfrmAvvio::openRequested);
    m_form->findChild<QAbstractButton *>(control)->click();
    QCOMPARE(createSpy.count(), create ? 1 : 0);
    QCOMPARE(openSpy.count(), create ? 0 : 1);
}

void TestTfrmAvvio::exitAndCloseEndTheApplication()
{
    QSignalSpy exitSpy(m_form.get(), &TfrmAvvio::exitRequested);
    // The first exit comes from the cross.
    child<QAbstractButton>("imgEsci")->click();
    QCOMPARE(exitSpy.count(), 1);
    m_form->show();
    // Closing the shown form must succeed and emit exitRequested a second time, and it asks
    // nothing along the way.
    QVERIFY(m_form->close());
    QCOMPARE(exitSpy.count(), 2);
    QVERIFY(m_dialogs.messages.isEmpty()); // nothing is asked
}

void TestTfrmAvvio::guideOpensTheLauncherTopic()
{
    child<QAbstractButton>("imgGuida")->click();
    // One click gives exactly one request, and it is for the launcher topic.
    QCOMPARE(m_topics, QList<HelpTopic>{HelpTopic::Launcher});
}

void TestTfrmAvvio::siteOpensTheMakersAddress()
{
    child<QAbstractButton>("imgSito")->click();
    // The address from Maker::webSite goes to the fake dialogs, so no browser starts.
    QCOMPARE(m_dialogs.openedUrls, QList<QUrl>{QUrl(Maker::webSite())});
}

void TestTfrmAvvio::infoAndCopyrightOpenFreshModalDialogs_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("dialogName");
    QTest::newRow("imgInfo") << QStringLiteral("imgInfo") << QStringLiteral("TfrmInfo");
    QTest::newRow("imgCopyright") << QStringLiteral("imgCopyright") << QStringLiteral("TfrmSplash");
}

void TestTfrmAvvio::infoAndCopyrightOpenFreshModalDialogs()
{
    QFETCH(QString, control);
    QFETCH(QString, dialogName);
    m_form->show();
    QList<QDialog *> shown;
    // Two rounds prove that each click builds a new dialog; the zero-delay timer runs inside the
    // modal loop the click starts, checks the dialog and rejects it, which ends the loop and lets
    // click return.
    for (int round = 0; round < 2; ++round) {
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            shown.append(dialog);
            QCOMPARE(dialog->objectName(), dialogName);
            QCOMPARE(dialog->parentWidget(), m_form.get());
            QVERIFY(dialog->isModal());
            dialog->reject();
        });
        m_form->findChild<QAbstractButton *>(control)->click();
    }
    QCOMPARE(shown.size(), 2);
    // Each opening made its own dialog, and none survives its closing.
    QVERIFY(m_form->findChildren<QDialog *>().isEmpty());
}

void TestTfrmAvvio::dataFolderLine_data()
{
    QTest::addColumn<DataFolderChoice::Mode>("mode");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("text");
    // Each mode has its own prefix, and the folder's trailing slash is dropped from the text.
    QTest::newRow("portable") << DataFolderChoice::Mode::Portable << QStringLiteral("/media/chiavetta/Velmira/")
                              << QStringLiteral("Archivi nella cartella del programma: /media/chiavetta/Velmira");
    QTest::newRow("installed") << DataFolderChoice::Mode::Installed
                               << QStringLiteral("/home/anna/.local/share/Velmira/")
                               << QStringLiteral("Archivi nella cartella dell'utente: /home/anna/.local/share/Velmira");
    QTest::newRow("chosen") << DataFolderChoice::Mode::Chosen << QStringLiteral("/srv/collezioni/Velmira/")
                            << QStringLiteral("Archivi nella cartella scelta all'avvio: /srv/collezioni/Velmira");
    // A path longer than the band: its middle gives way, both ends stay.
    const QString deep = QStringLiteral("/srv/condivisa/") + QStringLiteral("sottocartella/").repeated(20)
        + QStringLiteral("Velmira/");
    // The path is 303 characters long; an empty expected text makes dataFolderLine check the
    // elided form instead: fixed prefix, kept ending and an ellipsis.
    QTest::newRow("long path") << DataFolderChoice::Mode::Chosen << deep << QString();
}

void TestTfrmAvvio::dataFolderLine()
{
    QFETCH(DataFolderChoice::Mode, mode);
    QFETCH(QString, folder);
    QFETCH(QString, text);
    // m_form was built from init's context, which sets no mode, so each row builds its own form
    // from a context that carries the row's folder and mode.
    AppContext context;
    context.programFolder = folder;
    context.folderMode = mode;
    context.dialogs = &m_dialogs;
    TfrmAvvio form(context);
    auto *line = TestSupport::child<QLabel>(&form, "lblCartella");
    QVERIFY(line);
    // The tooltip always carries the whole path without its trailing slash, even when the text is
    // elided.
    const QString whole = folder.chopped(1);
    QCOMPARE(line->toolTip(), whole);
    if (!text.isEmpty()) {
        QCOMPARE(line->text(), text);
    } else {
        QVERIFY(line->text().startsWith(QStringLiteral("Archivi nella cartella scelta all'avvio: /srv/condivisa/")));
        QVERIFY(line->text().endsWith(QStringLiteral("/Velmira")));
        // U+2026 is the ellipsis that stands in for the elided middle.
        QVERIFY(line->text().contains(QChar(0x2026)));
    }
    // The line fits its place in the bottom band, between the copyright
    // badge and the exit cross.
    QVERIFY(QFontMetrics(line->font()).horizontalAdvance(line->text()) <= line->width());
    auto *panel = TestSupport::child<QWidget>(&form, "panContainer");
    QVERIFY(TestSupport::child<QWidget>(&form, "shpBottom")->geometry().contains(line->geometry()));
    QVERIFY(!line->geometry().intersects(TestSupport::child<QWidget>(&form, "imgCopyright")->geometry()));
    QVERIFY(!line->geometry().intersects(TestSupport::child<QWidget>(&form, "imgEsci")->geometry()));
    QVERIFY(!line->geometry().intersects(TestSupport::child<QWidget>(&form, "imgSito")->geometry()));
    QCOMPARE(line->parentWidget(), panel);
}

QTEST_MAIN(TestTfrmAvvio)
#include "tst_tfrmavvio.moc"
