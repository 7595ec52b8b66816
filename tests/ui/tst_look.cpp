/*
 * Checks the look helpers. The Fonts builders must give pixel-sized fonts of the requested family
 * and weight. Palette::css must turn a colour constant into a CSS hex name that QColor parses back
 * to the same colour. ScreenParts must build style strings and buttons, and a centred panel whose
 * position is checked on a window that is shown and then resized.
 */
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/screenparts.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

// The look module: sizes are pixels whatever the screen's resolution, and
// the named colours reach style sheets unchanged.
class TestLook final : public QObject
{
    Q_OBJECT

private slots:
    void fontsArePixels_data();
    void fontsArePixels();
    void courierIsFixedPitch();
    void cssNamesTheColour_data();
    void cssNamesTheColour();
    void textStyle();
    void buttonStyleUsesPixels();
    void centredPanelStaysCentred();
};

void TestLook::fontsArePixels_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    // Each row pairs a builder call with the family, pixel size and boldness it must produce; a
    // call without the bold flag must give a font that is not bold.
    QTest::newRow("verdana 12 bold") << Fonts::verdana(12, true) << u"Verdana"_s << 12 << true;
    QTest::newRow("verdana 14") << Fonts::verdana(14) << u"Verdana"_s << 14 << false;
    QTest::newRow("tahoma 12") << Fonts::pixels(u"Tahoma"_s, 12) << u"Tahoma"_s << 12 << false;
    QTest::newRow("arial 16 bold") << Fonts::pixels(u"Arial"_s, 16, true) << u"Arial"_s << 16 << true;
    QTest::newRow("courier 14") << Fonts::courier(14) << u"Courier New"_s << 14 << false;
}

void TestLook::fontsArePixels()
{
    QFETCH(QFont, font);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), pixels);
    // QFont reports a point size of -1 once its size is set in pixels, which shows that no point
    // size was used.
    QCOMPARE(font.pointSize(), -1);
    QCOMPARE(font.bold(), bold);
}

void TestLook::courierIsFixedPitch()
{
    const QFont font = Fonts::courier(12);
    QVERIFY(font.fixedPitch());
    // The TypeWriter hint lets font matching fall back to another fixed-pitch face when Courier
    // New is missing.
    QCOMPARE(font.styleHint(), QFont::TypeWriter);
}

void TestLook::cssNamesTheColour_data()
{
    QTest::addColumn<QRgb>("rgb");
    QTest::addColumn<QString>("css");
    QTest::newRow("steel blue") << Palette::SteelBlue << u"#4682b4"_s;
    QTest::newRow("focus yellow") << Palette::FocusYellow << u"#ffff00"_s;
    // Each channel must print as two hex digits: a zero channel gives "00", not "0".
    QTest::newRow("link blue, leading zeros") << Palette::LinkBlue << u"#00008b"_s;
}

void TestLook::cssNamesTheColour()
{
    QFETCH(QRgb, rgb);
    QFETCH(QString, css);
    QCOMPARE(Palette::css(rgb), css);
    QCOMPARE(QColor(rgb), QColor(css));
}

void TestLook::textStyle()
{
    QCOMPARE(ScreenParts::textStyle(Palette::HeadingBlue, 12, true),
             u"color: #1c4f86; font-family: Verdana; font-weight: bold; font-size: 12px;"_s);
    QCOMPARE(ScreenParts::textStyle(Palette::Slate, 11), u"color: #4a5a6a; font-family: Verdana; font-size: 11px;"_s);
}

void TestLook::buttonStyleUsesPixels()
{
    QWidget parent;
    QPushButton *button = ScreenParts::button(u"btnProva"_s, u"Prova"_s, &parent);
    QCOMPARE(button->objectName(), u"btnProva"_s);
    QCOMPARE(button->size(), QSize(120, 36));
    QVERIFY(button->styleSheet().contains(u"font-size: 12px;"_s));
    // A size in points would scale with the screen's resolution, so no "pt" unit may appear in the
    // style sheet.
    QVERIFY(!button->styleSheet().contains(u"pt;"_s));
}

void TestLook::centredPanelStaysCentred()
{
    QWidget window;
    QWidget *panel = ScreenParts::centredPanel(&window, QSize(200, 100));
    QCOMPARE(panel->objectName(), u"panContainer"_s);
    window.resize(800, 600);
    window.show();
    // Positions are final only once the window is exposed and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A 200x100 panel in an 800x600 window sits at ((800-200)/2, (600-100)/2) = (300, 250).
    QCOMPARE(panel->mapTo(&window, QPoint(0, 0)), QPoint(300, 250));
    window.resize(600, 400);
    // At 600x400 the panel must move to (200, 150). QTRY_COMPARE keeps polling while events run,
    // because the relayout after a resize is not immediate.
    QTRY_COMPARE(panel->mapTo(&window, QPoint(0, 0)), QPoint(200, 150));
    QCOMPARE(panel->size(), QSize(200, 100));
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
