#pragma once

#include "ui/palette.h"

#include <QAbstractButton>
#include <QColor>

// A text link of the about and guide dialogs: underlined text with the hand
// cursor. Its colour is set by the dialog (dark blue at rest, orange while a
// mouse button is held on it or on its icon).
class LinkButton final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkButton)

public:
    static QColor restColor() { return QColor(Palette::LinkBlue); }
    static QColor heldColor() { return QColor(Palette::LinkOrange); }

    LinkButton(const QString &name, const QString &text, QWidget *parent);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};
