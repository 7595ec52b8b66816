/*
 * Tests FileFilters::forQtDialog, which rewrites a ";;"-separated filter string into the list a Qt
 * file dialog takes. Each rewritten filter keeps its label and gets its patterns appended in
 * parentheses, blank-separated. When every pattern already reads as written, the result is an
 * empty list, not the input echoed back.
 */
#include "base/filefilters.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestFileFilters : public QObject
{
    Q_OBJECT

private slots:
    void forQtDialog_data();
    void forQtDialog();
};

void TestFileFilters::forQtDialog_data()
{
    QTest::addColumn<QString>("filters");
    QTest::addColumn<QStringList>("qt");
    // "*.*" becomes the bare "*", so names without an extension also match.
    QTest::newRow("every file") << u"Tutti i file (*.*)"_s << QStringList{u"Tutti i file (*.*) (*)"_s};
    QTest::newRow("patterns after a semicolon and a blank")
        << u"Immagine JPEG (*.jpg; *.jpeg);;Immagine Bitmap (*.bmp)"_s
        << QStringList{u"Immagine JPEG (*.jpg; *.jpeg) (*.jpg *.jpeg)"_s, u"Immagine Bitmap (*.bmp) (*.bmp)"_s};
    // A semicolon with no blank after it still splits patterns.
    QTest::newRow("semicolon without a blank")
        << u"Immagini (*.jpg;*.bmp)"_s << QStringList{u"Immagini (*.jpg;*.bmp) (*.jpg *.bmp)"_s};
    QTest::newRow("every file among other patterns")
        << u"Documenti (*.pdf; *.*)"_s << QStringList{u"Documenti (*.pdf; *.*) (*.pdf *)"_s};
    QTest::newRow("one pattern, read as written") << u"File Jpeg (*.jpg)"_s << QStringList();
    QTest::newRow("blank-separated, read as written") << u"Immagini (*.jpg *.bmp)"_s << QStringList();
    // Once any filter needs rewriting, every filter is listed, and "Archivi", which has no
    // patterns, passes through unchanged.
    QTest::newRow("a filter without patterns is kept")
        << u"Archivi;;Tutti i file (*.*)"_s << QStringList{u"Archivi"_s, u"Tutti i file (*.*) (*)"_s};
    QTest::newRow("no filter") << QString() << QStringList();
}

void TestFileFilters::forQtDialog()
{
    QFETCH(QString, filters);
    QFETCH(QStringList, qt);
    QCOMPARE(FileFilters::forQtDialog(filters), qt);
}

QTEST_APPLESS_MAIN(TestFileFilters)
#include "tst_filefilters.moc"
