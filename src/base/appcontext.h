#pragma once

#include "base/camerasource.h"
#include "base/datafolderchoice.h"
#include "base/dialogs.h"
#include "base/helptopic.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// What every screen works with, decided once at start-up and passed in: the
// program folder (with a trailing separator), the dialog seam, the way to
// open a guide topic (the guide dialog lives in the application layer, above
// the screens that offer help) and the way to reach a camera.
struct AppContext
{
    // Where the catalogs, photos, attachments and the password store lie:
    // beside the executable in a portable folder, the user's own data folder
    // in an installed program, or the folder chosen at start-up.
    QString programFolder;
    Dialogs *dialogs = nullptr;
    std::function<void(QWidget *parent, HelpTopic topic)> showGuide;
    // Makes a camera source for the webcam screen, one per opening.
    std::function<std::unique_ptr<CameraSource>()> makeCamera = {};
    // Where the program's own files lie (Guida.pdf); empty means the program
    // folder, as in a portable folder.
    QString installFolder = {};
    // How the program folder was chosen, for the launcher to say.
    DataFolderChoice::Mode folderMode = DataFolderChoice::Mode::Portable;

    // Told when cards were added to a catalog by a screen other than the
    // editor (an import), so that the catalog's value history follows.
    std::function<void(const QString &catalogPath)> catalogChanged = {};

    QString installationFolder() const { return installFolder.isEmpty() ? programFolder : installFolder; }

    void noteCatalogChanged(const QString &catalogPath) const
    {
        if (catalogChanged)
            catalogChanged(catalogPath);
    }

    void guide(QWidget *parent, HelpTopic topic) const
    {
        if (showGuide)
            showGuide(parent, topic);
    }

    // A new camera source, or none when the program has no way to capture.
    std::unique_ptr<CameraSource> camera() const { return makeCamera ? makeCamera() : nullptr; }
};
