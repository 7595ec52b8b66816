#pragma once

#include <QStyledItemDelegate>

// Draws the result lists' items: every item is as wide as the longest line
// can be (so the list scrolls sideways) and one line of the list's fixed-pitch
// font high.
class SummaryItemDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SummaryItemDelegate)

public:
    static constexpr int ItemWidth = 1600;

    explicit SummaryItemDelegate(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
