#pragma once

#include "search/summarydialog.h"

// The for-sale summary: as soon as it opens, every card of the catalog that
// is marked for sale, one summary line each, with find-in-list, printing and
// a double-click that brings the card back into the editor.
class TfrmInVendita final : public SummaryDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmInVendita)

public:
    // openRecord shows the record at a position in the card editor; it
    // returns false when the editor kept its card (the user chose to stay
    // with unsaved changes), and the screen then stays open.
    TfrmInVendita(const AppContext &context, const QString &catalogPath,
                  std::function<bool(qint64 position)> openRecord, QWidget *parent);

protected:
    void FormShow() override;
};
