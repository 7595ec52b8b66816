#pragma once

#include "base/appcontext.h"

#include <QDialog>

#include <functional>

class SummaryPanel;

// The for-sale summary: as soon as it opens, every card of the catalog that
// is marked for sale, one summary line each, with find-in-list, printing and
// a double-click that brings the card back into the editor.
class TfrmInVendita final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmInVendita)

public:
    // openRecord shows the record at a position in the card editor.
    TfrmInVendita(const AppContext &context, const QString &catalogPath,
                  std::function<void(qint64 position)> openRecord, QWidget *parent);

    // Empties the list on every way out.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormShow();
    void lstRecordsDblClick();
    void btnStampaClick();

    AppContext m_context;
    QString m_catalogPath;
    std::function<void(qint64)> m_openRecord;

    SummaryPanel *panContainer = nullptr;
};
