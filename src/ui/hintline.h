#pragma once

#include <QHash>
#include <QObject>
#include <QRgb>
#include <QSet>
#include <QString>

class QFrame;
class QLabel;
class QRect;
class QWidget;

// The hint line at the bottom of the editor and of the export screen: a
// coloured bar (shpInfo) holding one line of white text (panInfo) that
// explains the control under the mouse. Moving over a control with a hint
// shows its hint; moving over the background empties the line; moving over
// anything else leaves the line as it is.
class HintLine final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HintLine)

public:
    // The bar at `geometry` in `parent`, in `color`, showing `text` at first.
    HintLine(QWidget *parent, const QRect &geometry, QRgb color, const QString &text);

    QFrame *bar() const { return m_bar; }
    QLabel *label() const { return m_label; }

    // The mouse over `control` shows `hint`; the control keeps its mouse
    // moves to itself, so the background behind it does not empty the line.
    void setHint(QWidget *control, const QString &hint);
    // The mouse moving over `widget` empties the line.
    void addBackground(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *m_bar;
    QLabel *m_label;
    QHash<QObject *, QString> m_hints;
    QSet<QObject *> m_background;
};
