#pragma once

#include "base/appcontext.h"

#include <QDialog>
#include <QString>

#include <array>

class PictureButton;
class QLabel;
class QLineEdit;
class QPushButton;

// The attachments screen: up to three files attached to the current sheet,
// each with a description. A chosen file is copied into the attachments
// folder at once; the names and descriptions go back to the card editor on
// "Applica e chiudi" (the dialog is accepted and values() hands them over)
// and reach the catalog with the editor's next save. Only the card editor
// opens it; its hidden marker lblMemory says so ("cartoline").
class TfrmAllegaCartella final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmAllegaCartella)

public:
    static constexpr int SlotCount = 3;

    // The six values the screen edits, slot by slot.
    struct Values
    {
        std::array<QString, SlotCount> files;
        std::array<QString, SlotCount> descriptions;
    };

    TfrmAllegaCartella(const AppContext &context, QWidget *parent);

    // Fills the six boxes, each trimmed; a file name shows as its bare name.
    void setValues(const Values &values);
    // The trimmed texts of the six boxes.
    Values values() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Slot
    {
        QLabel *lblCampoFile = nullptr;
        QLineEdit *txtFile = nullptr;
        PictureButton *imgCancella = nullptr;
        QPushButton *btnSfoglia = nullptr;
        QPushButton *btnApri = nullptr;
        QLabel *lblCampoDesc = nullptr;
        QLineEdit *txtDesc = nullptr;
        // The last description that could be stored, put back when a typed
        // or pasted character has no Windows-1252 byte.
        QString storableDesc;
    };

    void buildSlot(int index, QWidget *parent, int top);

    void btnSfogliaClick(int index);
    void btnApriClick(int index);
    void imgCancellaClick(int index);
    void txtFileChange(int index);
    void txtDescEdited(int index);
    void btnApplicaClick();
    void btnAnnullaClick();

    void warn(const QString &text);

    AppContext m_context;
    std::array<Slot, SlotCount> m_slots;

    // Controls, named as their objectName.
    QLabel *imgBanner = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnApplica = nullptr;
    QLabel *lblMemory = nullptr;
};
