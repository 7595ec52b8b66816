#include "tfrmpassword.h"

TfrmPassword::TfrmPassword(const AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfrmPassword"));
    setWindowTitle(QStringLiteral(" Velmira - Autenticazione"));
}

void TfrmPassword::prepareForReturn()
{
}
