#pragma once

#include "search/summarydialog.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// The find screen: up to ten partial-match filters over the catalog open in
// the card editor, the list of matching cards as summary lines, find-in-list,
// printing of the list, and a double-click that brings a card back into the
// editor.
class TfrmTrovaCartoline final : public SummaryDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmTrovaCartoline)

public:
    static constexpr int BoxCount = 10;

    // openRecord shows the record at a position in the card editor; it
    // returns false when the editor kept its card (the user chose to stay
    // with unsaved changes), and the screen then stays open.
    TfrmTrovaCartoline(const AppContext &context, const QString &catalogPath,
                       std::function<bool(qint64 position)> openRecord, QWidget *parent);

    // Also hides the waiting line on every way out.
    void done(int result) override;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFilterPanel();
    void btnCercaMouseDown();
    void btnCercaClick();

    QWidget *panAvvio = nullptr;
    // The filter boxes in the order of their captions, tab and Enter order.
    std::array<QLineEdit *, BoxCount> m_boxes{};
    QPushButton *btnCerca = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QLabel *lblAttendere = nullptr;
    QLabel *lblConta = nullptr;
    QLabel *lblMemory = nullptr;
};
