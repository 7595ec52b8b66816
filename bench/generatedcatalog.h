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

// A card filled the way a collector fills one: most short fields set, a
// description, a card text, a line of notes with accents, now and then an
// attachment. One in four is for sale.
inline TScheda fullCard(int i)
{
    TScheda r;
    r.setText(TScheda::Titolo, name(i) + u' ' + QString::number(i));
    r.setText(TScheda::Tipologia, set(i));
    r.setText(TScheda::Editore, QStringLiteral("Pokémon"));
    r.setText(TScheda::Serie, QStringLiteral("%1/102").arg(i % 102 + 1));
    r.setText(TScheda::Descrizione, QStringLiteral("Prima edizione; busta protettiva, certificato n. %1").arg(i));
    r.setText(TScheda::Anno, QString::number(1999 + i % 20));
    r.setText(TScheda::Valore, QStringLiteral("%1,50").arg(i % 300));
    r.setText(TScheda::Dimensioni, i % 3 ? QStringLiteral("Italiano") : QStringLiteral("Inglese"));
    r.setText(TScheda::Carta, QString::number(i % 151 + 1));
    r.setText(TScheda::Rarita, i % 7 ? QStringLiteral("Comune") : QStringLiteral("Rara olografica"));
    r.setText(TScheda::IndirizzoMit, QStringLiteral("Base"));
    r.setText(TScheda::Destinatario, QStringLiteral("Fulmine: 30 danni"));
    r.setText(TScheda::IndirizzoDes, QStringLiteral("Debolezza: Lotta ×2"));
    r.setText(TScheda::Testo, QStringLiteral("Lancia una moneta. Se esce testa, il Pokémon difensore è paralizzato."));
    r.setText(TScheda::Data, QStringLiteral("60 PS"));
    r.setText(TScheda::Francobollo, QStringLiteral("Elettro"));
    r.setText(TScheda::Stato, QStringLiteral("Ottimo"));
    r.setText(TScheda::Luogo, QStringLiteral("Raccoglitore %1, pagina %2").arg(i / 360 + 1).arg(i % 40 + 1));
    r.setText(TScheda::Note, QStringLiteral("Comprata alla fiera di Modena, più \"bella\" di quella già in vendita."));
    if (i % 10 == 0) {
        r.setText(TScheda::File01, QStringLiteral("certificato_%1.pdf").arg(i));
        r.setText(TScheda::Desc01, QStringLiteral("Certificato di autenticità"));
    }
    r.setForSale(i % 4 == 0);
    return r;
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
