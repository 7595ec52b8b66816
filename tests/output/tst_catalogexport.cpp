/*
 * Exports a catalog file through CatalogExport to CSV, JSON, ODS and XLSX, then reads the results
 * back. Files are checked byte by byte, as JSON, or by unzipping with libzip and parsing the sheet
 * XML. initTestCase writes Base.pkm from awkwardCards() into m_folder, with photos for cards 1 and
 * 2, and most tests share it. Tests needing another catalog, a full disk or a read-only mount make
 * their own folder. Tests drive either run(), which reads the catalog and its photos, or write(),
 * fed card by card through a callback. They also check that a failed, cancelled or short export
 * leaves neither the target nor a hidden temporary file.
 */
#include "output/catalogexport.h"
#include "output/csvsink.h"
#include "output/odssink.h"
#include "store/cardcolumns.h"
#include "store/csvimport.h"
#include "support/samplefolder.h"
#include "support/scratchmount.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QXmlStreamReader>

#include <zip.h>

using namespace SampleFolder;

namespace {

// One entry of a zip file, or an empty array.
QByteArray zipEntry(const QString &path, const char *name)
{
    // Any failure yields an empty array, and callers treat that as a failed check. Failures
    // include opening the archive, finding the entry, opening it, or reading fewer bytes than its
    // stated size.
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(zip, name, 0, &st) == 0) {
        zip_file_t *file = zip_fopen(zip, name, 0);
        if (file) {
            out.resize(qsizetype(st.size));
            // A short read clears the buffer rather than returning part of the entry.
            if (zip_fread(file, out.data(), st.size) != zip_int64_t(st.size))
                out.clear();
            zip_fclose(file);
        }
    }
    // Reached on every path after a successful open, so the archive is always closed.
    zip_close(zip);
    return out;
}

// The text of every cell of a sheet's XML, row by row (ODS: paragraphs
// joined with "\n", tabs and runs of blanks expanded).
QList<QStringList> odsRows(const QByteArray &xml, QString *error)
{
    QList<QStringList> rows;
    QXmlStreamReader reader(xml);
    QString cell;
    // inCell limits text and line breaks to cell content. paragraphs counts the text:p elements of
    // the current cell.
    bool inCell = false;
    int paragraphs = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        // text:tab adds a tab, and text:s adds as many blanks as its text:c attribute gives; for
        // example, text:c="3" adds three.
        if (reader.isStartElement()) {
            const auto name = reader.qualifiedName();
            if (name == u"table:table-row")
                rows.append(QStringList());
            else if (name == u"table:table-cell") {
                inCell = true;
                cell.clear();
                paragraphs = 0;
            } else if (name == u"text:p" && inCell) {
                // Every paragraph after the first starts a new line, so two text:p elements give
                // "first\nsecond".
                if (paragraphs++ > 0)
                    cell += u'\n';
            } else if (name == u"text:tab")
                cell += u'\t';
            else if (name == u"text:s")
                cell += QString(reader.attributes().value(QStringLiteral("text:c")).toInt(), u' ');
        } else if (reader.isEndElement() && reader.qualifiedName() == u"table:table-cell") {
            // A finished cell is appended to the newest row, so each row lists its cell texts in
            // document order.
            rows.last().append(cell);
            inCell = false;
        } else if (reader.isCharacters() && inCell) {
            cell += reader.text();
        }
    }
    // Errors are reported through error, which the caller must supply. Rows read before the error
    // are still returned.
    if (reader.hasError())
        *error = reader.errorString();
    return rows;
}

} // namespace

// A whole catalog written as CSV, JSON, ODS or XLSX: every card, every field
// under its label, the photo names; the file complete or not at all.
class TestCatalogExport final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_folder;

    // Exports Base.pkm from m_folder into m_dir. Any outcome other than Exported gives an empty
    // path, which the tests check with isEmpty().
    QString exportTo(CatalogExport::Format format, const QString &name, char separator = ';')
    {
        CatalogExport::Options options;
        options.format = format;
        options.separator = separator;
        const QString target = m_dir.filePath(name);
        const auto result = CatalogExport::run(m_folder, QStringLiteral("Base.pkm"), target, options);
        if (result.outcome != CatalogExport::Result::Outcome::Exported)
            return {};
        return target;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_folder = m_dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(m_folder));
        // Base.pkm holds the four awkwardCards(), whose texts the later checks look for.
        QVERIFY(writeCatalog(ProgramFolder(m_folder).catalogPath(QStringLiteral("Base.pkm")), awkwardCards()));
        // Photos for the first card only, front and back, and a front for
        // the second.
        QVERIFY(writePhotos(m_folder, QStringLiteral("Base"), 1));
        // Only the existence of this file matters here: the export lists its name.
        QVERIFY(writeFile(ProgramFolder(m_folder).frontPhotoPath(QStringLiteral("Base"), QStringLiteral("2")), "x"));
    }

    void csvLayout()
    {
        const QString path = exportTo(CatalogExport::Format::Csv, QStringLiteral("layout.csv"));
        QVERIFY(!path.isEmpty());
        const QByteArray bytes = readAll(path);
        // The CSV starts with the UTF-8 byte order mark.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // Splitting on '\n' alone leaves a trailing '\r' on each CRLF line, hence the '\r' after
        // the header.
        const QList<QByteArray> lines = bytes.mid(3).split('\n');
        // Header, then each card; line breaks inside cells are quoted.
        QCOMPARE(lines.first(), CardColumns::labels().join(u';').toUtf8() + '\r');
        QVERIFY(bytes.contains("\r\n1;Pikachu;Set Base;Pokémon;;;1999;12,50;Italiano;;Comune;"));
        QVERIFY(bytes.contains(";Più bella: «perfetta» – 5€;Sì;"));
        // A text holding the separator or quotes is quoted, with its quotes doubled: Charizard;
        // "olografica" becomes "Charizard; ""olografica""".
        QVERIFY(bytes.contains("\r\n2;\"Charizard; \"\"olografica\"\"\";"));
        // Line breaks inside a cell stay as stored (CRLF, LF or CR) within the quotes, while rows
        // always end with CRLF.
        QVERIFY(bytes.contains(";\"Riga uno\r\nRiga due\nRiga tre\rfine\";"));
        // Photo names only where the file is there.
        QVERIFY(bytes.contains(";Base_Foto_A_1.jpg;Base_Foto_B_1.jpg\r\n2;"));
        QVERIFY(bytes.contains(";Base_Foto_A_2.jpg;\r\n3;"));
        // The last card has no photos, so its row ends with two empty photo cells.
        QVERIFY(bytes.endsWith(";;\r\n"));
    }

    void csvSeparator_data()
    {
        QTest::addColumn<char>("separator");
        QTest::newRow("tab") << '\t';
        QTest::newRow("comma") << ',';
        QTest::newRow("pipe") << '|';
    }

    void csvSeparator()
    {
        QFETCH(char, separator);
        const QString path = exportTo(CatalogExport::Format::Csv, QStringLiteral("sep.csv"), separator);
        const QByteArray bytes = readAll(path);
        // The chosen separator stands between every pair of cells, including after the position.
        QVERIFY(bytes.contains(QByteArray(QByteArray("\r\n1") + separator + "Pikachu" + separator)));
        // The description holds "," and ";": quoted only when one of them
        // is the separator.
        const bool quoted = bytes.contains("\"x,y;z <tag> & 'apici'\"");
        // Quoted only in the comma row: with tab or pipe as the separator, neither ',' nor ';'
        // calls for quotes.
        QCOMPARE(quoted, separator == ',');
        // cell() quotes a tab only when the tab is the separator.
        QCOMPARE(CsvSink::cell("a\tb", separator).startsWith('"'), separator == '\t');
    }

    // Every stored byte sequence comes out as its text would: decoded from
    // Windows-1252, trimmed, in UTF-8, quoted where it holds the separator,
    // a quote or a line break. Cases put such bytes at each place of the
    // eight-byte steps the sink looks at them in.
    void csvCellsAreTheirText_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<char>("separator");

        // 23 texts, each run with ';', ',' and tab as the separator, giving 69 rows named like
        // "plain, ;" or "plain, tab".
        const QList<QPair<const char *, QByteArray>> texts{
            {"plain", "Pikachu"},
            {"eight", "ABCDEFGH"},
            {"sixteen", "ABCDEFGHIJKLMNOP"},
            {"separator first", ";abc"},
            {"separator eighth", "abcdefg;"},
            {"separator ninth", "abcdefgh;x"},
            {"separator last of 17", "0123456789abcdef;"},
            {"comma and tab", "a,b\tc,defghijkl"},
            {"quote sixteenth", "0123456789abcde\"xyz"},
            {"quotes only", "\"\"\"\"\"\"\"\"\""},
            {"line breaks", "Riga uno\r\nRiga due\nfine\r"},
            {"carriage return ninth", "abcdefgh\rx"},
            {"line feed ninth", "abcdefgh\nx"},
            {"quote ninth", "abcdefgh\"x"},
            {"accent ninth", "abcdefgh\xe8"},
            {"accent and quote", "\xe8\"x\xe0;"},
            {"euro and C1 bytes", "\x80\x81\x8d\x8f\x90\x9d\x9f"},
            {"every high byte",
             [] {
                 QByteArray all;
                 // All 128 byte values from 0x80 to 0xFF in one text.
                 for (int b = 0x80; b < 0x100; ++b)
                     all += char(b);
                 return all;
             }()},
            {"blanks around", "   mezzo   "},
            {"control bytes around", "\x01\x1f x \x7f\x1f\x02"},
            {"blanks only", "      "},
            {"empty", ""},
            {"long, separator at the end", QByteArray(249, 'x') + ';'},
        };
        for (const auto &[name, stored] : texts) {
            for (const char separator : {';', ',', '\t'}) {
                QTest::addRow("%s, %s", name, separator == '\t' ? "tab" : QByteArray(1, separator).constData())
                    << stored << separator;
            }
        }
    }

    void csvCellsAreTheirText()
    {
        QFETCH(QByteArray, stored);
        QFETCH(char, separator);

        // The bytes in every field, cut to its capacity.
        QByteArray raw(TScheda::RecordSize, '\0');
        // Each field gets its length byte, then the text cut to the field's capacity, with the
        // rest left zero. The 250-byte text keeps its final separator only in fields of at least
        // 250 bytes.
        for (int f = 0; f < TScheda::FieldCount; ++f) {
            const auto field = TScheda::Field(f);
            const QByteArray text = stored.left(TScheda::capacity(field));
            raw[TScheda::offset(field)] = char(text.size());
            raw.replace(TScheda::offset(field) + 1, text.size(), text);
        }
        // record.text() gives the decoded, trimmed text that the CSV must show for each field.
        const TScheda record = TScheda::fromBytes(raw.constData());
        // The expected row is the position 7, then each field through CsvSink::cell(), then two
        // separators for the empty photo cells and CRLF. With ';' and every field "Pikachu", it is
        // "7;Pikachu;…;Pikachu;;\r\n".
        QByteArray expected = "7";
        for (int f = 0; f < TScheda::FieldCount; ++f)
            expected += separator + CsvSink::cell(record.text(TScheda::Field(f)).toUtf8(), separator);
        expected += QByteArray(2, separator) + "\r\n";

        const QString target = m_dir.filePath(QStringLiteral("celle.csv"));
        CatalogExport::Options options;
        options.separator = separator;
        // The callback hands over one card with position 7, then reports the end by returning
        // false.
        bool given = false;
        const auto result = CatalogExport::write(
            target, QStringLiteral("Base"), options,
            [&](TableSink::Card *card) {
                if (given)
                    return false;
                card->position = 7;
                card->record = &record;
                given = true;
                return true;
            },
            1);
        QCOMPARE(result.outcome, CatalogExport::Result::Outcome::Exported);
        const QByteArray bytes = readAll(target);
        // Everything after the header's CRLF is the single card row.
        const qsizetype header = bytes.indexOf("\r\n") + 2;
        QCOMPARE(bytes.mid(header), expected);
    }

    // A catalog large enough to be made on two threads comes out byte for
    // byte as one thread makes it, photo names included wherever they fall.
    void largeCatalogCsvIsTheSameOnTwoThreads_data()
    {
        QTest::addColumn<int>("cards");
        QTest::newRow("two parts and a bit") << 4100;
        QTest::newRow("five parts, the last short") << 9000;
    }

    void largeCatalogCsvIsTheSameOnTwoThreads()
    {
        QFETCH(int, cards);
        const QString folder = m_dir.filePath(QStringLiteral("grande%1").arg(cards));
        QVERIFY(QDir().mkpath(folder));
        const ProgramFolder pf(folder);
        QList<TScheda> records;
        const QList<TScheda> awkward = awkwardCards();
        // Cards cycle through the awkward ones, each with Serie set to its index, so no two rows
        // are alike.
        for (int i = 0; i < cards; ++i) {
            TScheda record = awkward.at(i % awkward.size());
            record.setText(TScheda::Serie, QString::number(i));
            records.append(record);
        }
        QVERIFY(writeCatalog(pf.catalogPath(QStringLiteral("Grande.pkm")), records));
        // Photos in a part of each thread.
        for (const QString &position : {QStringLiteral("10"), QStringLiteral("3000"), QString::number(cards)})
            QVERIFY(writeFile(pf.frontPhotoPath(QStringLiteral("Grande"), position), "x"));

        // The progress function lets the export go on only while the total it is told equals the
        // card count. The last done value must reach that count.
        const QString twoThreads = m_dir.filePath(QStringLiteral("due.csv"));
        qint64 lastProgress = 0;
        const auto made =
            CatalogExport::run(folder, QStringLiteral("Grande.pkm"), twoThreads, {}, [&](qint64 done, qint64 total) {
                lastProgress = done;
                return total == cards;
            });
        QCOMPARE(int(made.outcome), int(CatalogExport::Result::Outcome::Exported));
        QCOMPARE(made.cards, cards);
        QCOMPARE(lastProgress, cards);

        // The same cards through the one-thread writer.
        const QString oneThread = m_dir.filePath(QStringLiteral("uno.csv"));
        // The reference builds each card the way run() must: positions counted from 1, a front
        // photo name only where the file exists, and no back photos.
        qint64 at = 0;
        const auto reference = CatalogExport::write(
            oneThread, QStringLiteral("Grande"), {},
            [&](TableSink::Card *card) {
                if (at == cards)
                    return false;
                card->record = &records.at(at++);
                card->position = at;
                const QString number = QString::number(at);
                card->frontPhoto = QFile::exists(pf.frontPhotoPath(QStringLiteral("Grande"), number))
                    ? ProgramFolder::frontPhotoName(QStringLiteral("Grande"), number)
                    : QString();
                card->backPhoto.clear();
                return true;
            },
            cards);
        QCOMPARE(int(reference.outcome), int(CatalogExport::Result::Outcome::Exported));
        const QByteArray bytes = readAll(twoThreads);
        // The middle photo appears by name, followed by the empty back-photo cell.
        QVERIFY(bytes.contains(";Grande_Foto_A_3000.jpg;\r\n"));
        QCOMPARE(bytes, readAll(oneThread));

        // Stopped after the first part: nothing is left behind.
        const QString stopped = m_dir.filePath(QStringLiteral("fermata.csv"));
        const auto cancelled =
            CatalogExport::run(folder, QStringLiteral("Grande.pkm"), stopped, {}, [](qint64, qint64) { return false; });
        QCOMPARE(int(cancelled.outcome), int(CatalogExport::Result::Outcome::Cancelled));
        QVERIFY(!QFile::exists(stopped));
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral(".fermata*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    void jsonContent()
    {
        const QString path = exportTo(CatalogExport::Format::Json, QStringLiteral("out.json"));
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(readAll(path), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonObject root = doc.object();
        // The catalog name is under "archivio", the labels are under "colonne", and there is one
        // object per card under "schede", keyed by label.
        QCOMPARE(root.value(u"archivio").toString(), QStringLiteral("Base"));
        QCOMPARE(root.value(u"colonne").toVariant().toStringList(), CardColumns::labels());
        const QJsonArray cards = root.value(u"schede").toArray();
        QCOMPARE(cards.size(), 4);
        const QJsonObject second = cards.at(1).toObject();
        QCOMPARE(second.value(u"Posizione").toInt(), 2);
        QCOMPARE(second.value(u"Nome carta").toString(), QStringLiteral("Charizard; \"olografica\""));
        // Line breaks inside a field come through JSON unchanged, unlike ODS, where each one
        // starts a new paragraph.
        QCOMPARE(second.value(u"Testo carta").toString(), QStringLiteral("Riga uno\r\nRiga due\nRiga tre\rfine"));
        QCOMPARE(second.value(u"Nome 1° file allegato").toString(), QStringLiteral("certificato.pdf"));
        QCOMPARE(second.value(u"Foto fronte").toString(), QStringLiteral("Base_Foto_A_2.jpg"));
        QCOMPARE(second.value(u"Foto retro").toString(), QString());
        QCOMPARE(cards.at(0).toObject().value(u"In vendita").toString(), QStringLiteral("Sì"));
        // C1 control characters stay in the text as they are.
        QCOMPARE(cards.at(2).toObject().value(u"Numero Pokédex").toString(),
                 QString(QChar(0x81)) + QStringLiteral("nascosto") + QChar(0x9D));
    }

    void odsPackageAndCells()
    {
        const QString path = exportTo(CatalogExport::Format::Ods, QStringLiteral("out.ods"));
        QVERIFY(!path.isEmpty());
        // The first zip entry is "mimetype", stored, with the type itself.
        const QByteArray bytes = readAll(path);
        // Zip local header checks: the signature is at offset 0 and the compression method at
        // offset 8 (0 means stored). The name runs from offset 30, and "mimetype" is 8 bytes. The
        // 46-byte type starting at 38 shows that the header has no extra field.
        QVERIFY(bytes.startsWith("PK\x03\x04"));
        QCOMPARE(bytes.mid(8, 2), QByteArray("\0\0", 2));
        QCOMPARE(bytes.mid(30, 8), QByteArray("mimetype"));
        QCOMPARE(bytes.mid(38, 46), QByteArray("application/vnd.oasis.opendocument.spreadsheet"));
        QVERIFY(!zipEntry(path, "META-INF/manifest.xml").isEmpty());

        QString error;
        const QList<QStringList> rows = odsRows(zipEntry(path, "content.xml"), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Header row plus four cards. rows.at(2) is the second card, and column 1 is its title
        // after the position.
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows.at(0), CardColumns::labels());
        QCOMPARE(rows.at(2).at(1), QStringLiteral("Charizard; \"olografica\""));
        // Every line ending becomes a new paragraph.
        QCOMPARE(rows.at(2).at(15), QStringLiteral("Riga uno\nRiga due\nRiga tre\nfine"));
        // The tab and the runs of two and three blanks come back through odsRows' handling of
        // text:tab and text:s.
        QCOMPARE(rows.at(2).at(18), QStringLiteral("a\tb  c   d"));
        QCOMPARE(rows.at(3).at(5), QStringLiteral("x,y;z <tag> & 'apici'"));
        // C1 characters are allowed in XML 1.0 and kept.
        QCOMPARE(rows.at(3).at(9), QString(QChar(0x81)) + QStringLiteral("nascosto") + QChar(0x9D));
        // cellParagraphs drops U+0001 rather than writing it into the XML.
        QCOMPARE(OdsSink::cellParagraphs(QStringLiteral("a\x01z")), QByteArray("<text:p>az</text:p>"));
    }

    void xlsxPackage()
    {
        const QString path = exportTo(CatalogExport::Format::Xlsx, QStringLiteral("out.xlsx"));
        QVERIFY(!path.isEmpty());
        const QByteArray sheet = zipEntry(path, "xl/worksheets/sheet1.xml");
        QXmlStreamReader reader(sheet);
        int rows = 0;
        QStringList texts;
        while (!reader.atEnd()) {
            reader.readNext();
            // Counts row elements and gathers every text node of the sheet, whatever cell it sits
            // in.
            if (reader.isStartElement() && reader.name() == u"row")
                ++rows;
            if (reader.isCharacters())
                texts.append(reader.text().toString());
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QCOMPARE(rows, 5);
        QVERIFY(texts.contains(QStringLiteral("Charizard; \"olografica\"")));
        QVERIFY(texts.contains(QStringLiteral("=SOMMA(1;2)"))); // as text, never a formula
        QVERIFY(!sheet.contains("<f>"));
        QVERIFY(texts.contains(QStringLiteral("350"))); // the value as a number
    }

    // Both spreadsheet files opened by LibreOffice itself, where installed.
    void spreadsheetsOpenInLibreOffice_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("xlsx") << int(CatalogExport::Format::Xlsx);
        QTest::newRow("ods") << int(CatalogExport::Format::Ods);
    }

    void spreadsheetsOpenInLibreOffice()
    {
        QFETCH(int, format);
        // findExecutable searches the PATH; without LibreOffice there, the test is skipped rather
        // than failed.
        const QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
        if (office.isEmpty())
            QSKIP("LibreOffice not installed: the spreadsheet files are checked structurally only");
        const auto f = CatalogExport::Format(format);
        const QString path = exportTo(f, QStringLiteral("lo.") + CatalogExport::extension(f));
        const QString outDir = m_dir.filePath(QStringLiteral("lo-") + CatalogExport::extension(f));
        QVERIFY(QDir().mkpath(outDir));
        QProcess lo;
        // A profile folder inside the test's temporary folder keeps LibreOffice away from the
        // user's own profile. The conversion writes lo.csv into outDir, with ';' between fields as
        // the checks below expect.
        lo.start(office,
                 {QStringLiteral("-env:UserInstallation=file://") + m_dir.filePath(QStringLiteral("profile")),
                  QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                  QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76"), QStringLiteral("--outdir"), outDir,
                  path});
        // Up to four minutes for LibreOffice to start and convert.
        QVERIFY(lo.waitForFinished(240000));
        const QByteArray csv = readAll(outDir + QStringLiteral("/lo.csv"));
        // A missing or empty CSV fails, with LibreOffice's error output as the message.
        QVERIFY2(!csv.isEmpty(), lo.readAllStandardError().constData());
        const QList<QByteArray> lines = csv.split('\n');
        QVERIFY(lines.first().startsWith("Posizione;Nome carta;Set;Tipo carta (Pokémon / Allenatore / Energia);"));
        // Values arrive as numbers (shown with or without the format's
        // two decimals).
        const QString text = QString::fromUtf8(csv);
        // The converted CSV writes numbers with '.' as the decimal point, so 12,50 from the
        // catalog arrives as 12.5 or 12.50.
        QVERIFY(text.contains(
            QRegularExpression(QStringLiteral("\n1;Pikachu;Set Base;Pokémon;;;1999;12\\.50?;Italiano;"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral(";350(\\.00)?;"))));
        QVERIFY(csv.contains("\"Charizard; \"\"olografica\"\"\""));
        QVERIFY(csv.contains("=SOMMA(1;2)"));
    }

    // export csv -> import into a new catalog -> the very same records.
    void roundTripThroughCsv_data()
    {
        QTest::addColumn<char>("separator");
        QTest::newRow(";") << ';';
        QTest::newRow("tab") << '\t';
        QTest::newRow(",") << ',';
    }

    void roundTripThroughCsv()
    {
        QFETCH(char, separator);
        const QString csv = exportTo(CatalogExport::Format::Csv, QStringLiteral("round.csv"), separator);
        QVERIFY(!csv.isEmpty());
        // One copy per separator, named by its character code: "Copia 59" for ';', "Copia 9" for
        // tab, "Copia 44" for ','.
        const QString copy = QStringLiteral("Copia %1").arg(int(separator));
        CsvImport::Options options;
        // The importer is given the same separator the export used.
        options.separator = QLatin1Char(separator);
        const CsvImport::Result result = CsvImport::run(m_folder, csv, copy, options);
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::Imported));
        QVERIFY(result.catalogCreated);
        QVERIFY(result.problems.isEmpty());
        QVERIFY(result.ignoredColumns.isEmpty());
        const ProgramFolder pf(m_folder);
        // The imported catalog file equals Base.pkm byte for byte, so exporting and then importing
        // loses nothing.
        QCOMPARE(readAll(pf.catalogPath(copy + QStringLiteral(".pkm"))),
                 readAll(pf.catalogPath(QStringLiteral("Base.pkm"))));
        // Removed so the copy does not stay in the shared m_folder for later tests.
        QFile::remove(pf.catalogPath(copy + QStringLiteral(".pkm")));
    }

    // A disk that fills up part-way: no new file, no temporary left, and an
    // older file of the same name untouched.
    void failedWriteLeavesNothing_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("csv") << int(CatalogExport::Format::Csv);
        QTest::newRow("json") << int(CatalogExport::Format::Json);
        QTest::newRow("xlsx") << int(CatalogExport::Format::Xlsx);
        QTest::newRow("ods") << int(CatalogExport::Format::Ods);
    }

    void failedWriteLeavesNothing()
    {
        QFETCH(int, format);
        // A catalog of 400 cards full of text: several hundred kilobytes.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QList<TScheda> cards;
        // 400 cards with every field filled to capacity, with letters varying by position, card
        // and field. Field 0 of card 0 starts "AHOV", since k * 7 gives 0, 7, 14, 21.
        for (int i = 0; i < 400; ++i) {
            TScheda r;
            for (int f = 0; f < TScheda::FieldCount; ++f) {
                QString text;
                for (int k = 0; k < TScheda::capacity(TScheda::Field(f)); ++k)
                    text += QChar(u'A' + (k * 7 + i + f) % 26);
                r.setText(TScheda::Field(f), text);
            }
            cards.append(r);
        }
        QVERIFY(writeCatalog(ProgramFolder(dir.path()).catalogPath(QStringLiteral("Grande.pkm")), cards));
        const QString out = dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));
        QString why;
        // A 64 KiB tmpfs over out, far smaller than the export, so every format runs out of space
        // part-way. The test is skipped where such a mount cannot be made.
        const std::unique_ptr<ScratchMount> disk = ScratchMount::tmpfs(out, 64 * 1024, &why);
        if (!disk)
            QSKIP(qPrintable(why));
        const QString target = out + QStringLiteral("/Grande.x");
        // An older file at the target, which the failed export must leave as it is.
        QVERIFY(writeFile(target, "versione precedente"));

        CatalogExport::Options options;
        options.format = CatalogExport::Format(format);
        const auto result = CatalogExport::run(dir.path(), QStringLiteral("Grande.pkm"), target, options);
        // Reported as WriteFailed, with the system's error text.
        QCOMPARE(int(result.outcome), int(CatalogExport::Result::Outcome::WriteFailed));
        QVERIFY(!result.systemError.isEmpty());
        QCOMPARE(readAll(target), QByteArray("versione precedente"));
        // Only the older file is in the folder, hidden files included, so no temporary file was
        // left on the full disk.
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Grande.x")});
    }

    void failingSourceWritesNothing()
    {
        CatalogExport::Options options;
        options.format = CatalogExport::Format::Csv;
        // A source that fails after one card of the three it announced.
        int given = 0;
        TScheda record;
        const QString target = m_dir.filePath(QStringLiteral("parziale.csv"));
        const auto result = CatalogExport::write(
            target, QStringLiteral("Base"), options,
            [&](TableSink::Card *card) {
                // Each call gets the next position. The first call gives card 1 and returns true;
                // the second returns false, two cards short of the three announced.
                card->position = ++given;
                card->record = &record;
                return given <= 1;
            },
            3);
        // A source that ends early is reported as CatalogUnreadable. Neither the target nor a
        // hidden ".parziale" file exists afterwards.
        QCOMPARE(int(result.outcome), int(CatalogExport::Result::Outcome::CatalogUnreadable));
        QVERIFY(!QFile::exists(target));
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral(".parziale*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // Cancelled from the progress function: no file, no temporary left.
    void cancelLeavesNothing()
    {
        CatalogExport::Options options;
        const QString target = m_dir.filePath(QStringLiteral("annullata.csv"));
        const auto result = CatalogExport::run(m_folder, QStringLiteral("Base.pkm"), target, options,
                                               [](qint64 done, qint64) { return done < 2; });
        QCOMPARE(int(result.outcome), int(CatalogExport::Result::Outcome::Cancelled));
        QVERIFY(!QFile::exists(target));
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral(".annullata*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // A catalog nobody may write (a read-only medium) is exported all the
    // same, and a missing one is said and not created.
    void readOnlyAndMissingCatalogs()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("sola-lettura"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeCatalog(ProgramFolder(folder).catalogPath(QStringLiteral("Base.pkm")), awkwardCards()));
        QString why;
        // A read-only bind mount over the catalog folder. The test is skipped where one cannot be
        // made.
        const std::unique_ptr<ScratchMount> readOnly = ScratchMount::readOnlyBind(folder, &why);
        if (!readOnly)
            QSKIP(qPrintable(why));
        const QString target = dir.filePath(QStringLiteral("fuori.csv"));
        auto result = CatalogExport::run(folder, QStringLiteral("Base.pkm"), target, {});
        QCOMPARE(int(result.outcome), int(CatalogExport::Result::Outcome::Exported));
        QCOMPARE(result.cards, 4);
        // The fourth card's title "=SOMMA(1;2)" holds the separator, so it is quoted.
        QVERIFY(readAll(target).contains("\r\n4;\"=SOMMA(1;2)\";"));

        result = CatalogExport::run(folder, QStringLiteral("Sparito.pkm"), target, {});
        QCOMPARE(int(result.outcome), int(CatalogExport::Result::Outcome::CatalogUnreadable));
        // A missing catalog fails with NotFound, and the export does not create it.
        QCOMPARE(result.catalogFailure, CatalogFile::Failure::NotFound);
        QVERIFY(!QFile::exists(ProgramFolder(folder).catalogPath(QStringLiteral("Sparito.pkm"))));
    }
};

// No widgets are shown here, so no QApplication is needed.
QTEST_GUILESS_MAIN(TestCatalogExport)
#include "tst_catalogexport.moc"
