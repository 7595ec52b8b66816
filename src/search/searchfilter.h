#pragma once

#include "store/catalogtexts.h"
#include "store/tscheda.h"

#include <QByteArray>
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
    // The same for the record in `row` of a catalog's texts.
    bool matches(const CatalogTexts &texts, qint64 row) const;

private:
    template<typename FieldText> bool matchesFields(FieldText fieldText) const;

    struct Term
    {
        TScheda::Field field;
        // The typed text folded, in the catalog's code page. A text with a
        // character that the code page lacks can be in no record.
        QByteArray folded;
        bool storable;
    };
    QList<Term> m_terms;
};
