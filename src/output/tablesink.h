#pragma once

#include "store/tscheda.h"

#include <QHash>
#include <QString>
#include <QStringList>

// One export format: receives the column headers, then every card in
// position order, then finish(). Each call returns false on a failure;
// failure() and errorString() say why, and the export then stops and
// discards the file.
class TableSink
{
public:
    struct Card
    {
        qint64 position = 0;
        const TScheda *record = nullptr;
        QString frontPhoto; // bare file name, empty when there is no file
        QString backPhoto;
        // Texts that take the place of the record's, by TScheda::Field (the
        // export grid's retouched cells); null when there are none.
        const QHash<int, QString> *edits = nullptr;
    };

    enum class Failure {
        None,
        System,           // the system or the format's library refused; errorString() has its words
        NotCreated,       // the file could not be started (the library gave no reason)
        TooManyCards,     // more cards than the format holds in one sheet (maxCards())
    };

    virtual ~TableSink() = default;

    virtual bool begin(const QString &catalogName) = 0;
    virtual bool card(const Card &card) = 0;
    virtual bool finish() = 0;
    // The most cards the format holds; negative: no limit.
    virtual qint64 maxCards() const { return -1; }

    Failure failure() const { return m_failure; }
    QString errorString() const { return m_error; }

    // The text of column `index` of CardColumns::all() for a card.
    static QString cellText(int index, const Card &card);
    // A field's text: the edit when there is one, else the record's.
    static QString fieldText(const Card &card, TScheda::Field field);
    // The value as a number for spreadsheets when it reads as a market
    // value; false for anything else (kept as text).
    static bool marketValue(const TScheda &record, double *value);
    static bool marketValue(const QString &text, double *value);

protected:
    bool fail(Failure failure, const QString &why = {})
    {
        m_failure = failure;
        m_error = why;
        return false;
    }

private:
    Failure m_failure = Failure::None;
    QString m_error;
};
