#pragma once

#include "store/programfolder.h"
#include "store/tscheda.h"
#include "support/foldersnapshot.h"
#include "support/passwordstorefixture.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

// Small program folders for the tests of what works on whole catalogs (the
// command line, the import, the export, the check, the backup): catalogs
// written the way the application writes them, photos and attachments.
namespace SampleFolder {

using Fields = QList<QPair<TScheda::Field, QString>>;

inline TScheda card(const Fields &fields)
{
    TScheda record;
    record.setForSale(false);
    record.setText(TScheda::Valore, QStringLiteral("0,00"));
    for (const auto &[field, text] : fields)
        record.setText(field, text);
    return record;
}

// Cards that exercise every awkward corner of the text: accents and the
// euro sign, separators, quotes, line breaks, tabs, a full-length title,
// the bytes Windows-1252 leaves unassigned, and attachments.
inline QList<TScheda> awkwardCards()
{
    return {
        card({{TScheda::Titolo, QStringLiteral("Pikachu")},
              {TScheda::Tipologia, QStringLiteral("Set Base")},
              {TScheda::Editore, QStringLiteral("Pokémon")},
              {TScheda::Anno, QStringLiteral("1999")},
              {TScheda::Valore, QStringLiteral("12,50")},
              {TScheda::Dimensioni, QStringLiteral("Italiano")},
              {TScheda::Rarita, QStringLiteral("Comune")},
              {TScheda::Note, QStringLiteral("Più bella: «perfetta» – 5€")},
              {TScheda::InVendita, TScheda::forSaleYes()}}),
        card({{TScheda::Titolo, QStringLiteral("Charizard; \"olografica\"")},
              {TScheda::Tipologia, QStringLiteral("Set Base")},
              {TScheda::Anno, QStringLiteral("1999")},
              {TScheda::Valore, QStringLiteral("350,00")},
              {TScheda::Testo, QStringLiteral("Riga uno\r\nRiga due\nRiga tre\rfine")},
              {TScheda::Timbro, QStringLiteral("a\tb  c   d")},
              {TScheda::File01, QStringLiteral("certificato.pdf")},
              {TScheda::Desc01, QStringLiteral("Certificato PSA, 10 / 10")}}),
        card({{TScheda::Titolo, QString(120, u'M')},
              {TScheda::Descrizione, QStringLiteral("x,y;z <tag> & 'apici'")},
              {TScheda::Valore, QStringLiteral("0,00")},
              {TScheda::Carta, QString(QChar(0x81)) + QStringLiteral("nascosto") + QChar(0x9D)},
              {TScheda::InVendita, TScheda::forSaleNo()}}),
        card({{TScheda::Titolo, QStringLiteral("=SOMMA(1;2)")}, {TScheda::Note, QStringLiteral("-1")}}),
    };
}

inline bool writeCatalog(const QString &path, const QList<TScheda> &records)
{
    return TestFiles::writeRecords(path, records);
}

inline QByteArray readAll(const QString &path)
{
    return TestFiles::contents(path);
}

// Creates the file's folder first.
inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return TestFiles::writeBytes(path, bytes);
}

// Both photo files of positions 1..count.
inline bool writePhotos(const QString &folder, const QString &catalogName, int count)
{
    const ProgramFolder pf(folder);
    pf.ensurePhotosFolder();
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int p = 1; p <= count; ++p) {
        if (!image.save(pf.frontPhotoPath(catalogName, QString::number(p)), "JPG")
            || !image.save(pf.backPhotoPath(catalogName, QString::number(p)), "JPG"))
            return false;
    }
    return true;
}

// Every file and folder below `folder`: equal snapshots mean nothing was
// created, removed or changed.
inline FolderSnapshot snapshot(const QString &folder)
{
    return FolderSnapshot::take(folder, {}, FolderSnapshot::Entries::FilesAndFolders);
}

// A program folder with a bit of everything: the awkward cards with their
// photos and the attachment they name, an empty catalog, a password store,
// an empty folder and a hidden file.
inline bool writeFullFolder(const QString &folder)
{
    const ProgramFolder pf(folder);
    return writeFile(pf.passwordStorePath(), PasswordStoreFixture::text(PasswordStoreFixture::firstAccess()))
        && writeCatalog(pf.catalogPath(QStringLiteral("Base.pkm")), awkwardCards())
        && writeCatalog(pf.catalogPath(QStringLiteral("Vuoto.pkm")), {})
        && writePhotos(folder, QStringLiteral("Base"), 4)
        && writeFile(pf.attachmentPath(QStringLiteral("certificato.pdf")), QByteArray(5000, 'p'))
        && QDir().mkpath(folder + QStringLiteral("/Vuota")) && writeFile(folder + QStringLiteral("/.nascosto"), "h");
}

// A catalog Base of three sound cards with both photos each; the second
// names the attachment doc.pdf, which is there.
inline bool writeSoundCatalog(const QString &folder)
{
    const ProgramFolder pf(folder);
    QList<TScheda> cards;
    for (int i = 1; i <= 3; ++i)
        cards.append(card({{TScheda::Titolo, QStringLiteral("Carta %1").arg(i)},
                           {TScheda::File01, i == 2 ? QStringLiteral("doc.pdf") : QString()}}));
    return writeCatalog(pf.catalogPath(QStringLiteral("Base.pkm")), cards)
        && writePhotos(folder, QStringLiteral("Base"), 3)
        && writeFile(pf.attachmentPath(QStringLiteral("doc.pdf")), "%PDF");
}

} // namespace SampleFolder
