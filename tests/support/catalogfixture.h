#pragma once

#include "store/catalogfile.h"
#include "store/tscheda.h"

#include <QList>
#include <QPair>
#include <QString>

// Test catalogs written the way the application writes them.
namespace CatalogFixture {

using Fields = QList<QPair<TScheda::Field, QString>>;

inline TScheda card(const Fields &fields)
{
    TScheda record;
    for (const auto &[field, text] : fields)
        record.setText(field, text);
    return record;
}

// A card with the five columns of the summary line and its for-sale flag.
inline TScheda card(const QString &name, const QString &set = {}, const QString &year = {}, const QString &value = {},
                    const QString &forSale = TScheda::forSaleNo())
{
    return card({{TScheda::Titolo, name},
                 {TScheda::Tipologia, set},
                 {TScheda::Anno, year},
                 {TScheda::Valore, value},
                 {TScheda::InVendita, forSale}});
}

// Every field that saving requires, filled.
inline Fields complete(const QString &name)
{
    return {{TScheda::Titolo, name},
            {TScheda::Tipologia, QStringLiteral("Set Base")},
            {TScheda::Editore, QStringLiteral("Pokémon")},
            {TScheda::Serie, QStringLiteral("4/102")},
            {TScheda::Anno, QStringLiteral("1999")}};
}

// Appends every record in order; false when any append failed.
inline bool write(const QString &path, const QList<TScheda> &records)
{
    for (const TScheda &record : records) {
        if (Catalog::append(path, record) <= 0)
            return false;
    }
    return true;
}

} // namespace CatalogFixture
