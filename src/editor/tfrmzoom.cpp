/*
 * Shows one picture in a maximized dialog over a gradient background, inside a box the size of the
 * screen minus a margin and centred in the window. setupUi builds the background, the box and the
 * view, and installs the dialog as event filter on the box and on the view. Each showEvent sizes
 * the box from the test size or from the screen, and each resizeEvent stretches the background and
 * re-centres the box. A left-button release on the box or on the picture accepts the dialog.
 */
#include "editor/tfrmzoom.h"

#include "editor/photoview.h"
#include "ui/gradientwidget.h"
#include "ui/palette.h"
#include "ui/windowplacement.h"
#include "ui/screenparts.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace {

// The photo box leaves this much of the screen free around it.
constexpr QSize kMargin(60, 90);

} // namespace

TfrmZoom::TfrmZoom(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
}

TfrmZoom::~TfrmZoom() = default;

void TfrmZoom::setupUi()
{
    setObjectName(QStringLiteral("TfrmZoom"));
    setWindowTitle(QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
    // Closes from the title bar too; minimising a modal screen would hide
    // the whole program.
    WindowPlacement::setTitleButtons(this, WindowPlacement::TitleButtons::Close);
    // Maximized; also sized to the screen beforehand, for window managers
    // (or none) that do not maximize dialogs.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    m_ui.background = ScreenParts::windowGradient(this);

    m_ui.panContainer = new QWidget(m_ui.background);
    m_ui.panContainer->setObjectName(QStringLiteral("panContainer"));
    m_ui.panContainer->setCursor(Qt::PointingHandCursor);
    // The filter catches clicks both on the picture and on the box margin around it.
    m_ui.panContainer->installEventFilter(this);

    m_ui.imgFoto = new PhotoView(m_ui.panContainer);
    m_ui.imgFoto->setObjectName(QStringLiteral("imgFoto"));
    m_ui.imgFoto->setCursor(Qt::PointingHandCursor);
    m_ui.imgFoto->installEventFilter(this);
}

void TfrmZoom::setPicture(const QImage &picture)
{
    m_ui.imgFoto->setPicture(picture);
}

QImage TfrmZoom::picture() const
{
    return m_ui.imgFoto->picture();
}

void TfrmZoom::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmZoom::FormShow()
{
    // Example: a 1920x1080 screen gives a 1860x990 box. A 50x50 screen gives (-10,-40), which
    // expandedTo clamps to 1x1.
    QSize screenSize = m_screenSize;
    if (!screenSize.isValid()) {
        const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
        // With no screen at all, the dialog's own size is used.
        screenSize = shown ? shown->size() : size();
    }
    const QSize box = (screenSize - kMargin).expandedTo(QSize(1, 1));
    m_ui.panContainer->resize(box);
    m_ui.imgFoto->setGeometry(QRect(QPoint(0, 0), box));
    centrePanel();
}

void TfrmZoom::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The background is resized first because centrePanel centres on the background's rect.
    m_ui.background->setGeometry(rect());
    centrePanel();
}

void TfrmZoom::centrePanel()
{
    QRect panel(QPoint(0, 0), m_ui.panContainer->size());
    // Example: a 1860x990 box on a 1920x1080 background moves to (30,45).
    panel.moveCenter(m_ui.background->rect().center());
    m_ui.panContainer->move(panel.topLeft());
}

bool TfrmZoom::eventFilter(QObject *watched, QEvent *event)
{
    // Reacts to the release, not the press, and only to the left button. Every other event and
    // widget goes on to QDialog.
    if ((watched == m_ui.imgFoto || watched == m_ui.panContainer) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
