#include "tfrminvendita.h"

TfrmInVendita::TfrmInVendita(const AppContext &context, const QString &catalogPath,
         std::function<void(qint64 position)> openRecord, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_catalogPath(catalogPath)
    , m_openRecord(std::move(openRecord))
{
    setObjectName(QStringLiteral("TfrmInVendita"));
    setWindowTitle(QStringLiteral(" Riepilogo carte Pokémon in vendita"));
}
