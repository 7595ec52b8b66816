/*
 * Runs velmira-cli's export through runCli against a temporary program folder and checks the
 * written file, the printed message and the exit code. initTestCase builds that folder once, with
 * a store and a Base catalog of awkward cards, and every test but storedValuesRoundTrip uses it.
 * The round trips import the exported CSV into a new catalog and require the result to equal the
 * source byte for byte. The failure cases compare exact messages, exit kinds and, for a full disk,
 * the files left behind.
 */
#include "clifixture.h"
#include "store/marketvalue.h"
#include "support/scratchmount.h"

#include <QTest>

using namespace CliFixture;

// velmira-cli export: the file named or made from the catalog's name, what
// it says, and the way back through import.
class TestCliExport final : public QObject
{
    Q_OBJECT

private:
    // Holds everything the tests make; QTemporaryDir removes it when the test object goes, so the
    // exported files need no cleanup of their own.
    QTemporaryDir m_dir;
    QString m_folder;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_folder = m_dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(writeStore(m_folder));
        // Base holds the awkward cards; the export message below counts 4 of them.
        QVERIFY(writeCatalog(ProgramFolder(m_folder).catalogPath(QStringLiteral("Base.pkm")), awkwardCards()));
    }

    // The whole way through the commands: export, then import.
    void roundTripThroughCommands()
    {
        const QString csv = m_dir.filePath(QStringLiteral("cmd.csv"));
        QString out, err;
        QCOMPARE(runCli(m_folder,
                        {QStringLiteral("export"), QStringLiteral("Base"), QStringLiteral("--format"),
                         QStringLiteral("csv"), QStringLiteral("-o"), csv},
                        &out, &err),
                 int(CliApp::Success));
        // The path in the message uses native separators, so the expected text converts csv the
        // same way before comparing.
        QCOMPARE(out, QStringLiteral("Esportate 4 schede dell'archivio Base in ") + QDir::toNativeSeparators(csv)
                          + u'\n');
        // Importing into a catalog that does not exist yet appends from position 1, so "1 to 4"
        // means all four exported cards came back.
        QCOMPARE(runCli(m_folder, {QStringLiteral("import"), csv, QStringLiteral("Nuovo")}, &out, &err),
                 int(CliApp::Success));
        QVERIFY2(out.contains(QStringLiteral("posizioni da 1 a 4")), qPrintable(out + err));
        const ProgramFolder pf(m_folder);
        // Byte equality of the two catalogs is the real round-trip check: every field of every
        // record survived the trip through CSV.
        QCOMPARE(readAll(pf.catalogPath(QStringLiteral("Nuovo.pkm"))),
                 readAll(pf.catalogPath(QStringLiteral("Base.pkm"))));
        // Removed so the shared folder holds only Base again for the tests that follow.
        QFile::remove(pf.catalogPath(QStringLiteral("Nuovo.pkm")));
    }

    // Market values as the card editor stores them (normalised, then cut to
    // the field's 12 characters) come back byte for byte, without --cut.
    void storedValuesRoundTrip_data()
    {
        // Rows cover zero, a decimal, three decimals, 9 to 12 digits around the field's
        // 12-character limit, and no value at all.
        QTest::addColumn<QString>("typed");
        QTest::newRow("0,00") << QStringLiteral("0,00");
        QTest::newRow("12,5") << QStringLiteral("12,5");
        QTest::newRow("99,995") << QStringLiteral("99,995");
        QTest::newRow("123456789") << QStringLiteral("123456789");
        QTest::newRow("1234567890") << QStringLiteral("1234567890");
        QTest::newRow("12345678901") << QStringLiteral("12345678901");
        QTest::newRow("999999999999") << QStringLiteral("999999999999");
        QTest::newRow("empty") << QString();
    }

    void storedValuesRoundTrip()
    {
        QFETCH(QString, typed);
        // A folder per row, so one row's Editor and Ritorno catalogs never meet another row's.
        QTemporaryDir dir;
        QVERIFY(writeStore(dir.path()));
        const ProgramFolder pf(dir.path());
        // What the editor writes: the value box's text once left, cut by the
        // record to the field.
        TScheda stored = card({{TScheda::Titolo, QStringLiteral("Carta")}});
        stored.setText(TScheda::Valore, MarketValue::normalised(typed));
        QVERIFY(writeCatalog(pf.catalogPath(QStringLiteral("Editor.pkm")), {stored, stored}));
        const QString csv = dir.filePath(QStringLiteral("valori.csv"));
        QString out, err;
        QCOMPARE(runCli(dir.path(),
                        {QStringLiteral("export"), QStringLiteral("Editor"), QStringLiteral("--format"),
                         QStringLiteral("csv"), QStringLiteral("-o"), csv},
                        &out, &err),
                 int(CliApp::Success));
        // Without --cut, an exported value longer than the field would be refused here, and the
        // exit code would not be Success.
        QCOMPARE(runCli(dir.path(), {QStringLiteral("import"), csv, QStringLiteral("Ritorno")}, &out, &err),
                 int(CliApp::Success));
        QVERIFY2(err.isEmpty(), qPrintable(err));
        QCOMPARE(readAll(pf.catalogPath(QStringLiteral("Ritorno.pkm"))),
                 readAll(pf.catalogPath(QStringLiteral("Editor.pkm"))));
    }

    // A catalog that is not there is a Failure; an unknown format, a missing --format or a double
    // quote as separator are BadUsage instead.
    void unknownCatalogAndFormat()
    {
        QString out, err;
        QCOMPARE(runCli(m_folder,
                        {QStringLiteral("export"), QStringLiteral("Nessuno"), QStringLiteral("--format"),
                         QStringLiteral("csv")},
                        &out, &err),
                 int(CliApp::Failure));
        QCOMPARE(err, QStringLiteral("Attenzione: l'archivio \"Nessuno\" non esiste nella cartella del programma.\n"));
        QCOMPARE(runCli(m_folder,
                        {QStringLiteral("export"), QStringLiteral("Base"), QStringLiteral("--format"),
                         QStringLiteral("pdf")},
                        &out, &err),
                 int(CliApp::BadUsage));
        QVERIFY(err.startsWith(QStringLiteral("velmira-cli: formato \"pdf\" sconosciuto: csv, xlsx, ods o json\n")));
        QCOMPARE(runCli(m_folder, {QStringLiteral("export"), QStringLiteral("Base")}, &out, &err),
                 int(CliApp::BadUsage));
        QVERIFY(err.contains(QStringLiteral("--format")));
        QCOMPARE(runCli(m_folder,
                        {QStringLiteral("export"), QStringLiteral("Base"), QStringLiteral("--format"),
                         QStringLiteral("csv"), QStringLiteral("--separator"), QStringLiteral("\"")},
                        &out, &err),
                 int(CliApp::BadUsage));
        QVERIFY(err.contains(QStringLiteral("il separatore deve essere")));
    }

    // A full disk: said, and nothing left behind.
    void writeFailureIsSaid()
    {
        const QString out = m_dir.filePath(QStringLiteral("pieno"));
        QVERIFY(QDir().mkpath(out));
        QString why;
        // A 4096-byte tmpfs mounted on that directory; where mounting is not possible the reason
        // comes back in why and the test is skipped.
        const std::unique_ptr<ScratchMount> disk = ScratchMount::tmpfs(out, 4096, &why);
        if (!disk)
            QSKIP(qPrintable(why));
        // fillUp must have written something, so the JSON export finds no room left on the mount.
        QVERIFY(ScratchMount::fillUp(out) > 0);
        const QString target = out + QStringLiteral("/Base.json");
        QString text, err;
        QCOMPARE(runCli(m_folder,
                        {QStringLiteral("export"), QStringLiteral("Base"), QStringLiteral("--format"),
                         QStringLiteral("json"), QStringLiteral("-o"), target},
                        &text, &err),
                 int(CliApp::Failure));
        QVERIFY2(err.startsWith(QStringLiteral("Attenzione: impossibile scrivere ") + QDir::toNativeSeparators(target)
                                + QStringLiteral(": ")),
                 qPrintable(err));
        QVERIFY(err.endsWith(QStringLiteral("\nNessun file è stato creato o modificato.\n")));
        // Hidden files are listed too: only the filler remains, so no partial or temporary export
        // was left behind.
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("riempitivo.bin")});
    }
};

QTEST_GUILESS_MAIN(TestCliExport)
#include "tst_cliexport.moc"
