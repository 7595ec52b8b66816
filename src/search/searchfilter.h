#pragma once

#include "tscheda.h"

#include <QList>
#include <QString>

// The find screen's filters: each one a piece of text that must occur
// somewhere in one field of the record. Text is compared exactly as typed
// (a trailing blank must be found too) with only the letters A-Z folded, so
// "È" does not find "è". A filter that is blank after trimming takes no part;
// all the others must match (AND). With no filter every record matches.
class SearchFilter final
{
public:
    // Adds the text typed in the box that searches `field`.
    void add(TScheda::Field field, const QString &typed);

    // The number of filters that take part (non-blank after trimming).
    int count() const { return int(m_terms.size()); }

    bool matches(const TScheda &record) const;

private:
    struct Term
    {
        TScheda::Field field;
        QString folded;
    };
    QList<Term> m_terms;
};
