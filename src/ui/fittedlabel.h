#pragma once

#include <QLabel>

// A one-line label whose text always shows its beginning. A text that fits is
// drawn as the label's alignment says (centred, for a title); one that does
// not is drawn from the left edge and cut with an ellipsis, and the whole
// text shows as the label's tooltip. text() stays the whole text.
class FittedLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FittedLabel)

public:
    explicit FittedLabel(const QString &text, QWidget *parent = nullptr);

    // Whether the text is wider than the label.
    bool isCut() const;
    // What the label shows: the whole text, or its beginning and "…".
    QString shownText() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int room() const;
};
