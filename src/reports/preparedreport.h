#pragma once

#include "reports/reportobject.h"

#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

// A report laid out into pages, ready to be painted. Everything is in
// template units from the top-left corner of the paper.
struct PreparedReport
{
    struct Item
    {
        // A copy of the template object; a text cut across pages keeps only
        // the lines of this page.
        ReportObject object;
        QRectF rect;
        // Pictures: where the picture itself goes inside rect.
        QRectF pictureRect;
    };
    struct Page
    {
        QList<Item> items;
    };

    QSizeF pageSize;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<Page> pages;

    bool isEmpty() const { return pages.isEmpty(); }
    // The items of every page with this name, page by page (for tests: what
    // a filled object became on its pages).
    QList<const Item *> itemsNamed(const QString &name, int page = -1) const;
};
