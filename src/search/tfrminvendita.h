#pragma once

#include "appcontext.h"

#include <QDialog>

#include <functional>

// (placeholder until the search screens are built)
class TfrmInVendita final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmInVendita)

public:
    // openRecord shows the record at a position in the card editor.
    TfrmInVendita(const AppContext &context, const QString &catalogPath,
         std::function<void(qint64 position)> openRecord, QWidget *parent);

private:
    AppContext m_context;
    QString m_catalogPath;
    std::function<void(qint64)> m_openRecord;
};
