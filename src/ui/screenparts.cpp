/*
 * Builds the screens' widgets and style sheets as free functions. Each widget maker creates a Qt
 * widget parented to the widget it is given, so Qt deletes it with that parent, and returns it for
 * the caller to connect or fill. Full-screen windows stack windowGradient() under centredPanel(),
 * then header(), whiteBox() and picture(); fixed dialogs stack fixedBackground() under
 * dialogPanel() and heading(). Style sheets are assembled with QString::arg from Palette colours
 * and Fonts CSS, and textStyle(), labelStyle() and tableStyle() are reused by the widget makers.
 * Geometry is in absolute pixels, so the panel sizes the callers pass must hold the coordinates
 * used here.
 */
#include "ui/screenparts.h"

#include "base/backgroundtask.h"
#include "ui/artwork.h"
#include "ui/fonts.h"
#include "ui/gradientwidget.h"
#include "ui/palette.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace ScreenParts {

GradientWidget *windowGradient(QWidget *parent)
{
    return new GradientWidget(QColor(Palette::SteelBlue), QColor(Palette::White), parent);
}

// Two grid layouts do the centring. The outer one, with zero margins, stretches the gradient over
// the whole window. The inner one, on the gradient, holds the fixed-size panel with AlignCenter,
// so each resize moves the panel back to the middle with no code of the caller's.
QWidget *centredPanel(QWidget *window, QSize panelSize)
{
    GradientWidget *background = windowGradient(window);
    background->setObjectName(QStringLiteral("background"));
    auto *outer = new QGridLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background);

    auto *centre = new QGridLayout(background);
    auto *panel = new QWidget(background);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setFixedSize(panelSize);
    centre->addWidget(panel, 0, 0, Qt::AlignCenter);
    return panel;
}

QWidget *whiteBox(const QString &name, const QRect &geometry, QWidget *parent)
{
    // With white at both ends the gradient paints a flat white box; a GradientWidget is used
    // because it also draws the border.
    auto *box = new GradientWidget(QColor(Palette::White), QColor(Palette::White), parent);
    box->setObjectName(name);
    box->setBorder(QColor(Palette::LightSteelBlue));
    box->setGeometry(geometry);
    return box;
}

QLabel *picture(const QString &name, const QPixmap &pixmap, const QRect &geometry, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(pixmap);
    label->setGeometry(geometry);
    return label;
}

void header(QWidget *panel, const QString &subject)
{
    // The coordinates need a panel at least 990 pixels wide: the band runs from x 4 to 990 (4 +
    // 986), and the subject strip ends at 940 (420 + 520).
    whiteBox(QStringLiteral("shpTop"), {4, 4, 986, 96}, panel);
    picture(QStringLiteral("icoIcona"), Artwork::pixmap(QStringLiteral(":/icons/velmira.svg"), QSize(56, 60)),
            {24, 22, 56, 60}, panel);
    picture(QStringLiteral("icoTitolo01"), Artwork::title(QSize(330, 64)), {84, 20, 330, 64}, panel);
    picture(QStringLiteral("imgSottotitolo"), Artwork::strip(QSize(520, 30), subject, QColor(Palette::SubjectBlue)),
            {420, 37, 520, 30}, panel);
}

QLabel *hiddenLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->hide();
    return label;
}

QWidget *fixedBackground(QWidget *window)
{
    auto *back = new GradientWidget(QColor(Palette::SearchTop), QColor(Palette::SearchBottom), window);
    // Sized once to the window's current rect and not managed by a layout, so the window must
    // already have its final fixed size; a later resize leaves the background as it was.
    back->setGeometry(window->rect());
    return back;
}

QWidget *dialogPanel(QWidget *window, QSize panelSize)
{
    QWidget *back = fixedBackground(window);
    // Parented to the background and not to the window, so it is painted over the gradient.
    auto *panel = new GradientWidget(QColor(Palette::White), QColor(Palette::PanelShade), back);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setBorder(QColor(Palette::PanelBorder), 2);
    // Centred by arithmetic on the window's size at the time of the call: a 700 x 500 window and a
    // 500 x 300 panel give a top-left of (100, 100). Integer division drops an odd pixel, and a
    // panel larger than the window gets a negative offset.
    panel->setGeometry(QRect(QPoint((window->width() - panelSize.width()) / 2,
                                    (window->height() - panelSize.height()) / 2),
                             panelSize));
    return panel;
}

QProgressBar *progressBar(const QString &name, const QRect &geometry, BackgroundTask *task, QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(name);
    // A range of 0 to 1000 lets the bar show per mille, whatever units the task counts in.
    bar->setRange(0, 1000);
    bar->setTextVisible(false);
    bar->setGeometry(geometry);
    bar->hide();
    // The bar is the connection's context object, so the connection ends when the bar is destroyed
    // even if the task lives on.
    QObject::connect(task, &BackgroundTask::progressed, bar, [bar](qint64 done, qint64 total) {
        // Multiplied in 64 bits before dividing: 250 done of 1000 gives 250, and 3 of 4 gives 750.
        // Anything past the total is capped at 1000, and a total of zero or less shows an empty
        // bar instead of dividing by zero.
        bar->setValue(total > 0 ? int(std::min<qint64>(done * 1000 / total, 1000)) : 0);
    });
    return bar;
}

void heading(QWidget *panel, const QString &svgResource, const QString &title, const QString &subtitle)
{
    auto *icon = new QLabel(panel);
    icon->setPixmap(Artwork::pixmap(svgResource, QSize(52, 52), panel->devicePixelRatioF()));
    icon->setGeometry(18, 10, 52, 52);

    auto *head = new QLabel(title, panel);
    head->setStyleSheet(textStyle(Palette::HeadingBlue, 19, true));
    head->setGeometry(82, 12, 720, 26);

    auto *sub = new QLabel(subtitle, panel);
    sub->setStyleSheet(textStyle(Palette::Slate, 12));
    sub->setGeometry(82, 40, 720, 20);

    auto *rule = new QWidget(panel);
    rule->setStyleSheet(QStringLiteral("background-color: %1;").arg(Palette::css(Palette::Amber)));
    // The rule starts 18 pixels from the left and ends 18 from the right, so the panel's width
    // must be final before heading() is called.
    rule->setGeometry(18, 68, panel->width() - 36, 2);
}

QString buttonStyleSheet()
{
    using namespace Palette;
    // The first arg() fills %1 to %9 in order, and white, the ninth, is the text colour. %10 is
    // left alone because the multi-argument arg() replaces only as many of the lowest-numbered
    // markers as it has arguments; the second arg() then puts the font CSS there. Markers used
    // twice, %3 and %4 in the hover gradient and %1 in pressed, all get the same value.
    return QStringLiteral("QPushButton { color: %9; %10"
                          " border: 1px solid %1; border-radius: 6px; padding: 4px 10px;"
                          " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:0.5 %3,"
                          " stop:0.51 %4, stop:1 %5); }"
                          "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %6,"
                          " stop:0.5 %7, stop:0.51 %3, stop:1 %4); }"
                          "QPushButton:pressed { background: %1; }"
                          "QPushButton:focus { border: 2px solid %8; }")
        .arg(css(ButtonDark), css(ButtonTop), css(ButtonMid), css(ButtonLow), css(ButtonBlue), css(HoverTop),
             css(HoverMid), css(Gold), css(White))
        .arg(Fonts::css(Fonts::verdana(12, true)));
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setStyleSheet(buttonStyleSheet());
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(120, 36);
    return b;
}

QString textStyle(QRgb color, int pixels, bool bold)
{
    return QStringLiteral("color: %1; %2").arg(Palette::css(color), Fonts::css(Fonts::verdana(pixels, bold)));
}

QLabel *caption(const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The bold 12-pixel text style is joined with labelStyle's transparent background, so the
    // panel's colour shows behind the caption.
    label->setStyleSheet(textStyle(Palette::HeadingBlue, 12, true) + labelStyle(Palette::HeadingBlue));
    label->setGeometry(geometry);
    return label;
}

QTableView *listTable(const QString &name, const QRect &geometry, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(name);
    view->setGeometry(geometry);
    view->setStyleSheet(tableStyle());
    view->setAlternatingRowColors(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // With NoEditTriggers, SelectRows and SingleSelection, a click picks one whole record and
    // nothing can be typed into a cell.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    // The default size of 20 together with Fixed mode gives every row 20 pixels, and the user
    // cannot drag them to another height.
    view->verticalHeader()->setDefaultSectionSize(20);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view->horizontalHeader()->setHighlightSections(false);
    return view;
}

QString tableStyle()
{
    using Palette::css;
    // %9 appears twice, for the right and the bottom border of each header section, so both get
    // the same rule colour.
    return QStringLiteral("QTableView { background: %1; alternate-background-color: %2; color: %3;"
                          " gridline-color: %4; border: 1px solid %5; }"
                          "QHeaderView::section { background: %6; color: %7; %8 border: 0;"
                          " border-right: 1px solid %9; border-bottom: 1px solid %9; padding: 2px 4px; }")
        .arg(css(Palette::White), css(Palette::GridAlternate), css(Palette::Black), css(Palette::GridLine),
             css(Palette::PanelBorder), css(Palette::GridHeader), css(Palette::HeadingBlue),
             Fonts::css(Fonts::verdana(11, true)), css(Palette::GridHeaderRule));
}

QString labelStyle(QRgb color)
{
    return QStringLiteral("color: %1; background: transparent;").arg(Palette::css(color));
}

QString frameStyle(const QString &name, QRgb border, int radius, QRgb ground, int alpha)
{
    // The #name selector limits the rules to the widget with that object name, so its children
    // keep their default look. An alpha of 255 or more takes the opaque form of Palette::css;
    // below 255 the translucent one is used.
    return QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: %4px; }")
        .arg(name, alpha < 255 ? Palette::css(ground, alpha) : Palette::css(ground), Palette::css(border),
             QString::number(radius));
}

QString lineEditStyle(const BoxStyle &style)
{
    using Palette::css;
    QString sheet = QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: %4px;"
                                   " padding: %5px %6px; }")
                        .arg(css(style.ground), css(style.text), css(style.border), QString::number(style.radius),
                             QString::number(style.paddingV), QString::number(style.paddingH));
    // The :focus block is appended only when at least one focus value is set, so a default
    // BoxStyle gives a sheet with no focus rule at all. Inside the block, each property is written
    // only when its optional holds a value.
    if (style.focusGround || style.focusBorder) {
        sheet += QStringLiteral("QLineEdit:focus {");
        if (style.focusGround)
            sheet += QStringLiteral(" background: %1;").arg(css(*style.focusGround));
        if (style.focusBorder)
            sheet += QStringLiteral(" border: 1px solid %1;").arg(css(*style.focusBorder));
        sheet += QStringLiteral(" }");
    }
    return sheet;
}

BoxStyle readOnlyBox()
{
    // Only the three colours change: the radius of 0, the padding of 0 by 3 and the lack of any
    // focus change come from BoxStyle's defaults.
    BoxStyle style;
    style.border = Palette::ReadOnlyBorder;
    style.ground = Palette::ReadOnlyBox;
    style.text = Palette::ReadOnlyText;
    return style;
}

} // namespace ScreenParts
