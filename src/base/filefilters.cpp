/*
 * Rewrites Windows-style dialog filters into a form Qt's file dialog can match, keeping each label
 * as written.
 */
#include "base/filefilters.h"

#include <QRegularExpression>

namespace FileFilters {

QStringList forQtDialog(const QString &filters)
{
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    QStringList out;
    bool needed = false;
    for (const QString &filter : filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        const QString label = filter.trimmed();
        const qsizetype open = label.lastIndexOf(u'(');
        // A filter that does not end in a bracketed pattern list is passed through unchanged.
        if (open < 0 || !label.endsWith(u')')) {
            out << label;
            continue;
        }
        const QString written = label.mid(open + 1, label.size() - open - 2);
        QStringList patterns = written.split(separators, Qt::SkipEmptyParts);
        // Windows means every file by "*.*"; Qt would skip names without a dot.
        for (QString &pattern : patterns) {
            if (pattern == u"*.*")
                pattern = QStringLiteral("*");
        }
        const QString qt = patterns.join(u' ');
        // Normalised separators also count as a change: "(*.jpg; *.jpeg)" becomes "*.jpg *.jpeg",
        // which differs from the original.
        if (qt != written)
            needed = true;
        out << label + QStringLiteral(" (") + qt + u')';
    }
    // An empty list means the caller can use the filters as they are. For example, "Tutti i file
    // (*.*)" becomes "Tutti i file (*.*) (*)", so the list is returned.
    return needed ? out : QStringList();
}

} // namespace FileFilters
