#pragma once

#include <QDialog>
#include <QImage>
#include <QSize>

class GradientWidget;
class PhotoView;

// The zoom screen: one photo as large as the screen allows, proportions
// kept, in a maximized window. A click on the photo or around it closes it.
class TfrmZoom final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmZoom)

public:
    explicit TfrmZoom(QWidget *parent = nullptr);
    ~TfrmZoom() override;

    void setPicture(const QImage &picture);
    QImage picture() const;

    // The screen size the photo box is measured from; by default the size
    // of the screen the window is on. Test seam: any screen size.
    void setScreenSize(QSize size) { m_screenSize = size; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Ui
    {
        GradientWidget *background = nullptr;
        QWidget *panContainer = nullptr;
        PhotoView *imgFoto = nullptr;
    };

    void setupUi();
    void FormShow();
    void centrePanel();

    Ui m_ui;
    QSize m_screenSize;
};
