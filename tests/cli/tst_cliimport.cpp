/*
 * Runs velmira-cli's import through runCli against a shared program folder made once in
 * initTestCase, and checks its messages on both streams, its exit codes and what it leaves on
 * disk. Each test hands its CSV bytes to csvFile, which writes them to a fresh file. Refusals and
 * the dry run compare a FolderSnapshot taken before and after to show nothing was written. The
 * history and full-disk tests use folders of their own, reading the value history ValueHistory
 * keeps for the catalog or putting the folder on a small tmpfs; the parts needing a mount are
 * skipped where ScratchMount cannot make it.
 */
#include "clifixture.h"
#include "support/foldersnapshot.h"
#include "support/scratchmount.h"
#include "store/valuehistory.h"

#include <QTest>

using namespace CliFixture;

// velmira-cli import: what it says about the file, its rows and the
// catalog, and the exit code.
class TestCliImport final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_folder;
    // Numbers csvFile's files; pre-incremented, so the first is in1.csv and no two inputs share a
    // file.
    int m_n = 0;

    QString csvFile(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("in%1.csv").arg(++m_n));
        writeFile(path, bytes);
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_folder = m_dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(writeStore(m_folder));
    }

    // Each refusal in its words, and nothing written.
    void refusalsInTheirWords_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("words");
        // 19999 has 5 characters where Anno holds 4; it is row 3 because the header is row 1.
        QTest::newRow("too long") << QByteArray("Anno;Nome carta\nX;ok\n19999;lungo\n") << QStringList()
                                  << QStringLiteral("Problema: riga 3, Anno di uscita: 5 caratteri, il campo ne "
                                                    "contiene al massimo 4\n");
        QTest::newRow("cut offered") << QByteArray("Anno;Nome carta\n19999;lungo\n") << QStringList()
                                     << QStringLiteral("Attenzione: 1 problemi; nulla è stato scritto. Con --cut il "
                                                       "testo viene tagliato e memorizzato comunque.\n");
        // A point is not read as the decimal mark; the comma in 10,5 further down is.
        QTest::newRow("value") << QByteArray("Nome carta;Valore\nA;12.50\n") << QStringList()
                               << QStringLiteral("riga 2, Valore di mercato: \"12.50\" non è un valore leggibile");
        // --cut does not rescue a value: 1234567890123 is refused, and the 16 characters counted
        // are more than the 13 typed.
        QTest::newRow("value too large")
            << QByteArray("Nome carta;Valore\nA;1234567890123\n") << QStringList{QStringLiteral("--cut")}
            << QStringLiteral("riga 2, Valore di mercato: 16 caratteri, il campo ne contiene al massimo 12\n"
                              "Attenzione: 1 problemi; nulla è stato scritto.\n");
        QTest::newRow("for sale") << QByteArray("Nome carta;In vendita\nA;forse\n") << QStringList()
                                  << QStringLiteral("riga 2, In vendita: \"forse\" non è né Sì né No");
        QTest::newRow("extra cell") << QByteArray("Nome carta\nA;B\n") << QStringList()
                                    << QStringLiteral("riga 2: la cella 2 non ha una colonna nell'intestazione");
        // The error names row 3, where the quote opens, though the open cell runs on to the end of
        // the file.
        QTest::newRow("unclosed quote")
            << QByteArray("Nome carta\nA\n\"B\nC\n") << QStringList()
            << QStringLiteral("Attenzione: CSV non valido alla riga 3: virgolette aperte e mai chiuse. Nulla è "
                              "stato scritto.\n");
        QTest::newRow("text after quote")
            << QByteArray("Nome carta;Set\n\"A\"x;B\n") << QStringList()
            << QStringLiteral("alla riga 2: testo dopo le virgolette di chiusura di una cella.");
        // Commas are not taken as the separator: the header yields no cell that matches a field.
        QTest::newRow("no field") << QByteArray("Nome carta,Set\nA,B\n") << QStringList()
                                  << QStringLiteral("nessuna colonna dell'intestazione corrisponde a un campo");
        // Titolo is another heading for the field Nome carta, so the two columns clash.
        QTest::newRow("two columns") << QByteArray("Nome carta;Titolo\nA;B\n") << QStringList()
                                     << QStringLiteral("Attenzione: due colonne per il campo \"Nome carta\".");
    }

    void refusalsInTheirWords()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, arguments);
        QFETCH(QString, words);
        const FolderSnapshot before = FolderSnapshot::take(m_folder);
        QString out, err;
        QCOMPARE(runCli(m_folder, QStringList{QStringLiteral("import"), csvFile(csv), QStringLiteral("Rifiuto")} + arguments,
                        &out, &err),
                 int(CliApp::Failure));
        // Messages may go to either stream, so both are searched together.
        QVERIFY2(QString(out + err).contains(words), qPrintable(out + err));
        QCOMPARE(FolderSnapshot::take(m_folder), before);
    }

    void dryRunListsTheCards()
    {
        const FolderSnapshot before = FolderSnapshot::take(m_folder);
        QString out;
        QCOMPARE(runCli(m_folder,
                        {QStringLiteral("import"), csvFile("Nome carta;Colore\nMew;rosa\n"), QStringLiteral("Prova"),
                         QStringLiteral("--dry-run")},
                        &out),
                 int(CliApp::Success));
        // An unknown column is only noted; the card shows its one field plus Valore as 0,00 and In
        // vendita as No, what a card without them gets.
        QCOMPARE(out, QStringLiteral("Nota: la colonna \"Colore\" non corrisponde a nessun campo ed è ignorata.\n"
                                     "Scheda 1 (riga 2):\n"
                                     "  Nome carta: Mew\n"
                                     "  Valore di mercato: 0,00\n"
                                     "  In vendita: No\n"
                                     "Prova senza scrittura: 1 schede verrebbero aggiunte a Prova.pkm, 0 problemi.\n"));
        QCOMPARE(FolderSnapshot::take(m_folder), before);
    }

    void importedCardsAndWhere()
    {
        QString out;
        QCOMPARE(runCli(m_folder, {QStringLiteral("import"), csvFile("Nome carta\nMew\nCelebi\n"), QStringLiteral("Dove")},
                        &out),
                 int(CliApp::Success));
        // A new catalog is announced before the count, and its positions start at 1.
        QCOMPARE(out, QStringLiteral("Creato l'archivio Dove.pkm.\nImportate 2 schede in Dove.pkm, posizioni da 1 a 2.\n"));
    }

    // An import changes the catalog's figures: they reach its value history,
    // the day's last figures replacing the day's line. A history that
    // cannot be written leaves the cards imported, and the command says so.
    void importKeepsTheValueHistory()
    {
        // A folder of its own, so the history starts empty.
        const QString folder = m_dir.filePath(QStringLiteral("storico"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeStore(folder));
        const QString catalog = ProgramFolder(folder).catalogPath(QStringLiteral("Storia.pkm"));
        const QString history = ValueHistory::pathFor(catalog);
        QString out;
        QCOMPARE(runCli(folder,
                        {QStringLiteral("import"), csvFile("Nome carta;Valore;In vendita\nMew;10,5;s\xc3\xac\nCelebi;2;no\n"),
                         QStringLiteral("Storia")},
                        &out),
                 int(CliApp::Success));
        ValueHistory::Read read = ValueHistory::read(history);
        // Mew 10,5 plus Celebi 2 makes 12,50, matching 1250; only Mew is for sale, matching 1050.
        // One entry, for today, with 2 cards.
        QCOMPARE(read.entries, (QList<ValueHistory::Entry>{{QDate::currentDate(), 2, 1250, 1050}}));

        QCOMPARE(runCli(folder, {QStringLiteral("import"), csvFile("Nome carta;Valore\nJirachi;1\n"), QStringLiteral("Storia")},
                        &out),
                 int(CliApp::Success));
        read = ValueHistory::read(history);
        // Jirachi adds 1,00: 3 cards, 1350 in all, the for-sale total still 1050, and still one
        // line for the day, replaced rather than added.
        QCOMPARE(read.entries, (QList<ValueHistory::Entry>{{QDate::currentDate(), 3, 1350, 1050}}));

        QString why;
        // The history file becomes read-only through a bind mount; where that cannot be done the
        // test is skipped.
        const std::unique_ptr<ScratchMount> readOnly = ScratchMount::readOnlyBind(history, &why);
        if (!readOnly)
            QSKIP(qPrintable(why));
        const QByteArray before = readAll(history);
        QCOMPARE(runCli(folder, {QStringLiteral("import"), csvFile("Nome carta;Valore\nDeoxys;5\n"), QStringLiteral("Storia")},
                        &out),
                 int(CliApp::Success));
        // The card is still appended, at position 4 after the three before it, and the history
        // failure is only a note on standard output.
        QVERIFY2(out.contains(QStringLiteral("Importate 1 schede in Storia.pkm, posizioni da 4 a 4.\n"
                                             "Nota: non è stato possibile aggiornare lo storico del valore (")),
                 qPrintable(out));
        // Four cards in the catalog, yet the history is as it was.
        QCOMPARE(Catalog::count(catalog), 4);
        QCOMPARE(readAll(history), before);
    }

    // The disk fills up part-way: the catalog is put back, and the command
    // says so.
    void failurePartWayIsSaid()
    {
        const QString folder = m_dir.filePath(QStringLiteral("piccolo"));
        QVERIFY(QDir().mkpath(folder));
        QString why;
        // The catalog sits on a 64 KiB tmpfs, so the store and the import share that space.
        const std::unique_ptr<ScratchMount> disk = ScratchMount::tmpfs(folder, 64 * 1024, &why);
        if (!disk)
            QSKIP(qPrintable(why));
        QVERIFY(writeStore(folder));
        const QString path = ProgramFolder(folder).catalogPath(QStringLiteral("Pieno.pkm"));
        QVERIFY(writeCatalog(path, {card({{TScheda::Titolo, QStringLiteral("Uno")}})}));
        const QByteArray before = readAll(path);
        QByteArray csv = "Nome carta;Note\n";
        // Forty cards with 200-character notes; the test counts on their records not fitting in
        // what the mount has left, so the write fails part-way.
        for (int i = 0; i < 40; ++i)
            csv += "Carta " + QByteArray::number(i) + ';' + QByteArray(200, 'n') + '\n';
        QString out, err;
        QCOMPARE(runCli(folder, {QStringLiteral("import"), csvFile(csv), QStringLiteral("Pieno")}, &out, &err),
                 int(CliApp::Failure));
        QVERIFY2(err.startsWith(QStringLiteral("Attenzione: importazione interrotta (")), qPrintable(err));
        QVERIFY(err.endsWith(QStringLiteral(
            "). L'archivio è tornato com'era prima: nessuna scheda è stata aggiunta.\n")));
        // The catalog file is exactly as before, its one card and nothing more.
        QCOMPARE(readAll(path), before);
    }
};

QTEST_GUILESS_MAIN(TestCliImport)
#include "tst_cliimport.moc"
