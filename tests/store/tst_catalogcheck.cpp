/*
 * Runs CatalogCheck::run on a sound sample folder after one kind of damage at a time, and once
 * after several at once. Each case checks the kind, position, field, detail and file name
 * reported. A snapshot of the folder taken before each run must match one taken after it, so
 * looking changes nothing and creates nothing, not even a missing catalog. The damage is written
 * straight into the file or folder, without going through the catalog's own operations.
 */
#include "store/catalogcheck.h"
#include "store/catalogfile.h"
#include "support/samplefolder.h"

#include <QTemporaryDir>
#include <QTest>

using namespace SampleFolder;

using Kind = CatalogCheck::Problem::Kind;

// A catalog looked over: each kind of damage found with its place, nothing
// changed or created by looking.
class TestCatalogCheck final : public QObject
{
    Q_OBJECT

private:
    // Positions count from 1, so record p starts at (p - 1) * RecordSize. For example, offset 0 of
    // position 2 lies at RecordSize.
    static void patchRecord(const QString &path, qint64 position, int offset, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek((position - 1) * TScheda::RecordSize + offset));
        QCOMPARE(f.write(bytes), bytes.size());
    }

private slots:
    void cleanCatalog()
    {
        QTemporaryDir dir;
        QVERIFY(writeSoundCatalog(dir.path()));
        // The sample folder holds three cards, so position 4 is the first one past the end.
        const auto report = CatalogCheck::run(dir.path(), QStringLiteral("Base.pkm"));
        QVERIFY(report.problems.isEmpty());
        QVERIFY(report.clean());
        QCOMPARE(report.cards, 3);
    }

    // Each kind of damage, alone, is found with its place.
    void damageIsFound_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<int>("field");
        QTest::addColumn<qint64>("detail");
        QTest::addColumn<QString>("fileName");
        // One hundred stray bytes after the three cards are reported at position 4, with the byte
        // count 100 as detail and no field (-1).
        QTest::newRow("fragment") << "fragment" << int(Kind::TrailingFragment) << 4ll << -1 << 100ll << QString();
        // The byte at a field's offset is read as its length, so 200 written there is expected
        // back as the detail.
        QTest::newRow("length") << "length" << int(Kind::LengthOverCapacity) << 2ll << int(TScheda::Titolo) << 200ll
                                << QString();
        // The bytes are a length of 3 followed by three characters, the middle one 0x8D. The check
        // reports the field and the byte's value as detail.
        QTest::newRow("unassigned") << "unassigned" << int(Kind::UnassignedByte) << 3ll << int(TScheda::Note) << 0x8Dll
                                    << QString();
        // Photo names join the catalog name, A for front or B for back, and the position.
        QTest::newRow("missing front") << "front" << int(Kind::MissingPhoto) << 1ll << -1 << 0ll << "Base_Foto_A_1.jpg";
        QTest::newRow("missing back") << "back" << int(Kind::MissingPhoto) << 3ll << -1 << 0ll << "Base_Foto_B_3.jpg";
        // Position 7 holds no card, so a front photo for it is an orphan. Only that one is
        // expected, not the two files written beside it.
        QTest::newRow("orphan") << "orphan" << int(Kind::OrphanPhoto) << 7ll << -1 << 0ll << "Base_Foto_A_7.jpg";
        QTest::newRow("attachment") << "attachment" << int(Kind::MissingAttachment) << 2ll << int(TScheda::File01)
                                    << 0ll << "doc.pdf";
        // A name leading out of the attachment folder is expected back as a missing attachment in
        // File02.
        QTest::newRow("attachment outside")
            << "outside" << int(Kind::MissingAttachment) << 1ll << int(TScheda::File02) << 0ll << "../unins000.dll";
    }

    void damageIsFound()
    {
        QFETCH(QString, damage);
        QFETCH(int, kind);
        QFETCH(qint64, position);
        QFETCH(int, field);
        QFETCH(qint64, detail);
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        QVERIFY(writeSoundCatalog(dir.path()));
        const ProgramFolder pf(dir.path());
        const QString path = pf.catalogPath(QStringLiteral("Base.pkm"));
        if (damage == u"fragment") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::Append));
            f.write(QByteArray(100, 'x'));
        } else if (damage == u"length") {
            patchRecord(path, 2, TScheda::offset(TScheda::Titolo), QByteArray(1, char(200)));
        } else if (damage == u"unassigned") {
            patchRecord(path, 3, TScheda::offset(TScheda::Note),
                        QByteArray("\x03"
                                   "a\x8D"
                                   "b",
                                   4));
        } else if (damage == u"front") {
            QVERIFY(QFile::remove(pf.frontPhotoPath(QStringLiteral("Base"), QStringLiteral("1"))));
        } else if (damage == u"back") {
            QVERIFY(QFile::remove(pf.backPhotoPath(QStringLiteral("Base"), QStringLiteral("3"))));
        } else if (damage == u"orphan") {
            QVERIFY(writeFile(pf.frontPhotoPath(QStringLiteral("Base"), QStringLiteral("7")), "x"));
            // Not positions of this catalog: leading zero, another catalog.
            QVERIFY(writeFile(pf.frontPhotoPath(QStringLiteral("Base"), QStringLiteral("08")), "x"));
            QVERIFY(writeFile(pf.frontPhotoPath(QStringLiteral("Base2"), QStringLiteral("9")), "x"));
        } else if (damage == u"attachment") {
            QVERIFY(QFile::remove(pf.attachmentPath(QStringLiteral("doc.pdf"))));
        } else if (damage == u"outside") {
            // Card 1 is read whole, given the new File02 name and written back over itself at
            // offset 0, so no other field changes.
            TScheda r;
            QVERIFY(Catalog::readAt(path, 1, &r));
            r.setText(TScheda::File02, QStringLiteral("../unins000.dll"));
            patchRecord(path, 1, 0, r.toBytes());
        }
        // Taken after the damage is made, so only changes made by run itself would show.
        const auto before = snapshot(dir.path());
        const auto report = CatalogCheck::run(dir.path(), QStringLiteral("Base.pkm"));
        QCOMPARE(report.problems.size(), 1);
        const CatalogCheck::Problem &found = report.problems.first();
        QCOMPARE(int(found.kind), kind);
        QCOMPARE(found.position, position);
        QCOMPARE(found.field, field);
        QCOMPARE(found.detail, detail);
        QCOMPARE(found.fileName, fileName);
        // Every row except the back photo expects front to be set.
        QCOMPARE(found.front, damage != u"back");
        QVERIFY(!report.clean());
        // Nothing was changed or created by looking.
        QVERIFY2(snapshot(dir.path()) == before, qPrintable(FolderSnapshot::describeChanges(before, snapshot(dir.path()))));
    }

    // A catalog that is badly damaged: every problem listed, nothing fixed.
    void corruptedCatalog()
    {
        QTemporaryDir dir;
        QVERIFY(writeSoundCatalog(dir.path()));
        const QString path = ProgramFolder(dir.path()).catalogPath(QStringLiteral("Base.pkm"));
        // Three faults: card 1's Anno gets length 9, card 2's Titolo gets length 2 with two bytes
        // 0x81 and 0x90, and five stray bytes follow the last card.
        patchRecord(path, 1, TScheda::offset(TScheda::Anno), QByteArray(1, char(9)));
        patchRecord(path, 2, TScheda::offset(TScheda::Titolo), QByteArray("\x02\x81\x90", 3));
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        f.write(QByteArray(5, 'x'));
        f.close();
        const auto report = CatalogCheck::run(dir.path(), QStringLiteral("Base.pkm"));
        QList<int> kinds;
        for (const auto &p : report.problems)
            kinds.append(int(p.kind));
        // The fragment is expected first although it lies at the end of the file, and card 2's two
        // bad bytes give a single UnassignedByte problem.
        QCOMPARE(kinds,
                 (QList<int>{int(Kind::TrailingFragment), int(Kind::LengthOverCapacity), int(Kind::UnassignedByte)}));
    }

    void missingCatalogIsNotCreated()
    {
        QTemporaryDir dir;
        QVERIFY(writeSoundCatalog(dir.path()));
        const auto before = snapshot(dir.path());
        // The catalog named does not exist. It must be reported as Unreadable with NotFound and a
        // system message, and the snapshot below proves it was not created.
        const auto report = CatalogCheck::run(dir.path(), QStringLiteral("Sparito.pkm"));
        QCOMPARE(report.problems.size(), 1);
        QCOMPARE(int(report.problems.first().kind), int(Kind::Unreadable));
        QCOMPARE(report.problems.first().failure, CatalogFile::Failure::NotFound);
        QVERIFY(!report.problems.first().systemError.isEmpty());
        QVERIFY2(snapshot(dir.path()) == before, qPrintable(FolderSnapshot::describeChanges(before, snapshot(dir.path()))));
    }
};

QTEST_GUILESS_MAIN(TestCatalogCheck)
#include "tst_catalogcheck.moc"
