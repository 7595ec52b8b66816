/*
 * Qt Test cases for HelpTopics, which gives each guide topic a title and a list of paragraphs, and
 * for GuideDocument, which builds HTML and a PDF from those texts. The tests fix the paragraph
 * counts and check that text() is paragraphs() joined by CR LF CR LF. They also check that the
 * Catalogs and Editor topics are slices of the Launcher tour, and write a PDF into a temporary
 * folder to count its page objects.
 */
#include "app/guidedocument.h"
#include "app/helptopics.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(HelpTopic)

// The guide's texts and the PDF made from them.
class TestHelpTopics : public QObject
{
    Q_OBJECT

private slots:
    void titleAndParagraphCount_data();
    void titleAndParagraphCount();
    void paragraphsAreJoinedByOneEmptyLine_data();
    void paragraphsAreJoinedByOneEmptyLine();
    void catalogTopicRepeatsTheTourWordForWord();
    void editorTopicIsBuiltFromTheTour();
    void tourGivesTheFirstAccessPassword();
    void pdfHasATitlePageAndOnePagePerTopicAtLeast();
    void pdfToAnUnwritablePlaceFails();
};

void TestHelpTopics::titleAndParagraphCount_data()
{
    QTest::addColumn<HelpTopic>("topic");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("count");
    // The Catalogs, Editor and tour checks below rely on these counts; changing one topic's
    // paragraphs can shift their slice indices.
    QTest::newRow("launcher") << HelpTopic::Launcher << QStringLiteral("Uno sguardo a Velmira") << 23;
    QTest::newRow("catalogs") << HelpTopic::Catalogs << QStringLiteral("Creazione e apertura archivi carte Pokémon")
                              << 6;
    QTest::newRow("editor") << HelpTopic::Editor << QStringLiteral("App Archivio Carte Pokémon") << 10;
    QTest::newRow("export") << HelpTopic::Export << QStringLiteral("Esportazione archivio carte Pokémon in Excel") << 3;
}

void TestHelpTopics::titleAndParagraphCount()
{
    QFETCH(HelpTopic, topic);
    QFETCH(QString, title);
    QFETCH(int, count);
    QCOMPARE(HelpTopics::title(topic), title);
    QCOMPARE(HelpTopics::paragraphs(topic).size(), count);
}

void TestHelpTopics::paragraphsAreJoinedByOneEmptyLine_data()
{
    titleAndParagraphCount_data();
}

void TestHelpTopics::paragraphsAreJoinedByOneEmptyLine()
{
    QFETCH(HelpTopic, topic);
    QFETCH(int, count);
    const QString text = HelpTopics::text(topic);
    const QStringList parts = text.split(QStringLiteral("\r\n\r\n"));
    QCOMPARE(parts, HelpTopics::paragraphs(topic));
    // With n paragraphs there are n−1 separators of two CR and two LF each; Export's 3 paragraphs
    // give 4 of each, which also shows that no paragraph holds a CR or LF of its own.
    QCOMPARE(text.count(u'\r'), 2 * (count - 1));
    QCOMPARE(text.count(u'\n'), 2 * (count - 1));
    for (const QString &paragraph : parts) {
        // No paragraph may be blank or padded with white space, so splitting on the separator
        // returns the paragraphs exactly.
        QVERIFY(!paragraph.trimmed().isEmpty());
        QCOMPARE(paragraph, paragraph.trimmed());
    }
}

void TestHelpTopics::catalogTopicRepeatsTheTourWordForWord()
{
    // mid(2, 6) takes tour paragraphs 2 to 7, matching the Catalogs count of 6.
    QCOMPARE(HelpTopics::paragraphs(HelpTopic::Catalogs), HelpTopics::paragraphs(HelpTopic::Launcher).mid(2, 6));
}

void TestHelpTopics::editorTopicIsBuiltFromTheTour()
{
    const QStringList tour = HelpTopics::paragraphs(HelpTopic::Launcher);
    const QStringList editor = HelpTopics::paragraphs(HelpTopic::Editor);
    // Editor's 10 paragraphs are 1 copied, 1 merged and 8 copied from the tour.
    QCOMPARE(editor.at(0), tour.at(8));
    // One paragraph holding the whole of the tour's 10th and 11th.
    QCOMPARE(editor.at(1), tour.at(9) + u' ' + tour.at(10));
    // tour.mid(11, 8) covers tour paragraphs 11 to 18.
    QCOMPARE(editor.mid(2), tour.mid(11, 8));
}

void TestHelpTopics::tourGivesTheFirstAccessPassword()
{
    QVERIFY(HelpTopics::title(HelpTopic::Launcher).contains(QStringLiteral("Velmira")));
    // Index 20 is the 21st of the tour's 23 paragraphs.
    QVERIFY(HelpTopics::paragraphs(HelpTopic::Launcher).at(20).contains(QStringLiteral("\"primaveralunga\"")));
}

void TestHelpTopics::pdfHasATitlePageAndOnePagePerTopicAtLeast()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Guida con spazi.pdf"));
    // Only the PDF's structure is checked, so any image serves as the logo.
    QImage logo(40, 40, QImage::Format_ARGB32);
    logo.fill(Qt::blue);
    QVERIFY(GuideDocument::writePdf(path, logo));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    // The match includes the newline, so "/Type /Pages" entries are not counted; a title page plus
    // one page per topic is the minimum.
    QVERIFY(pdf.count("/Type /Page\n") >= 1 + HelpTopics::all().size());

    const QString html = GuideDocument::html();
    for (const HelpTopic topic : HelpTopics::all()) {
        // The HTML holds escaped text; a paragraph with double quotes, such as the password line,
        // appears with &quot; in it.
        QVERIFY(html.contains(HelpTopics::title(topic).toHtmlEscaped()));
        for (const QString &paragraph : HelpTopics::paragraphs(topic))
            QVERIFY(html.contains(paragraph.toHtmlEscaped()));
    }
}

void TestHelpTopics::pdfToAnUnwritablePlaceFails()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The "manca" subfolder is never created, so the file cannot be written and writePdf must
    // return false.
    QVERIFY(!GuideDocument::writePdf(dir.filePath(QStringLiteral("manca/Guida.pdf"))));
}

QTEST_MAIN(TestHelpTopics)
#include "tst_helptopics.moc"
