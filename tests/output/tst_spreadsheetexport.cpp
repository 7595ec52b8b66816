/*
 * Checks the spreadsheet export end to end. Catalog files are written with OutputFixture, loaded
 * into an ExportTable or through an ExportTableModel, and written by SpreadsheetExport::write as
 * one line of HTML table, whose bytes are then compared. Each test gets a fresh temporary folder
 * from init() that holds both the catalog and the export file. A read hook counts the bytes
 * RecordBatch reads, so one test can show that a second load of an unchanged catalog reads
 * nothing. Other tests cover escaping and single-byte encoding of text, grid edits that reach the
 * export but not the catalog, read failures, and failed writes that must leave the old export in
 * place.
 */
#include "outputfixture.h"
#include "output/exporttable.h"
#include "output/exporttablemodel.h"
#include "output/spreadsheetexport.h"
#include "store/recordbatch.h"
#include "support/scratchmount.h"
#include "support/testfiles.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

// Bytes reported by RecordBatch's read hook over the whole run; only
// gridFollowsTheCatalogWithoutReadingItAgain zeroes it and reads it.
std::atomic<qint64> g_bytesRead{0};

// Installed as the RecordBatch read hook in initTestCase; adds each reported amount to the running
// total.
void countBytes(qint64 bytes)
{
    g_bytesRead += bytes;
}

// The second cell of a row whose first cell is "Mew".
QByteArray afterMew(const QByteArray &cell)
{
    // Tests look for this pair of cells rather than for the text alone, so the text must sit in
    // the cell right after the card name Mew, the cell that model column 2 fills.
    QByteArray row = R"(<td style="text-align: left;">Mew</td><td style="text-align: left;">)";
    row += cell;
    row += "</td>";
    return row;
}
} // namespace

// A plain QtTest object: each private slot is one test, and init() runs before each of them.
class TestSpreadsheetExport : public QObject
{
    Q_OBJECT

private slots:
    // The hook stays installed for every test and is removed at the end, so countBytes is no
    // longer called once the tests are over.
    void initTestCase() { RecordBatch::setReadHook(countBytes); }
    void cleanupTestCase() { RecordBatch::setReadHook(nullptr); }
    void init();
    void threeCardsByteForByte();
    void emptyCatalogExportsTenEmptyRows();
    void missingCatalogIsEmptyAndNotCreated();
    void readOnlyCatalogIsLoaded();
    void accentsAreSingleBytes();
    void storedBlanksAreTrimmed();
    void escapesStoredText_data();
    void escapesStoredText();
    void escapesTypedText_data();
    void escapesTypedText();
    void editedCellIsExportedCatalogUntouched();
    void readOnlyColumnsRefuseEdits();
    void columns_data();
    void columns();
    void modelIsConsistent();
    void unreadableCatalogFails();
    void readFailingPartWayFails();
    void gridFollowsTheCatalogWithoutReadingItAgain();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();

private:
    // Writes the table to m_export and returns the file's bytes. A failed write is only logged, so
    // the caller's own comparison is what fails.
    QByteArray exported(const ExportTable &table);

    // Replaced in init() for every test, which deletes the previous test's folder together with
    // its catalog and export.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_catalog;
    QString m_export;
};

void TestSpreadsheetExport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Both paths lie in the fresh folder, and neither file exists until a test writes it.
    m_catalog = m_dir->filePath(u"Carte.pkm"_s);
    m_export = m_dir->filePath(u"Archivio_Carte.xls"_s);
}

QByteArray TestSpreadsheetExport::exported(const ExportTable &table)
{
    QString error;
    if (SpreadsheetExport::write(m_export, table, &error) != SpreadsheetExport::Outcome::Written)
        qWarning("export failed: %s", qPrintable(error));
    return OutputFixture::contents(m_export);
}

void TestSpreadsheetExport::threeCardsByteForByte()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    ExportTable table;
    QCOMPARE(table.load(m_catalog), ExportTable::Load::Loaded);
    QCOMPARE(table.rowCount(), 3);

    // The reference export for the three fixture cards. QFINDTESTDATA gives an empty path when the
    // file cannot be found, and the next check catches that.
    const QString expectedPath = QFINDTESTDATA("data/tre_carte.xls");
    QVERIFY(!expectedPath.isEmpty());
    const QByteArray expected = OutputFixture::contents(expectedPath);
    QVERIFY(!expected.isEmpty());
    const QByteArray actual = exported(table);
    // On a mismatch the first differing byte is found and 80 bytes from 40 before it are printed.
    // For a difference at byte 100 that is bytes 60 to 139; a difference at byte 10 prints from
    // byte 0, because std::max keeps the start from going negative.
    if (actual != expected) {
        qsizetype at = 0;
        while (at < std::min(actual.size(), expected.size()) && actual[at] == expected[at])
            ++at;
        qWarning("first difference at byte %lld: ...%s", qint64(at),
                 actual.mid(std::max<qsizetype>(0, at - 40), 80).constData());
    }
    QCOMPARE(actual, expected);
}

void TestSpreadsheetExport::emptyCatalogExportsTenEmptyRows()
{
    // A catalog file of zero bytes holds no record, yet the table still shows ten empty rows, each
    // with position 0 and no text in any column.
    QVERIFY(OutputFixture::put(m_catalog, {}));
    ExportTable table;
    QCOMPARE(table.load(m_catalog), ExportTable::Load::Loaded);
    QCOMPARE(table.rowCount(), 10);
    for (int row = 0; row < 10; ++row) {
        QCOMPARE(table.position(row), 0);
        for (int column = 0; column < ExportTable::ColumnCount; ++column)
            QVERIFY(table.text(row, column).isEmpty());
    }

    // One empty row of the export: 22 left-aligned empty cells.
    QByteArray emptyRow = "<tr>";
    for (int i = 0; i < 22; ++i)
        emptyRow += R"(<td style="text-align: left;"></td>)";
    emptyRow += "</tr>";
    const QByteArray file = exported(table);
    QVERIFY(file.startsWith(SpreadsheetExport::head()));
    // After the fixed head come exactly ten such rows and the closing tags, and the whole file
    // holds no line break of either kind.
    QCOMPARE(file.mid(SpreadsheetExport::head().size()), emptyRow.repeated(10) + "</table></body></html>");
    QVERIFY(!file.contains('\n'));
    QVERIFY(!file.contains('\r'));
}

void TestSpreadsheetExport::missingCatalogIsEmptyAndNotCreated()
{
    // The catalog file does not exist here. Loading it counts as a success with ten empty rows,
    // and reading it must not create the file.
    ExportTable table;
    QCOMPARE(table.load(m_catalog), ExportTable::Load::Loaded);
    QCOMPARE(table.rowCount(), 10);
    QVERIFY(!QFileInfo::exists(m_catalog));
}

// A catalog on a read-only medium or share fills the grid like any other.
void TestSpreadsheetExport::readOnlyCatalogIsLoaded()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    QString why;
    // Bind-mounts the catalog read-only. When the system does not allow this, the test is skipped
    // with the reason given. The mount is held until the test returns.
    const std::unique_ptr<ScratchMount> readOnly = ScratchMount::readOnlyBind(m_catalog, &why);
    if (!readOnly)
        QSKIP(qPrintable(why));
    ExportTable table;
    QCOMPARE(table.load(m_catalog), ExportTable::Load::Loaded);
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(table.text(1, 1), u"Charizard"_s);
}

void TestSpreadsheetExport::accentsAreSingleBytes()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    ExportTable table;
    table.load(m_catalog);
    const QByteArray file = exported(table);
    // Accented letters are written as single bytes, such as à as 0xE0. No byte 0xC3 appears
    // anywhere; that byte starts the UTF-8 form of each of these letters, so nothing was written
    // as UTF-8.
    QVERIFY(file.contains("width=250>Rarit\xE0</td>"));
    QVERIFY(file.contains("Pok\xE9mon"));
    QVERIFY(file.contains(">S\xEC</td>"));
    QVERIFY(!file.contains("\xC3"));
}

void TestSpreadsheetExport::storedBlanksAreTrimmed()
{
    // A record written by another tool, with blanks and a tab around a text.
    QByteArray bytes = OutputFixture::card({u"Eevee"_s}).toBytes();
    // 20 bytes in all: a blank, a tab and a blank on each side of the 14 characters of the text.
    const QByteArray note = " \t Nota con spazi \t ";
    // The note field is a length byte followed by the text. The length 20 goes into the byte at
    // the field's offset, and the text is copied over the next 20 bytes, so the record keeps its
    // size.
    bytes[TScheda::offset(TScheda::Note)] = char(note.size());
    bytes.replace(TScheda::offset(TScheda::Note) + 1, note.size(), note);
    QVERIFY(OutputFixture::put(m_catalog, bytes));

    ExportTable table;
    QCOMPARE(table.load(m_catalog), ExportTable::Load::Loaded);
    // Column 21 of the table is the note. The blanks and tabs are gone both from the loaded text
    // and from the exported cell.
    QCOMPARE(table.text(0, 21), u"Nota con spazi"_s);
    QVERIFY(exported(table).contains(R"(<td style="text-align: left;">Nota con spazi</td>)"));
}

// Text read from the catalog: &, < and > become entities. Text that already looks like an entity,
// a tag or a comment is escaped again as plain text. Quotes are left as they are, and the euro
// sign is written as the single byte 0x80.
void TestSpreadsheetExport::escapesStoredText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("&") << u"&"_s << QByteArray("&amp;");
    QTest::newRow("<") << u"<"_s << QByteArray("&lt;");
    QTest::newRow(">") << u">"_s << QByteArray("&gt;");
    QTest::newRow("a tag") << u"<b>rara</b>"_s << QByteArray("&lt;b&gt;rara&lt;/b&gt;");
    QTest::newRow("an entity") << u"&amp;"_s << QByteArray("&amp;amp;");
    QTest::newRow("a comment") << u"x<!-- y"_s << QByteArray("x&lt;!-- y");
    QTest::newRow("quotes stay") << u"\"Mew\" 'rara'"_s << QByteArray("\"Mew\" 'rara'");
    QTest::newRow("euro") << u"100 €"_s << QByteArray("100 \x80");
}

void TestSpreadsheetExport::escapesStoredText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    // One card whose first field is Mew and whose second field is the text under test.
    QVERIFY(OutputFixture::write(m_catalog, {OutputFixture::card({u"Mew"_s, text})}));
    ExportTable table;
    table.load(m_catalog);
    const QByteArray file = exported(table);
    QVERIFY2(file.contains(afterMew(written)), file.constData());
    // The rest of the row is still there: 22 cells.
    QCOMPARE(file.count(R"(<td style="text-align: left;">)"), 22);
}

// Text typed into the grid is trimmed and escaped like stored text. A character with no single
// byte in Windows-1252 becomes a decimal reference to its code point: Ω is 937. The emoji, held in
// a QString as two UTF-16 units, is written as one reference, 128512, not two.
void TestSpreadsheetExport::escapesTypedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << u"Set Base"_s << QByteArray("Set Base");
    QTest::newRow("trimmed") << u"  Set Base \t"_s << QByteArray("Set Base");
    QTest::newRow("& < >") << u"a&b<c>d"_s << QByteArray("a&amp;b&lt;c&gt;d");
    QTest::newRow("accent") << u"Rarità"_s << QByteArray("Rarit\xE0");
    QTest::newRow("no Windows-1252 byte") << u"Ω"_s << QByteArray("&#937;");
    QTest::newRow("beyond U+FFFF") << u"x😀y"_s << QByteArray("x&#128512;y");
}

void TestSpreadsheetExport::escapesTypedText()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, written);
    // The second field starts as Vecchio set, so a match proves that the typed text replaced it.
    QVERIFY(OutputFixture::write(m_catalog, {OutputFixture::card({u"Mew"_s, u"Vecchio set"_s})}));
    ExportTableModel model;
    model.load(m_catalog);
    // Column 2 of the model is the editable Set column (see columns_data), and setData returns
    // true when the edit is taken.
    QVERIFY(model.setData(model.index(0, 2), typed));
    const QByteArray file = exported(model.table());
    QVERIFY2(file.contains(afterMew(written)), file.constData());
}

void TestSpreadsheetExport::editedCellIsExportedCatalogUntouched()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    const QByteArray catalogBefore = OutputFixture::contents(m_catalog);
    ExportTableModel model;
    model.load(m_catalog);
    // Counts dataChanged emissions, one for each real change of a cell.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    const QModelIndex note = model.index(2, 21);
    QVERIFY(model.setData(note, u"Ritoccata nella griglia"_s));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model.data(note).toString(), u"Ritoccata nella griglia"_s);
    // The same text again changes nothing.
    QVERIFY(model.setData(note, u"Ritoccata nella griglia"_s));
    QCOMPARE(changed.size(), 1);

    // The note of the third and last row is followed only by the In vendita cell, holding No, and
    // then the end of the table.
    const QByteArray file = exported(model.table());
    QVERIFY(file.contains(
        R"(<td style="text-align: left;">Ritoccata nella griglia</td><td style="text-align: left;">No</td></tr></table>)"));
    // Edits live in the table only: the catalog file keeps every byte it had.
    QCOMPARE(OutputFixture::contents(m_catalog), catalogBefore);

    // Emptying a cell exports it empty.
    QVERIFY(model.setData(model.index(0, 10), QString()));
    // The emptied Rarità cell of the first row no longer writes its former text, Comune.
    QVERIFY(!exported(model.table()).contains(">Comune<"));
}

void TestSpreadsheetExport::readOnlyColumnsRefuseEdits()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    ExportTableModel model;
    model.load(m_catalog);
    // Columns the grid must not edit: their flags lack Qt::ItemIsEditable, and setData refuses the
    // change by returning false.
    for (int column : {0, 1, 3, 4, 5, 6, 8, 9, 11, 12}) {
        QVERIFY(!(model.flags(model.index(0, column)) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(model.index(0, column), u"x"_s));
    }
    // The refused write to column 1 left the card name as it was.
    QCOMPARE(model.data(model.index(0, 1)).toString(), u"Pikachu"_s);
}

// A sample of the model's 23 columns, giving for each its column name, the header shown, its width
// and whether its cells may be edited.
void TestSpreadsheetExport::columns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("editable");
    QTest::newRow("0") << 0 << u"colNum"_s << u"N."_s << 60 << false;
    QTest::newRow("1") << 1 << u"colTitolo"_s << u"Nome carta"_s << 280 << false;
    QTest::newRow("2") << 2 << u"colTipologia"_s << u"Set"_s << 200 << true;
    QTest::newRow("7") << 7 << u"colValore"_s << u"Valore di mercato"_s << 180 << true;
    QTest::newRow("9") << 9 << u"colCarta"_s << u"Numero Pokédex"_s << 200 << false;
    QTest::newRow("10") << 10 << u"colRarita"_s << u"Rarità"_s << 200 << true;
    QTest::newRow("12") << 12 << u"colIndirizzoMit"_s << u"Stadio"_s << 200 << false;
    QTest::newRow("13") << 13 << u"colDestinatario"_s << u"Combattimento"_s << 250 << true;
    QTest::newRow("21") << 21 << u"colNote"_s << u"Note"_s << 350 << true;
    QTest::newRow("22") << 22 << u"colInVendita"_s << u"In vendita"_s << 120 << true;
}

void TestSpreadsheetExport::columns()
{
    QFETCH(int, column);
    QFETCH(QString, name);
    QFETCH(QString, header);
    QFETCH(int, width);
    QFETCH(bool, editable);
    ExportTableModel model;
    // The model reports 23 columns even before any catalog is loaded.
    QCOMPARE(model.columnCount(), 23);
    QCOMPARE(ExportTableModel::columnName(column), name);
    QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), header);
    QCOMPARE(ExportTableModel::width(column), width);
    QCOMPARE(bool(model.flags(model.index(0, column)) & Qt::ItemIsEditable), editable);
}

void TestSpreadsheetExport::modelIsConsistent()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    ExportTableModel model;
    // From here on, the tester watches every change the model signals and fails the test through
    // QtTest on any inconsistency. This covers the load, the edit and the reload below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.load(m_catalog);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.data(model.index(2, 0)).toString(), u"3"_s);
    QCOMPARE(model.data(model.index(2, 5)).toString(), u"È la carta del film"_s);
    model.setData(model.index(1, 2), u"Nuovo set"_s);
    // The catalog is emptied and loaded again, so the rows go from 3 to the ten empty ones; the
    // tester checks this change as well.
    QVERIFY(OutputFixture::put(m_catalog, {}));
    model.load(m_catalog);
    QCOMPARE(model.rowCount(), 10);
}

void TestSpreadsheetExport::unreadableCatalogFails()
{
    // A folder where the catalog file should be cannot be opened as a file.
    QVERIFY(QDir(m_dir->path()).mkdir(u"Carte.pkm"_s));
    ExportTable table;
    QCOMPARE(table.load(m_catalog), ExportTable::Load::Failed);
    // A failed load still leaves ten empty rows rather than none.
    QCOMPARE(table.rowCount(), 10);
}

void TestSpreadsheetExport::readFailingPartWayFails()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    // The real reader, stopped by a read failure after two records.
    auto failing = [](const QString &path, const std::function<bool(qint64, const TScheda &)> &visit, QString *error) {
        int seen = 0;
        // Catalog::scan does the real reading, and the callback decides for each record whether it
        // is passed on.
        const bool ok = Catalog::scan(
            path, [&](qint64 position, const TScheda &record) { return ++seen <= 2 && visit(position, record); },
            error);
        // With the three fixture cards, records 1 and 2 are passed on and seen reaches 2. At the
        // third record seen becomes 3 and the record is refused, so the result is false even when
        // the scan itself succeeded.
        return ok && seen <= 2;
    };
    ExportTable table;
    QCOMPARE(table.load(m_catalog, failing), ExportTable::Load::Failed);
    // The two records read before the failure stay in the table, while load reports Failed.
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.text(1, 1), u"Charizard"_s);
}

// The grid of a catalog listed before comes from its index: shown again
// unchanged, nothing is read; changed by another program, the change shows.
void TestSpreadsheetExport::gridFollowsTheCatalogWithoutReadingItAgain()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    QVERIFY(TestFiles::age(m_catalog));
    ExportTable first;
    QCOMPARE(first.load(m_catalog), ExportTable::Load::Loaded);
    const QByteArray before = exported(first);

    // From here on, every byte RecordBatch reads is counted.
    g_bytesRead = 0;
    ExportTable again;
    QCOMPARE(again.load(m_catalog), ExportTable::Load::Loaded);
    // The second load of the unchanged catalog reads nothing, yet its export is byte for byte the
    // same.
    QCOMPARE(g_bytesRead.load(), 0);
    QCOMPARE(exported(again), before);

    QList<TScheda> changed = OutputFixture::threeCards();
    changed[1].setText(TScheda::Rarita, u"Rara olografica"_s);
    // The catalog is rewritten with the second card's rarity changed, and the next load of the
    // same table must show the change.
    QVERIFY(TestFiles::writeRecords(m_catalog, changed));
    QCOMPARE(again.load(m_catalog), ExportTable::Load::Loaded);
    QCOMPARE(again.rowCount(), 3);
    QCOMPARE(again.text(1, 10), u"Rara olografica"_s);
    // The grid shown first keeps what it was given.
    QCOMPARE(exported(first), before);
}

void TestSpreadsheetExport::failedWriteKeepsOldFile_data()
{
    // Two ways for the write to fail: a 64 KB tmpfs mounted on the folder, or the folder
    // bind-mounted read-only.
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("disk full") << false;
    QTest::newRow("read-only folder") << true;
}

void TestSpreadsheetExport::failedWriteKeepsOldFile()
{
    QFETCH(bool, readOnly);
    // The folder holds only the export; the catalog stays in the temporary folder, outside any
    // mount.
    const QString folder = m_dir->filePath(u"cartella"_s);
    QVERIFY(QDir().mkpath(folder));
    QString why;
    std::unique_ptr<ScratchMount> disk;
    if (!readOnly) {
        disk = ScratchMount::tmpfs(folder, 64 * 1024, &why);
        if (!disk)
            QSKIP(qPrintable(why));
    }

    const QString target = folder + u"/Archivio_Carte.xls"_s;
    const QByteArray old = "<html>export precedente</html>";
    // A read-only mount would forbid writing the old export, so in that case it is written before
    // mounting. On the tmpfs it is written after mounting, so it lives on the small disk.
    QVERIFY(OutputFixture::put(target, old));
    if (readOnly) {
        disk = ScratchMount::readOnlyBind(folder, &why);
        if (!disk)
            QSKIP(qPrintable(why));
    }

    // 400 cards of long texts: far more than the 64 KB of the small disk.
    QList<TScheda> cards;
    // Each card carries 50 + 50 + 250 = 350 characters of text, 140,000 for the 400 cards, against
    // 65,536 bytes of disk.
    for (int i = 0; i < 400; ++i)
        cards.append(
            OutputFixture::card({u"Carta %1"_s.arg(i), QString(50, u's'), QString(50, u't'), {}, QString(250, u'd')}));
    QVERIFY(OutputFixture::write(m_catalog, cards));
    ExportTable table;
    QCOMPARE(table.load(m_catalog), ExportTable::Load::Loaded);

    QString error;
    // The write reports Failed with a non-empty message.
    QCOMPARE(SpreadsheetExport::write(target, table, &error), SpreadsheetExport::Outcome::Failed);
    QVERIFY(!error.isEmpty());
    QCOMPARE(OutputFixture::contents(target), old);
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"Archivio_Carte.xls"_s});
}

// No widget is used, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestSpreadsheetExport)
#include "tst_spreadsheetexport.moc"
