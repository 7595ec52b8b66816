#pragma once

#include <QWidget>

class QLineEdit;

// The yellow rectangle that lies behind a filter box while the box has the
// keyboard focus: 4 pixels larger than the box on every side, filled yellow,
// its outline fading from yellow to white. It follows the box's geometry and
// shows and hides itself with the box's focus.
class FocusGlow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FocusGlow)

public:
    static constexpr int Margin = 4;

    // Placed in the box's parent, below the box.
    explicit FocusGlow(QLineEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    QLineEdit *m_box;
};
