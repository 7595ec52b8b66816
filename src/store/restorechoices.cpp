/*
 * Gathers what a restore can offer: one Choice per catalog in each safety copy, with that copy's
 * photo and attachment file counts. It also records each named catalog's current state in the
 * program folder. read() builds everything at once, and the other methods only look at m_current.
 */
#include "store/restorechoices.h"

#include "base/text.h"
#include "store/programfolder.h"
#include "store/safetycopies.h"
#include "store/tscheda.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

RestoreChoices RestoreChoices::read(const QString &programFolder)
{
    RestoreChoices out;
    const ProgramFolder folder(programFolder);
    // The prefixes are the folder names plus '/', for example "Foto_Carte/", matching the copies'
    // relative file names.
    const QString photosPrefix = QFileInfo(folder.photosFolder()).fileName() + u'/';
    const QString attachmentsPrefix = QFileInfo(folder.attachmentsFolder()).fileName() + u'/';
    const QList<SafetyCopies::Copy> copies = SafetyCopies(programFolder).list();
    for (const SafetyCopies::Copy &copy : copies) {
        for (const SafetyCopies::CatalogCopy &c : copy.catalogs) {
            Choice choice{copy.name, copy.when, c.fileName, c.cards, 0, 0};
            for (const QString &f : c.files) {
                if (f.startsWith(photosPrefix))
                    ++choice.photos;
                else if (f.startsWith(attachmentsPrefix))
                    ++choice.attachments;
            }
            out.m_choices.append(choice);
            // Keyed by file name, so a catalog found in several copies gets one entry.
            out.m_current.insert(c.fileName, {});
        }
    }

    const QStringList photos = QDir(folder.photosFolder()).entryList(QDir::Files | QDir::Hidden);
    for (auto it = out.m_current.begin(); it != out.m_current.end(); ++it) {
        const QFileInfo info(folder.catalogPath(it.key()));
        it->exists = info.isFile();
        // Integer division ignores a trailing partial record.
        it->cards = it->exists ? info.size() / TScheda::RecordSize : 0;
        const QString name = ProgramFolder::catalogName(it.key());
        it->photos = int(std::count_if(photos.cbegin(), photos.cend(), [&name](const QString &photo) {
            // Counts both front and back photos, skipping names with leading zeros or belonging to
            // another catalog.
            return ProgramFolder::photoPosition(photo, name) > 0;
        }));
    }
    return out;
}

QStringList RestoreChoices::catalogs() const
{
    QStringList names = m_current.keys();
    // As the catalog list sorts them: A to Z folded, the rest by code.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = Text::compareFolded(a, b);
        // Names equal when folded are ordered by UTF-16 code, giving a strict, repeatable order.
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

bool RestoreChoices::hasCopyOf(const QString &catalogFileName) const
{
    return m_current.contains(catalogFileName);
}
