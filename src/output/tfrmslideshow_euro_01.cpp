#include "output/tfrmslideshow_euro_01.h"

#include "base/text.h"
#include "ui/pictureview.h"
#include "output/slideshowstep.h"
#include "output/waitingpicture.h"
#include "store/catalogaccessmessage.h"
#include "store/programfolder.h"
#include "ui/gradientwidget.h"
#include "ui/palette.h"
#include "ui/picturebutton.h"
#include "ui/windowplacement.h"
#include "ui/screenparts.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

TfrmSlideshow_Euro_01::TfrmSlideshow_Euro_01(const AppContext &context, const QString &catalogPath,
                                             const QString &catalogName, QWidget *parent, int intervalMs)
    : QDialog(parent)
    , m_context(context)
    , m_catalogPath(Text::trimmed(catalogPath))
    , m_catalogName(Text::trimmed(catalogName))
{
    setObjectName(QStringLiteral("TfrmSlideshow_Euro_01"));
    setWindowTitle(QStringLiteral(" Slide Show Carte Pokémon"));
    // Closes from the title bar too; minimising a modal screen would hide
    // the whole program.
    WindowPlacement::setTitleButtons(this, WindowPlacement::TitleButtons::Close);
    setWindowState(Qt::WindowMaximized);

    GradientWidget *back = ScreenParts::windowGradient(this);
    back->setObjectName(QStringLiteral("background"));
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(back);

    auto *centre = new QGridLayout(back);
    centre->setContentsMargins(0, 0, 0, 0);
    panContainer = new QWidget(back);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setCursor(Qt::PointingHandCursor);
    centre->addWidget(panContainer, 0, 0, Qt::AlignCenter);

    imgFoto = new PictureView(panContainer);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgBianco = new PictureView(this);
    imgBianco->setObjectName(QStringLiteral("imgBianco"));
    imgBianco->setPicture(WaitingPicture::image());
    imgBianco->hide();

    lblPosizione = new QLabel(this);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->hide();
    cmdAvanti = new PictureButton(this);
    cmdAvanti->setObjectName(QStringLiteral("cmdAvanti"));
    cmdAvanti->hide();

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(intervalMs);

    panContainer->installEventFilter(this);
    imgFoto->installEventFilter(this);
    connect(cmdAvanti, &PictureButton::clicked, this, &TfrmSlideshow_Euro_01::cmdAvantiClick);
    connect(Timer, &QTimer::timeout, this, &TfrmSlideshow_Euro_01::TimerTimer);
}

TfrmSlideshow_Euro_01::~TfrmSlideshow_Euro_01() = default;

QString TfrmSlideshow_Euro_01::emptyCatalogMessage()
{
    return QStringLiteral("L'archivio non contiene nessuna scheda.");
}

void TfrmSlideshow_Euro_01::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmSlideshow_Euro_01::FormShow()
{
    QScreen *screen = this->screen();
    const QSize screenSize = screen ? screen->size() : QSize(1024, 768);
    const QSize box(std::max(1, screenSize.width() - 60), std::max(1, screenSize.height() - 90));
    panContainer->setFixedSize(box);
    imgFoto->setGeometry(QRect(QPoint(0, 0), box));
    // The whole screen even where no window manager maximizes the window.
    if (screen)
        setGeometry(screen->availableGeometry());

    showWaitingPicture();
    Timer->start();
    // The first photo is ready long before the first tick.
    lookAhead(1);
}

QSize TfrmSlideshow_Euro_01::shownSize() const
{
    return imgFoto->size() * imgFoto->devicePixelRatioF();
}

void TfrmSlideshow_Euro_01::showWaitingPicture()
{
    imgFoto->setPicture(m_noPhotos ? WaitingPicture::noPhotos() : imgBianco->picture());
}

void TfrmSlideshow_Euro_01::TimerTimer()
{
    cmdAvantiClick();
}

void TfrmSlideshow_Euro_01::cmdAvantiClick()
{
    // A step never runs over one of the slideshow's own message boxes.
    if (m_messageOpen)
        return;
    const SlideshowStep::Result step = SlideshowStep::next(m_catalogPath, m_position);
    switch (step.outcome) {
    case SlideshowStep::Outcome::Empty:
        m_position = 0;
        // The hidden position counter shows the position as the show keeps
        // it: empty, "0" after the last card, or the card shown.
        lblPosizione->clear();
        Timer->stop();
        message(Dialogs::Kind::Information, emptyCatalogMessage());
        close();
        return;
    case SlideshowStep::Outcome::Failed:
        // The position stays: the next tick tries the same step again.
        message(Dialogs::Kind::Error, CatalogAccessMessage::text());
        return;
    case SlideshowStep::Outcome::Restart:
        m_position = 0;
        lblPosizione->setText(QStringLiteral("0"));
        // A whole round without a photo: say so, instead of "Attendere..."
        // for ever; the show goes on, and a photo that turns up is shown.
        if (!m_photoThisRound && !m_noPhotos) {
            m_noPhotos = true;
            showWaitingPicture();
        }
        m_photoThisRound = false;
        lookAhead(1);
        return;
    case SlideshowStep::Outcome::Show:
        m_position = step.position;
        lblPosizione->setText(QString::number(m_position));
        subApriFoto();
        lookAhead(SlideshowStep::followingPhoto(m_position, step.count));
        return;
    }
}

QString TfrmSlideshow_Euro_01::photoPath(qint64 position) const
{
    return ProgramFolder(m_context.programFolder).frontPhotoPath(m_catalogName, QString::number(position));
}

void TfrmSlideshow_Euro_01::subApriFoto()
{
    ProgramFolder(m_context.programFolder).ensurePhotosFolder();
    const QString path = photoPath(m_position);
    const PhotoLoader::Result photo = m_lookAhead.take(path, shownSize());
    if (photo.ok()) {
        imgFoto->setPicture(photo.image);
        m_photoThisRound = true;
        m_noPhotos = false;
    } else {
        showWaitingPicture();
    }
}

void TfrmSlideshow_Euro_01::lookAhead(qint64 position)
{
    if (!m_lookAheadEnabled)
        return;
    // After the photo on screen has been painted, while the show waits for
    // its next tick.
    const QString path = photoPath(position);
    QTimer::singleShot(0, this, [this, path] {
        if (isVisible() && !m_messageOpen)
            m_lookAhead.prepare(path, shownSize());
    });
}

void TfrmSlideshow_Euro_01::message(Dialogs::Kind kind, const QString &text)
{
    const bool wasRunning = Timer->isActive();
    Timer->stop();
    m_messageOpen = true;
    m_context.dialogs->message(this, kind, text);
    m_messageOpen = false;
    // A whole interval again from the moment the box is closed.
    if (wasRunning && isVisible())
        Timer->start();
}

bool TfrmSlideshow_Euro_01::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == imgFoto || watched == panContainer) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Timer->stop();
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
