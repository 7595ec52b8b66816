#include "search/summaryprinting.h"

namespace SummaryPrinting {

void print(const AppContext &context, QWidget *parent, const QString &title, const QStringList &lines)
{
    // The summary report comes with the report layer; until it is there the
    // button has nothing to print through.
    Q_UNUSED(context);
    Q_UNUSED(parent);
    Q_UNUSED(title);
    Q_UNUSED(lines);
}

} // namespace SummaryPrinting
