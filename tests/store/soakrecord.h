#pragma once

#include "store/tscheda.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// The records of the concurrency soak test. A record is written whole from a
// token "W<writer>C<card>V<version>": every field holds the token repeated
// up to its capacity and the for-sale flag follows the version. A reader can
// therefore tell from any record read back whether it is exactly one version
// written by one writer, or a mix of two (a torn record).
namespace SoakRecord {

inline QString token(int writer, int card, int version)
{
    return QStringLiteral("W%1C%2V%3").arg(writer).arg(card).arg(version);
}

inline TScheda make(const QString &token)
{
    TScheda record;
    for (int f = 0; f < TScheda::FieldCount; ++f) {
        const auto field = TScheda::Field(f);
        if (field == TScheda::InVendita)
            continue;
        QString text;
        while (text.size() < TScheda::capacity(field))
            text += token + u'|';
        record.setText(field, text.left(TScheda::capacity(field)));
    }
    const int version = token.mid(token.indexOf(u'V') + 1).toInt();
    record.setForSale(version % 2 == 0);
    return record;
}

struct Parsed
{
    bool whole = false; // exactly the record make() gives for its token
    int writer = -1;
    int card = -1;
    int version = -1;
};

// Checks a record read back. Expected bytes are cached by token, as the same
// versions are read over and over.
class Checker final
{
public:
    Parsed parse(const TScheda &record)
    {
        Parsed parsed;
        const QString titolo = record.text(TScheda::Titolo);
        const QString token = titolo.left(titolo.indexOf(u'|'));
        if (!token.startsWith(u'W') || !token.contains(u'C') || !token.contains(u'V'))
            return parsed;
        auto it = m_expected.constFind(token);
        if (it == m_expected.cend())
            it = m_expected.insert(token, make(token).toBytes());
        if (record.toBytes() != *it)
            return parsed;
        const qsizetype c = token.indexOf(u'C');
        const qsizetype v = token.indexOf(u'V');
        parsed.writer = token.mid(1, c - 1).toInt();
        parsed.card = token.mid(c + 1, v - c - 1).toInt();
        parsed.version = token.mid(v + 1).toInt();
        parsed.whole = true;
        return parsed;
    }

private:
    QHash<QString, QByteArray> m_expected;
};

} // namespace SoakRecord
