#include "support/fakedialogs.h"
#include "app/linkbutton.h"
#include "base/maker.h"
#include "app/tfrmguida.h"
#include "app/tfrminfo.h"
#include "app/tfrmsplash.h"
#include "app/helptopics.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Registers HelpTopic with the meta-type system so it can be a QTest data column and be read back
// by QFETCH.
Q_DECLARE_METATYPE(HelpTopic)

// The guide, information and copyright dialogs: topic shown, links and their
// colours, closing.
class TestGuideDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void windows_data();
    void windows();
    void guideShowsItsTopic_data();
    void guideShowsItsTopic();
    void showTopicOpensAModalGuide();
    void linksOpenTheirTargets_data();
    void linksOpenTheirTargets();
    void guideOfAnInstalledProgramComesFromTheInstallation();
    void linkTurnsOrangeWhileHeld_data();
    void linkTurnsOrangeWhileHeld();
    void chiudiCloses_data();
    void chiudiCloses();

private:
    std::unique_ptr<QDialog> make(const QString &kind) const;

    // One directory for the whole test object; init() recreates the same subfolder for every row.
    QTemporaryDir m_dir;
    FakeDialogs m_dialogs;
    // Handed to every dialog; init() resets its folders, and a test may change installFolder for
    // its own row only.
    AppContext m_context;
};

void TestGuideDialogs::init()
{
    QVERIFY(m_dir.isValid());
    // Without this, URLs recorded by an earlier row's click would make the exact openedUrls
    // comparisons fail.
    m_dialogs.clear();
    // A program folder whose path holds blanks, with no Guida.pdf in it.
    const QString folder = m_dir.filePath(QStringLiteral("Programmi Velmira/"));
    // mkpath also returns true when the folder already exists, so repeating init() for each row
    // passes.
    QVERIFY(QDir().mkpath(folder));
    m_context.programFolder = folder;
    // With installFolder empty, the guide link is expected to open Guida.pdf from programFolder.
    m_context.installFolder.clear();
    m_context.dialogs = &m_dialogs;
}

std::unique_ptr<QDialog> TestGuideDialogs::make(const QString &kind) const
{
    if (kind == u"TfrmGuida")
        return std::make_unique<TfrmGuida>(m_context, nullptr);
    if (kind == u"TfrmInfo")
        return std::make_unique<TfrmInfo>(m_context, nullptr);
    return std::make_unique<TfrmSplash>(m_context, nullptr);
}

void TestGuideDialogs::windows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::newRow("guide") << QStringLiteral("TfrmGuida") << QStringLiteral(" Guida all'utilizzo del software")
                           << QSize(670, 572);
    QTest::newRow("information") << QStringLiteral("TfrmInfo") << QStringLiteral(" Informazioni su Velmira")
                                 << QSize(473, 579);
    QTest::newRow("copyright") << QStringLiteral("TfrmSplash") << (QStringLiteral(" Velmira ") + Maker::copyrightLine())
                               << QSize(661, 467);
}

void TestGuideDialogs::windows()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    const auto dialog = make(kind);
    QCOMPARE(dialog->objectName(), kind);
    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(dialog->size(), size);
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("btnChiudi"))->text(), QStringLiteral("Chiudi"));
    auto *link = dialog->findChild<LinkButton *>(QStringLiteral("lnkWeb"));
    QVERIFY(link);
    // ARGB 0xff00008b is opaque dark blue, the link's resting colour.
    QCOMPARE(link->color(), QColor(0xff00008b));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(link->font().underline());
}

void TestGuideDialogs::guideShowsItsTopic_data()
{
    QTest::addColumn<HelpTopic>("topic");
    // One row per topic, with the topic's title as the row name.
    for (const HelpTopic topic : HelpTopics::all())
        QTest::newRow(qPrintable(HelpTopics::title(topic))) << topic;
}

void TestGuideDialogs::guideShowsItsTopic()
{
    QFETCH(HelpTopic, topic);
    TfrmGuida dialog(m_context, nullptr);
    dialog.setTopic(topic);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblTitolo"))->text(), HelpTopics::title(topic));
    auto *text = dialog.findChild<QPlainTextEdit *>(QStringLiteral("txtGuida"));
    QVERIFY(text->isReadOnly());
    // The box shows each CR LF as one line break.
    QCOMPARE(text->toPlainText(), HelpTopics::paragraphs(topic).join(QStringLiteral("\n\n")));
    // The cursor must be at the start of the text once the topic is set.
    QCOMPARE(text->textCursor().position(), 0);
}

void TestGuideDialogs::showTopicOpensAModalGuide()
{
    QWidget owner;
    owner.show();
    QString title;
    QWidget *parent = nullptr;
    // A zero-delay timer fires only once showTopic has entered the modal dialog's event loop; if
    // no modal dialog is active, the lambda leaves title empty so the comparison fails instead of
    // crashing.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->findChild<QLabel *>(QStringLiteral("lblTitolo"))->text();
        parent = dialog->parentWidget();
        // Clicking Chiudi ends the modal loop, which lets showTopic return.
        dialog->findChild<QPushButton *>(QStringLiteral("btnChiudi"))->click();
    });
    // Blocks until the timer's lambda closes the guide.
    TfrmGuida::showTopic(m_context, &owner, HelpTopic::Export);
    QCOMPARE(title, QStringLiteral("Esportazione archivio carte Pokémon in Excel"));
    QCOMPARE(parent, &owner);
    // Destroyed once closed.
    QVERIFY(!owner.findChild<TfrmGuida *>());
}

void TestGuideDialogs::linksOpenTheirTargets_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("guideFile"); // target: the folder's Guida.pdf
    QTest::addColumn<QUrl>("url");
    const QUrl mail(QStringLiteral("mailto:") + Maker::email());
    const QUrl web(Maker::webSite());
    QTest::newRow("guide lnkWeb") << QStringLiteral("TfrmGuida") << QStringLiteral("lnkWeb") << true << QUrl();
    QTest::newRow("guide imgPDF") << QStringLiteral("TfrmGuida") << QStringLiteral("imgPDF") << true << QUrl();
    QTest::newRow("information lnkWeb") << QStringLiteral("TfrmInfo") << QStringLiteral("lnkWeb") << false << mail;
    QTest::newRow("information imgEmail") << QStringLiteral("TfrmInfo") << QStringLiteral("imgEmail") << false << mail;
    QTest::newRow("copyright lnkWeb") << QStringLiteral("TfrmSplash") << QStringLiteral("lnkWeb") << false << web;
    QTest::newRow("copyright imgWeb") << QStringLiteral("TfrmSplash") << QStringLiteral("imgWeb") << false << web;
}

void TestGuideDialogs::linksOpenTheirTargets()
{
    QFETCH(QString, kind);
    QFETCH(QString, control);
    QFETCH(bool, guideFile);
    QFETCH(QUrl, url);
    // The expected URL depends on the folder made by init(); for example ".../Programmi Velmira/"
    // gives ".../Programmi Velmira/Guida.pdf", and fromLocalFile encodes the blank.
    if (guideFile)
        url = QUrl::fromLocalFile(m_context.programFolder + QStringLiteral("Guida.pdf"));
    const auto dialog = make(kind);
    dialog->show();
    // Both the text link and the image controls are looked up as QAbstractButton, so every control
    // in the table must derive from it.
    auto *button = dialog->findChild<QAbstractButton *>(control);
    QVERIFY(button);
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(button, Qt::LeftButton);
    // Exactly one URL is opened per click; a second open or none fails the comparison.
    QCOMPARE(m_dialogs.openedUrls, QList<QUrl>{url});
    // A missing Guida.pdf (or handler) is not reported, and the dialog stays.
    QVERIFY(m_dialogs.messages.isEmpty());
    QVERIFY(dialog->isVisible());
    // After the click is released the link is back to its resting colour.
    QCOMPARE(dialog->findChild<LinkButton *>(QStringLiteral("lnkWeb"))->color(), LinkButton::restColor());
}

void TestGuideDialogs::guideOfAnInstalledProgramComesFromTheInstallation()
{
    // The data in the user's folder, Guida.pdf in the installation.
    m_context.installFolder = m_dir.filePath(QStringLiteral("usr/share/velmira/"));
    const auto dialog = make(QStringLiteral("TfrmGuida"));
    dialog->show();
    QTest::mouseClick(dialog->findChild<QAbstractButton *>(QStringLiteral("lnkWeb")), Qt::LeftButton);
    // The guide comes from installFolder, not programFolder, once installFolder is set.
    QCOMPARE(m_dialogs.openedUrls,
             QList<QUrl>{QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("usr/share/velmira/Guida.pdf")))});
}

void TestGuideDialogs::linkTurnsOrangeWhileHeld_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("control");
    QTest::newRow("guide lnkWeb") << QStringLiteral("TfrmGuida") << QStringLiteral("lnkWeb");
    QTest::newRow("guide imgPDF") << QStringLiteral("TfrmGuida") << QStringLiteral("imgPDF");
    QTest::newRow("information imgEmail") << QStringLiteral("TfrmInfo") << QStringLiteral("imgEmail");
    QTest::newRow("copyright imgWeb") << QStringLiteral("TfrmSplash") << QStringLiteral("imgWeb");
}

void TestGuideDialogs::linkTurnsOrangeWhileHeld()
{
    QFETCH(QString, kind);
    QFETCH(QString, control);
    const auto dialog = make(kind);
    dialog->show();
    auto *button = dialog->findChild<QAbstractButton *>(control);
    auto *link = dialog->findChild<LinkButton *>(QStringLiteral("lnkWeb"));
    // A press alone emits no click, so nothing may be opened yet.
    QTest::mousePress(button, Qt::LeftButton);
    // Holding any control in the table, image or text, turns the lnkWeb link orange (ARGB
    // 0xffffa500).
    QCOMPARE(link->color(), QColor(0xffffa500));
    QVERIFY(m_dialogs.openedUrls.isEmpty());
    // Released away from the control: no click, but dark blue again.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-20, -20));
    QCOMPARE(link->color(), QColor(0xff00008b));
    QVERIFY(m_dialogs.openedUrls.isEmpty());
}

void TestGuideDialogs::chiudiCloses_data()
{
    // Same rows as windows(); chiudiCloses only reads the kind column.
    windows_data();
}

void TestGuideDialogs::chiudiCloses()
{
    QFETCH(QString, kind);
    const auto dialog = make(kind);
    dialog->show();
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnChiudi")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // Closing with Chiudi must leave the result Accepted, not Rejected.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestGuideDialogs)
#include "tst_guidedialogs.moc"
