#pragma once

#include "store/tscheda.h"

#include <QString>
#include <QStringList>

// One export format: receives the column headers, then every card in
// position order, then finish(). Each call returns false on a write failure
// and errorString() says why; the export then stops and discards the file.
class TableSink
{
public:
    struct Card
    {
        qint64 position = 0;
        const TScheda *record = nullptr;
        QString frontPhoto; // bare file name, empty when there is no file
        QString backPhoto;
    };

    virtual ~TableSink() = default;

    virtual bool begin(const QString &catalogName) = 0;
    virtual bool card(const Card &card) = 0;
    virtual bool finish() = 0;
    virtual QString errorString() const = 0;

    // The text of column `index` of CardColumns::all() for a card.
    static QString cellText(int index, const Card &card);
    // The value as a number for spreadsheets when it reads as a market
    // value; false for anything else (kept as text).
    static bool marketValue(const TScheda &record, double *value);
};
