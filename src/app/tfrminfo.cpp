#include "tfrminfo.h"

TfrmInfo::TfrmInfo(const AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfrmInfo"));
    setWindowTitle(QStringLiteral(" Informazioni su Velmira"));
}
