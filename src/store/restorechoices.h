#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// What a restore can choose from: each catalog of each complete safety copy,
// newest copy first, with the cards, photos and attachments it holds there;
// and how each of those catalogs stands in the program folder now, for the
// question that names what a restore would replace. Reading every copy's
// index and listing the photos takes a while on a large folder: read it off
// the screens' thread.
class RestoreChoices final
{
public:
    struct Choice
    {
        QString copyName; // "2026-03-14-090507"
        QDateTime when;
        QString catalogFileName; // "Base.pkm"
        qint64 cards = 0;
        int photos = 0;
        int attachments = 0;
    };

    struct Current
    {
        bool exists = false;
        qint64 cards = 0; // whole records; a trailing fragment is not a card
        int photos = 0;   // photo files named after the catalog
    };

    static RestoreChoices read(const QString &programFolder);

    const QList<Choice> &choices() const { return m_choices; }
    // The catalogs the copies hold, in the order of the program's list.
    QStringList catalogs() const;
    bool hasCopyOf(const QString &catalogFileName) const;
    // The catalog as it is now (nothing when no copy holds it).
    Current now(const QString &catalogFileName) const { return m_current.value(catalogFileName); }

private:
    QList<Choice> m_choices;
    QHash<QString, Current> m_current;
};
