/*
 * Gives every list item the fixed width ItemWidth and a height of the font's line height plus two
 * pixels.
 */
#include "search/summaryitemdelegate.h"

#include <QFontMetrics>

SummaryItemDelegate::SummaryItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

QSize SummaryItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {ItemWidth, QFontMetrics(option.font).height() + 2};
}
