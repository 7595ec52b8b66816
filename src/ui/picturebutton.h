#pragma once

#include "ui/palette.h"

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

// A clickable picture with the hand cursor. It shows either an SVG from the
// resources (icons, artwork) or, for the big "picture buttons reading ..."
// of the screens, a drawn rounded button carrying its caption.
class PictureButton : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PictureButton)

public:
    explicit PictureButton(QWidget *parent = nullptr);

    // objectName, fixed size and picture in one call.
    static PictureButton *icon(const QString &name, const QString &svgResource, QSize size, QWidget *parent);
    static PictureButton *captioned(const QString &name, const QString &caption, QSize size, QWidget *parent,
                                    const QColor &color = QColor(Palette::ButtonBlue));

    void setSvg(const QString &svgResource);
    // A drawn picture; make it with Artwork::canvas so that it is sharp on
    // scaled screens.
    void setPixmap(const QPixmap &pixmap);
    QPixmap pixmap() const { return m_pixmap; }
    void setButtonColor(const QColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_svg;
    QPixmap m_pixmap;
    QColor m_color;
};
