/*
 * Builds TScheda records from lists of texts for the export and slideshow tests, and writes
 * records or raw bytes to files. All the file work is delegated to TestFiles.
 */
#pragma once

#include "store/catalogfile.h"
#include "store/tscheda.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// Catalogs, files and mounts for the tests of the export and the slideshow.
namespace OutputFixture {

inline TScheda card(const QStringList &texts)
{
    // Starts from a new TScheda, so a list shorter than the field count leaves the remaining
    // fields as a new record has them.
    TScheda record;
    // Texts fill fields in Field order from index 0. What setText() returns is not checked, so a
    // text it refuses goes unnoticed here.
    for (int i = 0; i < texts.size(); ++i)
        record.setText(TScheda::Field(i), texts.at(i));
    return record;
}

// The three cards of data/tre_carte.xls, fields Titolo to InVendita.
inline QList<TScheda> threeCards()
{
    // Twenty-two texts per card, one per field. The first card fills every field and puts blanks
    // around its text at index 20. The second card has only a title, a text at index 20 holding
    // characters that XML and HTML must escape, and "No". The third card leaves several fields
    // empty.
    return {
        card({QStringLiteral("Pikachu"),
              QStringLiteral("Base Set"),
              QStringLiteral("Pokémon"),
              QStringLiteral("58/102"),
              QStringLiteral("Prima edizione, PSA 9"),
              QStringLiteral("1999"),
              QStringLiteral("120,50"),
              QStringLiteral("Italiano"),
              QStringLiteral("025"),
              QStringLiteral("Comune"),
              QStringLiteral("Pichu"),
              QStringLiteral("Base"),
              QStringLiteral("Tuonoshock"),
              QStringLiteral("Debolezza: Lotta"),
              QStringLiteral("Può paralizzare il difensore."),
              QStringLiteral("40"),
              QStringLiteral("Lampo"),
              QStringLiteral("Paralisi"),
              QStringLiteral("Ottimo"),
              QStringLiteral("Raccoglitore 1"),
              QStringLiteral("  Bordo giallo  "),
              QStringLiteral("Sì")}),
        card({QStringLiteral("Charizard"),
              {},
              {},
              {},
              {},
              {},
              {},
              {},
              {},
              {},
              {},
              {},
              {},
              {},
              {},
              {},
              {},
              {},
              {},
              {},
              QStringLiteral("Vale > 100 € & più <subito>"),
              QStringLiteral("No")}),
        card({QStringLiteral("Mew"),
              QStringLiteral("Promo"),
              QStringLiteral("Pokémon"),
              QStringLiteral("8"),
              QStringLiteral("È la carta del film"),
              QStringLiteral("2000"),
              QStringLiteral("0,00"),
              {},
              QStringLiteral("151"),
              QStringLiteral("Rara"),
              {},
              QStringLiteral("Base"),
              {},
              {},
              {},
              QStringLiteral("50"),
              QStringLiteral("Psiche"),
              {},
              QStringLiteral("Buono"),
              QStringLiteral("Scatola"),
              {},
              QStringLiteral("No")}),
    };
}

inline bool write(const QString &path, const QList<TScheda> &records)
{
    // Passes on TestFiles' result, so callers can QVERIFY the write.
    return TestFiles::writeRecords(path, records);
}

using TestFiles::contents;

inline bool put(const QString &path, const QByteArray &bytes)
{
    // Writes raw bytes, for files that are not catalogs. It passes on TestFiles' result.
    return TestFiles::writeBytes(path, bytes);
}

} // namespace OutputFixture
