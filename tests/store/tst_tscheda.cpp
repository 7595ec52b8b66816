/*
 * Checks TScheda's fixed 3376-byte record, in which each field is a length byte followed by room
 * for its capacity in bytes. The tests build records with setText or setForSale, or read one with
 * fromBytes, and compare toBytes, text or raw. Covered are each field's offset and capacity, one
 * byte per accented character, trimming and cutting of input, zeroing of bytes left after a text,
 * clamping of a length byte that claims too much, reporting of characters the encoding lacks, and
 * the rule behind isForSale. No application object is needed, hence QTEST_APPLESS_MAIN.
 */
#include "store/tscheda.h"

#include <QTest>

// The record layout is shared with every catalog file ever written: each
// field's offset, its length byte and its Windows-1252 bytes are checked
// against a record built by hand, byte by byte.
class TestTScheda : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void yearExample();
    void forSaleBytes_data();
    void forSaleBytes();
    void accentedLetterIsOneByte();
    void trimmingAndCutting_data();
    void trimmingAndCutting();
    void unusedBytesAreZeroed();
    void oversizedLengthByteReadsAsCapacity();
    void unrepresentableTextIsReported();
    void forSaleRule_data();
    void forSaleRule();
};

void TestTScheda::layout_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("capacity");

    // Offset is where the length byte sits; each field starts one byte after the previous text
    // ends, e.g. 0 + 120 + 1 = 121 for Tipologia, and 3125 + 250 + 1 = 3376 is the record size.
    const struct
    {
        TScheda::Field f;
        int offset;
        int cap;
    } rows[] = {
        {TScheda::Titolo, 0, 120},        {TScheda::Tipologia, 121, 50},     {TScheda::Editore, 172, 50},
        {TScheda::Serie, 223, 50},        {TScheda::Descrizione, 274, 250},  {TScheda::Anno, 525, 4},
        {TScheda::Valore, 530, 12},       {TScheda::Dimensioni, 543, 50},    {TScheda::Carta, 594, 120},
        {TScheda::Rarita, 715, 50},       {TScheda::Mittente, 766, 50},      {TScheda::IndirizzoMit, 817, 120},
        {TScheda::Destinatario, 938, 50}, {TScheda::IndirizzoDes, 989, 120}, {TScheda::Testo, 1110, 250},
        {TScheda::Data, 1361, 50},        {TScheda::Francobollo, 1412, 50},  {TScheda::Timbro, 1463, 50},
        {TScheda::Stato, 1514, 50},       {TScheda::Luogo, 1565, 50},        {TScheda::Note, 1616, 250},
        {TScheda::InVendita, 1867, 2},    {TScheda::File01, 1870, 250},      {TScheda::File02, 2121, 250},
        {TScheda::File03, 2372, 250},     {TScheda::Desc01, 2623, 250},      {TScheda::Desc02, 2874, 250},
        {TScheda::Desc03, 3125, 250},
    };
    for (const auto &r : rows)
        QTest::newRow(qPrintable(TScheda::fieldName(r.f))) << int(r.f) << r.offset << r.cap;
}

void TestTScheda::layout()
{
    QFETCH(int, field);
    QFETCH(int, offset);
    QFETCH(int, capacity);
    const auto f = TScheda::Field(field);

    // A text as long as the field, made of a letter that identifies it.
    const QChar letter(char16_t(u'A' + field % 26));
    TScheda record;
    record.setText(f, QString(capacity, letter));
    const QByteArray bytes = record.toBytes();

    QCOMPARE(bytes.size(), 3376);
    // The text fills the field, so its length byte equals the capacity.
    QCOMPARE(int(static_cast<unsigned char>(bytes.at(offset))), capacity);
    QCOMPARE(bytes.mid(offset + 1, capacity), QByteArray(capacity, char(letter.unicode())));
    // Nothing else in the record was touched.
    QCOMPARE(bytes.count(char(letter.unicode())), capacity);
    QCOMPARE(record.text(f), QString(capacity, letter));
}

void TestTScheda::yearExample()
{
    TScheda record;
    record.setText(TScheda::Anno, QStringLiteral("1999"));
    // Length byte 4, then the four digits in bytes 526 to 529.
    QCOMPARE(record.toBytes().mid(525, 5),
             QByteArray("\x04"
                        "1999"));

    record.setText(TScheda::Anno, QString());
    // Clearing the text writes length 0.
    QCOMPARE(record.toBytes().at(525), '\0');
}

void TestTScheda::forSaleBytes_data()
{
    QTest::addColumn<bool>("forSale");
    QTest::addColumn<QByteArray>("bytes");
    // Both answers occupy the same three bytes: length 2, then the word's two single-byte
    // characters.
    QTest::newRow("Sì") << true << QByteArray("\x02\x53\xEC", 3);
    QTest::newRow("No") << false << QByteArray("\x02\x4E\x6F", 3);
}

void TestTScheda::forSaleBytes()
{
    QFETCH(bool, forSale);
    QFETCH(QByteArray, bytes);
    TScheda record;
    record.setForSale(forSale);
    QCOMPARE(record.toBytes().mid(1867, 3), bytes);
    QCOMPARE(record.isForSale(), forSale);
}

void TestTScheda::accentedLetterIsOneByte()
{
    TScheda record;
    record.setText(TScheda::Rarita, QStringLiteral("Rarità olografica è più €"));
    const QByteArray bytes = record.toBytes();
    const int at = TScheda::offset(TScheda::Rarita);
    // 25 characters give length byte 25: each accented letter and the final sign take one byte, so
    // the last one sits at at + 25.
    QCOMPARE(int(static_cast<unsigned char>(bytes.at(at))), 25);
    QCOMPARE(bytes.mid(at + 1, 6), QByteArray("Rarit\xE0"));
    QCOMPARE(bytes.at(at + 25), '\x80'); // the euro sign
    QCOMPARE(TScheda::fromBytes(bytes.constData()).text(TScheda::Rarita), QStringLiteral("Rarità olografica è più €"));

    TScheda ii;
    ii.setText(TScheda::Titolo, QStringLiteral("ì"));
    QCOMPARE(ii.toBytes().left(2), QByteArray("\x01\xEC"));
}

void TestTScheda::trimmingAndCutting_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("stored");
    // Blanks and control characters go only at the ends; inner blanks stay, text over 120
    // characters is cut to 120, and blanks alone leave an empty field.
    QTest::newRow("blanks around") << QStringLiteral("  Pikachu \t") << QStringLiteral("Pikachu");
    QTest::newRow("control characters") << QStringLiteral("\r\nMew\x01") << QStringLiteral("Mew");
    QTest::newRow("inner blanks kept") << QStringLiteral(" Base  Set ") << QStringLiteral("Base  Set");
    QTest::newRow("130 characters") << QString(130, u'x') << QString(120, u'x');
    QTest::newRow("blanks only") << QStringLiteral("   ") << QString();
}

void TestTScheda::trimmingAndCutting()
{
    QFETCH(QString, input);
    QFETCH(QString, stored);
    TScheda record;
    // setText reports success for all of these: trimming and cutting are not failures.
    QVERIFY(record.setText(TScheda::Titolo, input));
    QCOMPARE(record.text(TScheda::Titolo), stored);
    // raw()[0] is Titolo's length byte, which must match the stored text.
    QCOMPARE(int(record.raw()[0]), int(stored.size()));
}

void TestTScheda::unusedBytesAreZeroed()
{
    // A record read from disk may carry old bytes after a field's text; what
    // we write never does.
    QByteArray dirty(3376, 'Z');
    // Length byte 3, so only the first three bytes of the old Z's are text.
    dirty[0] = 3;
    TScheda record = TScheda::fromBytes(dirty.constData());
    QCOMPARE(record.text(TScheda::Titolo), QStringLiteral("ZZZ"));
    const QByteArray written = record.toBytes();
    QCOMPARE(written.mid(1, 3), QByteArray("ZZZ"));
    // The 117 bytes after the text, 120 − 3, are written as zero even though they held Z when
    // read.
    QCOMPARE(written.mid(4, 117), QByteArray(117, '\0'));

    record.setText(TScheda::Titolo, QStringLiteral("A"));
    // 1 length byte + 1 letter + 119 zeros = the 121 bytes of Titolo.
    QCOMPARE(record.toBytes().mid(0, 121),
             QByteArray("\x01"
                        "A")
                 + QByteArray(119, '\0'));
}

void TestTScheda::oversizedLengthByteReadsAsCapacity()
{
    QByteArray bytes(3376, 'Q');
    const int at = TScheda::offset(TScheda::Anno);
    bytes[at] = char(200); // says 200, the field holds 4
    const TScheda record = TScheda::fromBytes(bytes.constData());
    // The read is clamped to the field's 4 bytes, and writing puts 4 back as the length byte.
    QCOMPARE(record.text(TScheda::Anno), QStringLiteral("QQQQ"));
    QCOMPARE(int(static_cast<unsigned char>(record.toBytes().at(at))), 4);
}

void TestTScheda::unrepresentableTextIsReported()
{
    TScheda record;
    // setText returns false when any character has no single byte in the encoding; the Japanese
    // text is refused.
    QVERIFY(!record.setText(TScheda::Titolo, QStringLiteral("ピカチュウ")));
    QVERIFY(!record.setText(TScheda::Titolo, QStringLiteral("emoji 😀")));
    // The text is still stored, with the emoji turned into '?' and the rest kept.
    QCOMPARE(record.text(TScheda::Titolo), QStringLiteral("emoji ?"));
    // Typographic signs that the encoding does have are accepted.
    QVERIFY(record.setText(TScheda::Titolo, QStringLiteral("Œuvre – “citazione” ™")));
}

void TestTScheda::forSaleRule_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("forSale");
    // Only the exact word No means not for sale: empty, lower-case and unaccented values all count
    // as for sale.
    QTest::newRow("Sì") << QStringLiteral("Sì") << true;
    QTest::newRow("No") << QStringLiteral("No") << false;
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("no (lower case)") << QStringLiteral("no") << true;
    QTest::newRow("foreign") << QStringLiteral("Si") << true;
}

void TestTScheda::forSaleRule()
{
    QFETCH(QString, value);
    QFETCH(bool, forSale);
    TScheda record;
    record.setText(TScheda::InVendita, value);
    QCOMPARE(record.isForSale(), forSale);
}

QTEST_APPLESS_MAIN(TestTScheda)
#include "tst_tscheda.moc"
