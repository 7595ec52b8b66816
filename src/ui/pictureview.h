#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

// An image control: holds one picture at its own pixel size and shows it
// scaled to fit, proportions kept (enlarged or reduced), centred.
class PictureView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PictureView)

public:
    explicit PictureView(QWidget *parent = nullptr);

    // The picture at the size it was given, not as drawn.
    QImage picture() const { return m_image; }
    virtual void setPicture(const QImage &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    // The picture as drawn at the last size, kept because scaling a camera
    // photo takes a while.
    QPixmap m_scaled;
};
