#include "tfrmguida.h"

TfrmGuida::TfrmGuida(const AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfrmGuida"));
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));
}

void TfrmGuida::showTopic(const AppContext &context, QWidget *parent, HelpTopic)
{
    TfrmGuida dialog(context, parent);
    dialog.exec();
}
