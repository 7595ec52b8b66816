#include "tfrmsplash.h"

#include "maker.h"

TfrmSplash::TfrmSplash(const AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfrmSplash"));
    setWindowTitle(QStringLiteral(" Velmira ") + Maker::copyrightLine());
}
