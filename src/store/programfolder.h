#pragma once

#include <QString>

// The layout of the program folder: every file Velmira keeps lies in it, so
// copying that one folder is a complete backup.
//
//   <catalog name>.pkm                        one catalog
//   Foto_Carte/<catalog>_Foto_A_<pos>.jpg     front photo of a sheet
//   Foto_Carte/<catalog>_Foto_B_<pos>.jpg     back photo
//   Documenti_Allegati/<file name>            attached files of all sheets
//   unins000.dll                              password store (an INI file)
//   Archivio_Carte.xls                        spreadsheet export
//   Guida.pdf                                 user guide
class ProgramFolder final
{
public:
    // `folder` is made to end with a separator if it does not.
    explicit ProgramFolder(const QString &folder);

    // The folder of the running executable, with a trailing separator.
    static QString ofExecutable();

    QString path() const { return m_folder; }

    QString catalogPath(const QString &fileName) const;
    // A catalog file name less its last four characters (".pkm" in any case).
    static QString catalogName(const QString &fileName);

    QString photosFolder() const;
    // A sheet's photo files, named after the trimmed catalog name and the
    // trimmed position text: "Base_Foto_A_12.jpg" and "Base_Foto_B_12.jpg".
    QString frontPhotoPath(const QString &catalogName, const QString &position) const;
    QString backPhotoPath(const QString &catalogName, const QString &position) const;
    // The same names without the folder.
    static QString frontPhotoName(const QString &catalogName, const QString &position);
    static QString backPhotoName(const QString &catalogName, const QString &position);
    // The position whose front or back photo `fileName` is, for the catalog
    // of that name: "Base_Foto_B_12.jpg" is 12 for Base. 0 when it names no
    // photo of that catalog (another catalog's, a position written with
    // leading zeros, not ".jpg").
    static qint64 photoPosition(const QString &fileName, const QString &catalogName);
    // Creates the photos folder with any missing parent; false on failure.
    bool ensurePhotosFolder() const;

    QString attachmentsFolder() const;
    QString attachmentPath(const QString &fileName) const;
    bool ensureAttachmentsFolder() const;

    QString passwordStorePath() const;
    // The password store's file name, which the installation ships and a
    // new data folder receives a copy of.
    static QString passwordStoreName();
    QString exportPath() const;
    QString guidePath() const;

private:
    QString m_folder;
};
