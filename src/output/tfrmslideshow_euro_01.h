#pragma once

#include "base/appcontext.h"
#include "output/photolookahead.h"

#include <QDialog>

class PictureView;
class PictureButton;
class QLabel;
class QTimer;

// The slideshow: the front photos of every sheet of the open catalog, large
// on a maximized window, one every six seconds, from the first sheet again
// after the last. A click on the photo ends it.
class TfrmSlideshow_Euro_01 final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmSlideshow_Euro_01)

public:
    static constexpr int DefaultInterval = 6000;

    TfrmSlideshow_Euro_01(const AppContext &context, const QString &catalogPath, const QString &catalogName,
                          QWidget *parent = nullptr, int intervalMs = DefaultInterval);
    ~TfrmSlideshow_Euro_01() override;

    static QString emptyCatalogMessage();

    // For tests: the position of the card last shown; 0 before the first
    // step and after the last card.
    qint64 position() const { return m_position; }

    // The next photo is decoded ahead of its turn; turned off only to
    // measure what that saves.
    void setLookAhead(bool enabled) { m_lookAheadEnabled = enabled; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void TimerTimer();
    void cmdAvantiClick();
    void subApriFoto();
    void showWaitingPicture();
    void lookAhead(qint64 position);
    QString photoPath(qint64 position) const;
    QSize shownSize() const;
    // Message boxes of the slideshow hold the timer while they are open, so
    // that ticks never stack a new box on top of an open one.
    void message(Dialogs::Kind kind, const QString &text);

    AppContext m_context;
    QString m_catalogPath;
    QString m_catalogName;
    PhotoLookAhead m_lookAhead;
    bool m_lookAheadEnabled = true;
    // The position of the card last shown; 0 before the first and after the
    // last.
    qint64 m_position = 0;
    bool m_messageOpen = false;
    // Whether a photo was shown since the round began, and whether a whole
    // round went by without one: the waiting picture then says so.
    bool m_photoThisRound = false;
    bool m_noPhotos = false;

    QWidget *panContainer = nullptr;
    PictureView *imgFoto = nullptr;
    PictureView *imgBianco = nullptr;
    QLabel *lblPosizione = nullptr;
    PictureButton *cmdAvanti = nullptr;
    QTimer *Timer = nullptr;
};
