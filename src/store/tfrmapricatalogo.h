#pragma once

#include "base/appcontext.h"
#include "store/catalogfolder.h"

#include <QWidget>

class QLabel;
class QListWidget;
class PictureButton;

// Open-catalog screen: lists the catalog files of the program folder, hands
// the chosen one to the card editor or deletes it. Created once and shown
// from the launcher; its list is rebuilt on every visit.
class TfrmApriCatalogo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmApriCatalogo)

public:
    explicit TfrmApriCatalogo(const AppContext &context, QWidget *parent = nullptr);

signals:
    // Closed without choosing: the launcher comes back.
    void closedToLauncher();
    // A catalog was chosen: its full path and its name without extension go
    // to the card editor.
    void catalogChosen(const QString &path, const QString &name);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Where closing the screen leads: back to the launcher, or to the card
    // editor with the chosen catalog (APRI ARCHIVIO).
    enum class CloseTo { Launcher, Editor };

    void FormShow();
    void btnApriClick();
    void btnEliminaClick();
    void btnAnnullaClick();
    void imgGuidaClick();
    void btnImportaCarteClick();
    void btnRipristinaClick();
    // The list as the folder is now, `fileName` selected again if listed.
    void refillKeeping(const QString &fileName);
    void setCloseTo(CloseTo closeTo);
    // The chosen catalog by its listed file name; empty for none.
    void setChosen(const QString &fileName);
    // Rebuilds lstFiles from the folder and updates the count line.
    void fillList();
    // File name of the selected entry as the folder lists it; empty if none.
    QString selectedFileName() const;

    // A catalog whose name has blanks around it is renamed to its trimmed
    // name first (after asking), so that its photos are its own. Returns the
    // file name to open, or an empty text when it is not to be opened.
    QString tidiedFileName(const QString &fileName);

    AppContext m_context;
    CatalogFolder m_catalogs;
    CloseTo m_closeTo = CloseTo::Launcher;
    // The chosen catalog's file name as listed, and its full path.
    QString m_chosenFile;
    QString m_chosenPath;

    QListWidget *lstFiles = nullptr;
    QLabel *lblCreati = nullptr;
    PictureButton *btnApri = nullptr;
    PictureButton *btnElimina = nullptr;
    PictureButton *btnAnnulla = nullptr;
    PictureButton *imgGuida = nullptr;
    PictureButton *btnImportaCarte = nullptr;
    PictureButton *btnRipristina = nullptr;
    PictureButton *btnChiavetta = nullptr;
    // Hidden: the chosen path, and the screen marker ("avvio" back to the
    // launcher, "cartoline" on to the editor), shown for what they are.
    QLabel *lblFile = nullptr;
    QLabel *lblMemory = nullptr;
};
