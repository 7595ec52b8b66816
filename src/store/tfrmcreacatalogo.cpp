#include "tfrmcreacatalogo.h"

#include <QCloseEvent>

TfrmCreaCatalogo::TfrmCreaCatalogo(const AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfrmCreaCatalogo"));
    setWindowTitle(QStringLiteral(" Velmira - Creazione archivio carte Pokémon"));
}

void TfrmCreaCatalogo::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}
