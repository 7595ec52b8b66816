#include "searchfilter.h"

#include "text.h"

void SearchFilter::add(TScheda::Field field, const QString &typed)
{
    if (Text::trimmed(typed).isEmpty())
        return;
    // The typed text itself, blanks included, is what is looked for.
    m_terms.append({field, Text::foldAscii(typed)});
}

bool SearchFilter::matches(const TScheda &record) const
{
    for (const Term &term : m_terms) {
        if (!Text::foldAscii(record.text(term.field)).contains(term.folded, Qt::CaseSensitive))
            return false;
    }
    return true;
}
