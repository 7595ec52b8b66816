#include "tfrmtrovacartoline.h"

TfrmTrovaCartoline::TfrmTrovaCartoline(const AppContext &context, const QString &catalogPath,
         std::function<void(qint64 position)> openRecord, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_catalogPath(catalogPath)
    , m_openRecord(std::move(openRecord))
{
    setObjectName(QStringLiteral("TfrmTrovaCartoline"));
    setWindowTitle(QStringLiteral(" Trova carte Pokémon in archivio"));
}
