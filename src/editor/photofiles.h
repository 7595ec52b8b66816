#pragma once

#include "store/programfolder.h"
#include "editor/slotpicture.h"

#include <QString>

// Moves pictures between the editor's two photo slots and the photo files of
// a sheet (Foto_Carte/<catalog>_Foto_A_<position>.jpg and _Foto_B_). Each
// side is read and written on its own: a missing or broken file affects only
// its own slot.
class PhotoFiles final
{
public:
    enum class Side { Front, Back };

    explicit PhotoFiles(const QString &programFolder);

    // The photo file of a side of the card at `position` (1-based).
    QString path(Side side, const QString &catalogName, qint64 position) const;

    static QImage placeholder(Side side);

    // The photo file's picture, remembering the file as its origin: at its
    // own size, or, when `shownSize` is valid, decoded only as large as it
    // is shown (SlotPicture::fullImage() reads the rest when needed). A file
    // that is missing or not a picture gives the side's placeholder; `ok`
    // (if given) tells which happened. The placeholder standing in for a file
    // that exists but could not be read keeps that file as its origin, so
    // that saving does not overwrite it.
    SlotPicture load(Side side, const QString &catalogName, qint64 position, bool *ok = nullptr,
                     QSize shownSize = {}) const;

    // Writes the slot as JPEG at its own size, replacing the file only once
    // the new one is complete. A slot still holding the picture read from
    // this very file leaves the file untouched; a picture decoded smaller
    // from another file is read at its own size first. On success the
    // slot's origin becomes the file; on failure the slot is left exactly as
    // it was.
    bool save(Side side, const QString &catalogName, qint64 position, SlotPicture *slot) const;

private:
    ProgramFolder m_folder;
};
