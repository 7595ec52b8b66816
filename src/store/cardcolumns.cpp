#include "store/cardcolumns.h"

#include "base/text.h"
#include "store/cardfields.h"

#include <QHash>

namespace {

QList<CardColumns::Column> buildColumns()
{
    QList<CardColumns::Column> columns;
    columns.append({CardColumns::Kind::Position, TScheda::Titolo, QStringLiteral("Posizione")});
    for (int f = 0; f < TScheda::FieldCount; ++f) {
        const auto field = TScheda::Field(f);
        columns.append({CardColumns::Kind::Field, field, CardFields::title(field)});
    }
    columns.append({CardColumns::Kind::FrontPhoto, TScheda::Titolo, QStringLiteral("Foto fronte")});
    columns.append({CardColumns::Kind::BackPhoto, TScheda::Titolo, QStringLiteral("Foto retro")});
    return columns;
}

QHash<QString, int> buildKeys()
{
    QHash<QString, int> keys;
    const auto &columns = CardColumns::all();
    for (int i = 0; i < columns.size(); ++i) {
        keys.insert(CardColumns::foldedKey(columns.at(i).label), i);
        if (columns.at(i).kind == CardColumns::Kind::Field) {
            keys.insert(CardColumns::foldedKey(TScheda::fieldName(columns.at(i).field)), i);
            keys.insert(CardColumns::foldedKey(CardFields::caption(columns.at(i).field)), i);
        }
    }
    return keys;
}

} // namespace

const QList<CardColumns::Column> &CardColumns::all()
{
    static const QList<Column> columns = buildColumns();
    return columns;
}

QStringList CardColumns::labels()
{
    QStringList out;
    for (const Column &c : all())
        out.append(c.label);
    return out;
}

QString CardColumns::foldedKey(const QString &header)
{
    const QString decomposed = Text::trimmed(header).normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    bool blank = false;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c.isSpace()) {
            blank = true;
            continue;
        }
        if (blank && !key.isEmpty())
            key += u' ';
        blank = false;
        key += c.toCaseFolded();
    }
    while (key.endsWith(u'€') || key.endsWith(u':') || key.endsWith(u' '))
        key.chop(1);
    return key;
}

const CardColumns::Column *CardColumns::match(const QString &header)
{
    static const QHash<QString, int> keys = buildKeys();
    const auto it = keys.constFind(foldedKey(header));
    return it == keys.constEnd() ? nullptr : &all().at(*it);
}
