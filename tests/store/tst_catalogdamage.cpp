/*
 * Runs CatalogDamage::find over a program folder holding two catalogs, after one kind of fault is
 * put into Base.pkm. Only a fragment after the last card and a length above a field's capacity
 * must come back as damage. A missing photo or an unassigned byte must not, and the file's bytes
 * must be the same after find as before. A second test makes a safety copy holding Base.pkm only,
 * then damages both catalogs. It checks that hasSafetyCopy is set for Base.pkm alone.
 */
#include "store/catalogdamage.h"
#include "store/programfolder.h"
#include "store/safetycopies.h"
#include "support/samplefolder.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Kind = CatalogCheck::Problem::Kind;

// The damage the start-up check looks for, and only that: a fragment after
// the last card and lengths above a field's capacity; whether a safety copy
// holds the damaged catalog.
class TestCatalogDamage final : public QObject
{
    Q_OBJECT

private slots:
    void findsTheDamageOnly_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QList<int>>("kinds");
        // The rows with no kinds expect find to return no damaged catalog at all.
        QTest::newRow("sound") << QStringLiteral("none") << QList<int>{};
        QTest::newRow("fragment") << QStringLiteral("fragment") << QList<int>{int(Kind::TrailingFragment)};
        QTest::newRow("length above capacity")
            << QStringLiteral("length") << QList<int>{int(Kind::LengthOverCapacity)};
        // Not damage of the file: left to velmira-cli check.
        QTest::newRow("photo missing") << QStringLiteral("photo") << QList<int>{};
        QTest::newRow("unassigned byte") << QStringLiteral("byte") << QList<int>{};
    }

    void findsTheDamageOnly()
    {
        QFETCH(QString, fault);
        QFETCH(QList<int>, kinds);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const ProgramFolder folder(dir.path());
        const QString base = folder.catalogPath(QStringLiteral("Base.pkm"));
        // Base.pkm gets two cards, Mew and Onix, and Altro.pkm is written with no cards, so each
        // row damages Base.pkm only.
        QVERIFY(TestFiles::writeRecords(base, {SampleFolder::card({{TScheda::Titolo, QStringLiteral("Mew")}}),
                                               SampleFolder::card({{TScheda::Titolo, QStringLiteral("Onix")}})}));
        QVERIFY(TestFiles::writeRecords(folder.catalogPath(QStringLiteral("Altro.pkm")), {}));
        // The photo fault writes photos for one card instead of two.
        QVERIFY(SampleFolder::writePhotos(dir.path(), QStringLiteral("Base"), fault == u"photo" ? 1 : 2));
        QFile file(base);
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (fault == u"fragment") {
            QVERIFY(file.seek(file.size()));
            QCOMPARE(file.write(QByteArray(40, 'x')), 40);
        } else if (fault == u"length") {
            // RecordSize plus Anno's offset is the length byte of the second card's Anno field.
            // Setting it to 9 is expected to give LengthOverCapacity.
            QVERIFY(file.seek(TScheda::RecordSize + TScheda::offset(TScheda::Anno)));
            QCOMPARE(file.write(QByteArray(1, char(9))), 1);
        } else if (fault == u"byte") {
            // Titolo's offset plus one is the first character after the first card's length byte.
            // 0x81 there is left for the full check and ignored by find.
            QVERIFY(file.seek(TScheda::offset(TScheda::Titolo) + 1));
            QCOMPARE(file.write(QByteArray(1, char(0x81))), 1);
        }
        file.close();
        const QByteArray before = TestFiles::contents(base);

        const CatalogDamage::Result result = CatalogDamage::find(dir.path());
        QVERIFY(!result.cancelled);
        // find must only read: Base.pkm is compared byte for byte with its state before the call.
        QCOMPARE(TestFiles::contents(base), before);
        if (kinds.isEmpty()) {
            QVERIFY(result.damaged.isEmpty());
            return;
        }
        QCOMPARE(result.damaged.size(), 1);
        const CatalogDamage::Damaged &d = result.damaged.first();
        QCOMPARE(d.catalogFileName, QStringLiteral("Base.pkm"));
        QList<int> found;
        for (const CatalogCheck::Problem &p : d.problems)
            found.append(int(p.kind));
        QCOMPARE(found, kinds);
        // No safety copy is made in this test, so none can hold the damaged catalog.
        QVERIFY(!d.hasSafetyCopy);
    }

    void saysWhetherACopyHoldsIt()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const ProgramFolder folder(dir.path());
        for (const QString &name : {QStringLiteral("Base.pkm"), QStringLiteral("Altro.pkm")})
            QVERIFY(TestFiles::writeRecords(folder.catalogPath(name), {SampleFolder::card({})}));
        // Altro.pkm is removed before the copy, so the copy holds Base.pkm only.
        QVERIFY(QFile::remove(folder.catalogPath(QStringLiteral("Altro.pkm"))));
        SafetyCopies::Options force;
        force.force = true;
        // With force set, the copy is expected to be Made for the fixed time given.
        QCOMPARE(SafetyCopies(dir.path()).make(QDateTime(QDate(2026, 3, 14), QTime(9, 0)), force).outcome,
                 SafetyCopies::Result::Outcome::Made);
        // Both damaged after the copy; only Base is in it.
        QVERIFY(TestFiles::writeRecords(folder.catalogPath(QStringLiteral("Altro.pkm")), {SampleFolder::card({})}));
        for (const QString &name : {QStringLiteral("Base.pkm"), QStringLiteral("Altro.pkm")}) {
            QFile file(folder.catalogPath(name));
            QVERIFY(file.open(QIODevice::Append));
            // One byte appended past the last card is enough to make each catalog a trailing
            // fragment.
            QCOMPARE(file.write("x"), 1);
        }
        const CatalogDamage::Result result = CatalogDamage::find(dir.path());
        QCOMPARE(result.damaged.size(), 2);
        // Altro.pkm is expected before Base.pkm in the result.
        QCOMPARE(result.damaged.at(0).catalogFileName, QStringLiteral("Altro.pkm"));
        QVERIFY(!result.damaged.at(0).hasSafetyCopy);
        QCOMPARE(result.damaged.at(1).catalogFileName, QStringLiteral("Base.pkm"));
        // Only Base.pkm was in the copy, so it alone has hasSafetyCopy set.
        QVERIFY(result.damaged.at(1).hasSafetyCopy);
    }
};

QTEST_MAIN(TestCatalogDamage)
#include "tst_catalogdamage.moc"
