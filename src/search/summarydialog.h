#pragma once

#include "base/appcontext.h"

#include <QDialog>

#include <functional>

class SummaryPanel;

// What the find screen and the for-sale summary share: a fixed 862 x 560
// dialog on the dark gradient, centred on the screen each time it is shown;
// Enter and Esc do nothing by themselves (the screen closes only through its
// own buttons); a results panel whose double-clicked line goes back to the
// card editor and closes the dialog, and whose "Stampa" prints the list under
// the screen's title. Every way out empties the list.
class SummaryDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SummaryDialog)

public:
    void done(int result) override;

protected:
    // openRecord shows the record at a position in the card editor; it
    // returns false when the editor kept its card (the user chose to stay
    // with unsaved changes), and the screen then stays open.
    SummaryDialog(const AppContext &context, const QString &catalogPath,
                  std::function<bool(qint64 position)> openRecord, const QString &printTitle, QWidget *parent);

    // Makes the results panel, centred on the background, and connects its
    // double-click, "Stampa" and "Chiudi".
    SummaryPanel *makePanel(const QString &svgResource, const QString &heading, const QString &subheading,
                            bool showsCount);

    // What the screen does each time it is shown, once it is centred.
    virtual void FormShow() = 0;

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    QWidget *background() const { return m_background; }
    // Where a panel of SummaryPanel::PanelSize sits, centred in the window.
    QPoint panelPosition() const;

    AppContext m_context;
    QString m_catalogPath;
    SummaryPanel *panContainer = nullptr;

private:
    void lstRecordsDblClick();
    void btnStampaClick();

    std::function<bool(qint64)> m_openRecord;
    QString m_printTitle;
    QWidget *m_background;
};
