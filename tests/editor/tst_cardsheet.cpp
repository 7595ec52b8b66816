/*
 * Checks CardSheet, the editable form of a card, against the TScheda record it is saved to and
 * read from. Text goes in through setText and the sale flag through the optional forSale.
 * toRecord, fromRecord and toBytes carry both to the stored layout, whose field positions
 * TScheda::offset gives. check() is tested one field at a time on a complete sheet from
 * SheetFixture, then for which problem it reports first. The last test covers the control names,
 * captions and titles that CardFields ties to each field.
 */
#include "store/cardfields.h"
#include "editor/cardsheet.h"
#include "support/sheetfixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestCardSheet final : public QObject
{
    Q_OBJECT

private slots:
    void recordRoundTrip();
    void forSaleFromRecord_data();
    void forSaleFromRecord();
    void storedBytes();
    void check_data();
    void check();
    void orderAndNames();
};

// Sets every text field to its index padded with blanks, e.g. "  v3 ", and expects "v3" back after
// toRecord and fromRecord, so blanks at both ends are trimmed on the way.
void TestCardSheet::recordRoundTrip()
{
    CardSheet sheet;
    for (int i = 0; i < TScheda::FieldCount; ++i) {
        // InVendita is skipped because the sale flag travels through forSale, not through setText.
        if (i != TScheda::InVendita)
            sheet.setText(TScheda::Field(i), u"  v%1 "_s.arg(i));
    }
    sheet.forSale = true;

    const CardSheet back = CardSheet::fromRecord(sheet.toRecord());
    for (int i = 0; i < TScheda::FieldCount; ++i) {
        if (i != TScheda::InVendita)
            QCOMPARE(back.text(TScheda::Field(i)), u"v%1"_s.arg(i));
    }
    QCOMPARE(back.forSale, std::optional<bool>(true));
}

void TestCardSheet::forSaleFromRecord_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<std::optional<bool>>("forSale");

    // Only the exact stored words "Sì" and "No" give a known flag; another spelling, another case
    // or empty text leaves forSale without a value.
    QTest::newRow("Sì") << u"Sì"_s << std::optional<bool>(true);
    QTest::newRow("No") << u"No"_s << std::optional<bool>(false);
    QTest::newRow("empty") << QString() << std::optional<bool>();
    QTest::newRow("Si without accent") << u"Si"_s << std::optional<bool>();
    QTest::newRow("no in lower case") << u"no"_s << std::optional<bool>();
    QTest::newRow("X") << u"X"_s << std::optional<bool>();
}

void TestCardSheet::forSaleFromRecord()
{
    QFETCH(QString, stored);
    QFETCH(std::optional<bool>, forSale);
    TScheda record;
    record.setText(TScheda::InVendita, stored);
    QCOMPARE(CardSheet::fromRecord(record).forSale, forSale);
}

void TestCardSheet::storedBytes()
{
    // Reads the written bytes at the field offsets: each text is preceded by a count byte equal to
    // its length, 4 for "Così" and 2 for the flag.
    CardSheet sheet = SheetFixture::complete(u"Dragone"_s);
    sheet.setText(TScheda::Rarita, u"Così"_s);
    sheet.forSale = true;
    const QByteArray bytes = sheet.toRecord().toBytes();

    const int rarita = TScheda::offset(TScheda::Rarita);
    QCOMPARE(bytes.mid(rarita, 5),
             QByteArray("\x04"
                        "Cos\xEC"));
    const int flag = TScheda::offset(TScheda::InVendita);
    QCOMPARE(bytes.mid(flag, 3), QByteArray("\x02\x53\xEC"));

    // false and no value give the same stored bytes, so a flag saved while unknown reads back as
    // false.
    sheet.forSale = false;
    QCOMPARE(sheet.toRecord().toBytes().mid(flag, 3), QByteArray("\x02No"));
    // A flag of unknown meaning is written as "No".
    sheet.forSale.reset();
    QCOMPARE(sheet.toRecord().toBytes().mid(flag, 3), QByteArray("\x02No"));
}

void TestCardSheet::check_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<CardSheet::Check::Outcome>("outcome");
    // blamed is the field the check must name; check() compares it only when the outcome is not
    // Ok, so on Ok rows its value is never looked at.
    QTest::addColumn<int>("blamed");

    using O = CardSheet::Check::Outcome;
    QTest::newRow("complete") << int(TScheda::Note) << u"ok"_s << O::Ok << int(TScheda::Titolo);
    QTest::newRow("no name") << int(TScheda::Titolo) << QString() << O::Missing << int(TScheda::Titolo);
    QTest::newRow("name of blanks") << int(TScheda::Titolo) << u" \t "_s << O::Missing << int(TScheda::Titolo);
    QTest::newRow("no set") << int(TScheda::Tipologia) << QString() << O::Missing << int(TScheda::Tipologia);
    QTest::newRow("no type") << int(TScheda::Editore) << QString() << O::Missing << int(TScheda::Editore);
    QTest::newRow("no number") << int(TScheda::Serie) << QString() << O::Missing << int(TScheda::Serie);
    QTest::newRow("no year") << int(TScheda::Anno) << QString() << O::Missing << int(TScheda::Anno);
    // Characters outside the stored encoding give NotEncodable on the field that holds them, while
    // the euro sign passes.
    QTest::newRow("Japanese name") << int(TScheda::Titolo) << u"リザードン"_s << O::NotEncodable
                                   << int(TScheda::Titolo);
    QTest::newRow("Greek in notes") << int(TScheda::Note) << u"αβγ"_s << O::NotEncodable << int(TScheda::Note);
    QTest::newRow("emoji in a description")
        << int(TScheda::Desc02) << u"ok 🙂"_s << O::NotEncodable << int(TScheda::Desc02);
    QTest::newRow("euro sign is fine") << int(TScheda::Note) << u"€ 5"_s << O::Ok << int(TScheda::Titolo);
    // Anno with "1999ア" is still Ok: the character after the fourth one is not checked, unlike the
    // same kind of character in the name.
    QTest::newRow("beyond the capacity") << int(TScheda::Anno) << u"1999ア"_s << O::Ok << int(TScheda::Titolo);
}

void TestCardSheet::check()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(CardSheet::Check::Outcome, outcome);
    QFETCH(int, blamed);

    // Each row changes one field of a sheet that otherwise passes, so the outcome comes from that
    // field alone.
    CardSheet sheet = SheetFixture::complete(u"Dragone"_s);
    sheet.setText(TScheda::Field(field), text);
    const CardSheet::Check result = sheet.check();
    QCOMPARE(result.outcome, outcome);
    if (outcome != CardSheet::Check::Outcome::Ok)
        QCOMPARE(int(result.field), blamed);
}

void TestCardSheet::orderAndNames()
{
    CardSheet sheet;
    sheet.setText(TScheda::Note, u"ア"_s);
    // The first missing required field is reported, before any encoding problem,
    // and name and set both missing blames the name.
    QCOMPARE(sheet.check().outcome, CardSheet::Check::Outcome::Missing);
    QCOMPARE(sheet.check().field, TScheda::Titolo);

    // Mittente's caption differs from its control name, so the caption is not derived from the
    // name.
    QCOMPARE(CardFields::controlName(TScheda::Mittente), u"txtMittente"_s);
    QCOMPARE(CardFields::caption(TScheda::Mittente), u"Evolve da:"_s);
    QCOMPARE(CardFields::title(TScheda::Valore), u"Valore di mercato"_s);
    QCOMPARE(CardFields::title(TScheda::Desc02), u"Descrizione 2° file allegato"_s);
}

QTEST_GUILESS_MAIN(TestCardSheet)
#include "tst_cardsheet.moc"
