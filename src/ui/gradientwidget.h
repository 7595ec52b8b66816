#pragma once

#include <QColor>
#include <QWidget>

// A plain widget whose background is a vertical gradient; the screens use it
// as their client area or as a framed panel.
class GradientWidget : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GradientWidget)

public:
    GradientWidget(const QColor &top, const QColor &bottom, QWidget *parent = nullptr);

    // A border drawn around the gradient; invalid colour means none.
    void setBorder(const QColor &color, int width = 1);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_top;
    QColor m_bottom;
    QColor m_border;
    int m_borderWidth = 0;
};
