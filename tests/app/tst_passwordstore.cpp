/*
 * Tests PasswordStore on INI text written straight into a temporary file. read must find Valore in
 * [Accesso] whatever the line ends, byte order mark, quotes, blanks or letter case, and must
 * return empty when the key or section is missing. write must change only that value's bytes,
 * adding the key or the section when it is missing, and must never create the file. A file above
 * MaxFileSize reads as empty and is not rewritten, and the shipped store must unscramble to the
 * first-access password.
 */
#include "app/crypt.h"
#include "app/passwordstore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The password store: an INI file read with an empty default and written by
// replacing one key, whatever else the file holds.
class TestPasswordStore : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void read_data();
    void read();
    void missingFileReadsEmpty();
    void valueIsCutAt2047Characters();
    void write_data();
    void write();
    void writeNeverCreatesTheStore();
    void oversizeStoreIsUnreadable_data();
    void oversizeStoreIsUnreadable();
    void oversizeStoreIsNotRewritten();
    void shippedStoreHoldsTheFirstAccessPassword();

private:
    QString storePath() const { return m_dir.filePath(QStringLiteral("unins000.dll")); }
    void putStore(const QByteArray &content) const;
    QByteArray storeContent() const;

    QTemporaryDir m_dir;
};

// A store edited on Windows: comments, other sections, CR LF, blanks around
// "=" and names in another case.
static const QByteArray foreignStore = "; Impostazioni\r\n"
                                       "[Generale]\r\n"
                                       "Valore=non questo\r\n"
                                       "Lingua = it\r\n"
                                       "\r\n"
                                       "[accesso]\r\n"
                                       "  VALORE  =  76635E65C6943D30B5B9C3FA84CD  \r\n"
                                       "Tentativi=3\r\n"
                                       "\r\n"
                                       "[Fine]\r\n"
                                       "X=Y\r\n";

void TestPasswordStore::init()
{
    QVERIFY(m_dir.isValid());
    QFile::remove(storePath());
}

void TestPasswordStore::putStore(const QByteArray &content) const
{
    QFile file(storePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The QFile closes when the function ends, so the content is on disk before the caller reads
    // it.
    file.write(content);
}

QByteArray TestPasswordStore::storeContent() const
{
    QFile file(storePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestPasswordStore::read_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("value");
    const QString hex = QStringLiteral("76635E65C6943D30B5B9C3FA84CD");
    // The two trailing blanks after the value are not part of it.
    QTest::newRow("foreign Windows file") << foreignStore << hex;
    QTest::newRow("LF line ends") << QByteArray("[Accesso]\nValore=ABCD\n") << QStringLiteral("ABCD");
    QTest::newRow("no final line end") << QByteArray("[Accesso]\r\nValore=ABCD") << QStringLiteral("ABCD");
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[Accesso]\r\nValore=ABCD\r\n")
                                     << QStringLiteral("ABCD");
    // Surrounding double quotes are removed.
    QTest::newRow("quoted value") << QByteArray("[Accesso]\r\nValore=\"ABCD\"\r\n") << QStringLiteral("ABCD");
    // Blanks inside the section brackets and tabs around '=' are ignored.
    QTest::newRow("tabs around =") << QByteArray("[ Accesso ]\r\n\tValore\t=\tABCD\r\n") << QStringLiteral("ABCD");
    QTest::newRow("empty value") << QByteArray("[Accesso]\r\nValore=\r\n") << QString();
    QTest::newRow("key only in another section")
        << QByteArray("[Altro]\r\nValore=ABCD\r\n[Accesso]\r\nX=1\r\n") << QString();
    QTest::newRow("section missing") << QByteArray("[Generale]\r\nLingua=it\r\n") << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
    // With a duplicate key, the first one wins.
    QTest::newRow("first of two keys") << QByteArray("[Accesso]\r\nValore=AA\r\nValore=BB\r\n") << QStringLiteral("AA");
}

void TestPasswordStore::read()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, value);
    putStore(content);
    QCOMPARE(PasswordStore(storePath()).read(), value);
}

void TestPasswordStore::missingFileReadsEmpty()
{
    const PasswordStore store(storePath());
    // A missing file reads the same as an empty value; exists() is the only way to tell the two
    // apart.
    QVERIFY(!store.exists());
    QCOMPARE(store.read(), QString());
}

void TestPasswordStore::valueIsCutAt2047Characters()
{
    const QByteArray value(3000, 'A');
    putStore("[Accesso]\r\nValore=" + value + "\r\n");
    // 3000 'A's are read back as the first 2047.
    QCOMPARE(PasswordStore(storePath()).read(), QString(2047, u'A'));
}

void TestPasswordStore::write_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QByteArray foreignAfter = foreignStore;
    // The text replaced includes the two trailing blanks, so write keeps "  VALORE  =  " as it was
    // but drops the blanks after the old value; the comment, the other sections and CR LF stay as
    // they were.
    foreignAfter.replace("76635E65C6943D30B5B9C3FA84CD  ", "0123");
    QTest::newRow("foreign Windows file") << foreignStore << foreignAfter;
    // An LF file keeps LF line ends.
    QTest::newRow("LF file") << QByteArray("[Accesso]\nValore=ABCD\n") << QByteArray("[Accesso]\nValore=0123\n");
    QTest::newRow("key missing in its section") << QByteArray("[Accesso]\r\nX=1\r\n\r\n[Fine]\r\n")
                                                << QByteArray("[Accesso]\r\nX=1\r\nValore=0123\r\n\r\n[Fine]\r\n");
    QTest::newRow("section missing, no final line end")
        << QByteArray("[Generale]\nLingua=it") << QByteArray("[Generale]\nLingua=it\n[Accesso]\nValore=0123\n");
}

void TestPasswordStore::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    putStore(before);
    const PasswordStore store(storePath());
    QVERIFY(store.write(QStringLiteral("0123")));
    QCOMPARE(storeContent(), after);
    // The value just written reads back.
    QCOMPARE(store.read(), QStringLiteral("0123"));
}

void TestPasswordStore::writeNeverCreatesTheStore()
{
    // Writing to a missing file fails and leaves no file behind.
    QVERIFY(!PasswordStore(storePath()).write(QStringLiteral("0123")));
    QVERIFY(!QFile::exists(storePath()));
}

namespace {
const QByteArray validStore = "[Accesso]\r\nValore=ABCD\r\n";
// 16 * 1024 * 1024 = 16,777,216 bytes; the rows below expect this to be above MaxFileSize.
constexpr qsizetype kSixteenMiB = 16 * 1024 * 1024;
} // namespace

void TestPasswordStore::oversizeStoreIsUnreadable_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("value");
    const qsizetype limit = PasswordStore::MaxFileSize;
    QTest::newRow("16 MiB of blank lines") << QByteArray(kSixteenMiB, '\n') << QString();
    QTest::newRow("store followed by 16 MiB of blank lines") << validStore + QByteArray(kSixteenMiB, '\n') << QString();
    QTest::newRow("store followed by 16 MiB of one line") << validStore + QByteArray(kSixteenMiB, 'x') << QString();
    // validStore is 24 bytes, so padding of limit - 24 + 1 makes the file exactly one byte over
    // the limit; the next row, at exactly the limit, still reads ABCD.
    QTest::newRow("one byte over the limit")
        << validStore + QByteArray(limit - validStore.size() + 1, ' ') << QString();
    QTest::newRow("exactly the limit") << validStore + QByteArray(limit - validStore.size(), ' ')
                                       << QStringLiteral("ABCD");
    QTest::newRow("the limit in blank lines")
        << validStore + QByteArray(limit - validStore.size(), '\n') << QStringLiteral("ABCD");
}

void TestPasswordStore::oversizeStoreIsUnreadable()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, value);
    putStore(content);
    const PasswordStore store(storePath());
    // An oversize file still exists, so callers can tell it apart from a missing store.
    QVERIFY(store.exists());
    QCOMPARE(store.read(), value);
}

void TestPasswordStore::oversizeStoreIsNotRewritten()
{
    const QByteArray content = validStore + QByteArray(kSixteenMiB, '\n');
    putStore(content);
    // write refuses the oversize file, and the check below shows its bytes are untouched.
    QVERIFY(!PasswordStore(storePath()).write(QStringLiteral("0123")));
    QCOMPARE(storeContent(), content);
}

void TestPasswordStore::shippedStoreHoldsTheFirstAccessPassword()
{
    const QString shipped = QStringLiteral(VELMIRA_SHIPPED_STORE);
    QVERIFY2(QFile::exists(shipped), qPrintable(shipped));
    // UnscrambleText returns std::optional, so a failed unscramble (nullopt) fails the comparison.
    const auto password = Crypt::UnscrambleText(PasswordStore(shipped).read());
    QCOMPARE(password, std::optional<QString>(QStringLiteral("PRIMAVERALUNGA")));
}

QTEST_GUILESS_MAIN(TestPasswordStore)
#include "tst_passwordstore.moc"
