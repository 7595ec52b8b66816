#pragma once

#include "store/tscheda.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// Large catalogs for the benchmarks, written raw in 4 MB chunks.
namespace GeneratedCatalog {

// Card names and sets to draw from: name i % 12, set i % 5.
inline QString name(int i)
{
    static const char *const names[] = {"Pikachu", "Charizard", "Bulbasaur", "Squirtle",   "Mewtwo",  "Eevee",
                                        "Snorlax", "Gengar",    "Raichu",    "Jigglypuff", "Psyduck", "Onix"};
    return QString::fromLatin1(names[i % 12]);
}

inline QString set(int i)
{
    static const char *const sets[] = {"Set Base", "Giungla", "Fossili", "Team Rocket", "Neo Genesis"};
    return QString::fromLatin1(sets[i % 5]);
}

// Writes `records` cards, card(i) for i = 0 .. records - 1.
template<typename MakeCard> bool write(const QString &path, int records, MakeCard card)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    for (int i = 0; i < records; ++i) {
        chunk += card(i).toBytes();
        if (chunk.size() >= (1 << 22)) {
            if (file.write(chunk) != chunk.size())
                return false;
            chunk.clear();
        }
    }
    return file.write(chunk) == chunk.size();
}

} // namespace GeneratedCatalog
