#include "tfrmapricatalogo.h"

#include <QCloseEvent>

TfrmApriCatalogo::TfrmApriCatalogo(const AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfrmApriCatalogo"));
    setWindowTitle(QStringLiteral(" Velmira - Apertura archivio carte Pokémon"));
}

void TfrmApriCatalogo::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closedToLauncher();
}
