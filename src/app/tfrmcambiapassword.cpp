#include "tfrmcambiapassword.h"

TfrmCambiaPassword::TfrmCambiaPassword(const AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfrmCambiaPassword"));
    setWindowTitle(QStringLiteral(" Cambia password"));
}
