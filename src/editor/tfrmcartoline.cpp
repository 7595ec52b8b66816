#include "tfrmcartoline.h"

#include <QCloseEvent>

TfrmCartoline::TfrmCartoline(const AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfrmCartoline"));
    setWindowTitle(QStringLiteral(" Velmira - Archivio Carte Pokémon"));
}

void TfrmCartoline::openCatalog(const QString &path, const QString &name)
{
    m_path = path;
    m_name = name;
}

bool TfrmCartoline::showRecordAt(qint64)
{
    return false;
}

TScheda TfrmCartoline::currentCard() const
{
    return {};
}

QImage TfrmCartoline::frontPicture() const
{
    return {};
}

QString TfrmCartoline::catalogPath() const
{
    return m_path;
}

QString TfrmCartoline::catalogName() const
{
    return m_name;
}

void TfrmCartoline::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}
