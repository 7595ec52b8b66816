#pragma once

#include "base/appcontext.h"

#include <QDialog>

#include <array>
#include <functional>

class FocusGlow;
class QLabel;
class QLineEdit;
class QPushButton;
class SummaryPanel;

// The find screen: up to ten partial-match filters over the catalog open in
// the card editor, the list of matching cards as summary lines, find-in-list,
// printing of the list, and a double-click that brings a card back into the
// editor.
class TfrmTrovaCartoline final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmTrovaCartoline)

public:
    static constexpr int BoxCount = 10;

    // openRecord shows the record at a position in the card editor.
    TfrmTrovaCartoline(const AppContext &context, const QString &catalogPath,
                       std::function<void(qint64 position)> openRecord, QWidget *parent);

    // Empties the list and hides the waiting line on every way out.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFilterPanel();
    void FormShow();
    void btnCercaMouseDown();
    void btnCercaClick();
    void lstRecordsDblClick();
    void btnStampaClick();

    AppContext m_context;
    QString m_catalogPath;
    std::function<void(qint64)> m_openRecord;

    QWidget *panAvvio = nullptr;
    SummaryPanel *panContainer = nullptr;
    // The filter boxes in the order of their captions, tab and Enter order.
    std::array<QLineEdit *, BoxCount> m_boxes{};
    std::array<FocusGlow *, BoxCount> m_glows{};
    QPushButton *btnCerca = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QLabel *lblAttendere = nullptr;
    QLabel *lblConta = nullptr;
    QLabel *lblMemory = nullptr;
};
