#pragma once

#include "ui/gradientwidget.h"
#include "search/listfinder.h"
#include "search/summaryentry.h"
#include "search/summarytotals.h"

#include <QList>

#include <optional>

class Dialogs;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class SummaryModel;

// The results panel shared by the find screen and the for-sale summary: the
// find box with "Trova", the list of summary lines, the instruction line,
// optionally the count label, and the "Stampa" and "Chiudi" buttons. The
// screen that holds it decides what a double-click, "Stampa" and "Chiudi" do.
class SummaryPanel final : public GradientWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SummaryPanel)

public:
    static constexpr QSize PanelSize{830, 528};

    SummaryPanel(Dialogs *dialogs, const QString &svgResource, const QString &heading, const QString &subheading,
                 bool showsCount, QWidget *parent);

    // Replaces the list (sorted once) and updates the count label and the
    // totals line: `totals` when the list's maker added them up, or else
    // from the lines.
    void setEntries(QList<SummaryEntry> entries, std::optional<SummaryTotals> totals = {});
    void clear();
    const SummaryModel &model() const { return *m_model; }

    // "N carte, valore totale X €" for the lines of the list, as the line
    // under it shows.
    QString totalsText() const;

    // The row of the selected item, -1 when none is selected.
    int currentRow() const;

    // A new screen's find state: no last find text, an empty find box.
    void resetFind();
    void focusFindBox();

signals:
    void recordChosen();
    void printClicked();
    void closeClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnTrovaClick();
    void updateCount();
    void updateTotals();

    Dialogs *m_dialogs;
    SummaryModel *m_model;
    ListFinder m_finder;
    SummaryTotals m_totals;

    QLineEdit *txtTrova;
    QPushButton *btnTrova;
    QListView *lstRecords;
    QLabel *lblRigo03;
    QLabel *lblTrovate = nullptr;
    QLabel *lblTotali;
    QPushButton *btnStampa;
    QPushButton *btnChiudi;
};
