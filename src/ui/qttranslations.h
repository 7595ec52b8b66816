#pragma once

class QCoreApplication;

// Qt's own texts in Italian: the file and print dialogs, the standard
// buttons, the context menus of the edit boxes.
namespace QtTranslations {

// Installs Qt's Italian catalogue (qtbase_it.qm, from Qt's translations
// folder) on `application`, together with the few texts that catalogue
// lacks. False when the catalogue is not installed: Qt's texts then stay in
// English.
bool install(QCoreApplication &application);

} // namespace QtTranslations
