#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

// Figures of one catalog: how many cards, what they are worth, what is for
// sale, and the same split by set, rarity, year and language. Market values
// are read as the editor normalises them; a value that does not read as a
// number is counted and its position listed, never taken as zero.
class CatalogStats final
{
public:
    struct Group
    {
        QString key; // the field's text; empty for cards that leave it blank
        qint64 cards = 0;
        qint64 cents = 0; // total of the readable values
    };

    struct Figures
    {
        QString catalogName;
        qint64 cards = 0;
        qint64 totalCents = 0;
        qint64 valuedCards = 0; // cards with a readable value
        qint64 emptyValues = 0;
        QList<qint64> unreadablePositions;
        qint64 forSaleCards = 0;
        qint64 forSaleCents = 0;
        bool overflow = false; // a total beyond what 64 bits hold
        QList<Group> bySet, byRarity, byYear, byLanguage;

        // Rounded half up to the cent; 0 with no readable value.
        qint64 averageCents() const;
    };

    struct Result
    {
        bool ok = false;
        QString error;
        Figures figures;
    };

    static Result compute(const QString &catalogPath, const QString &catalogName,
                          const std::function<void(qint64 done, qint64 total)> &progress = {});

    // A plain table for the terminal.
    static QString toText(const Figures &figures);
    static QJsonObject toJson(const Figures &figures);
};
