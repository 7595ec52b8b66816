#pragma once

#include "base/helptopic.h"

#include <QList>
#include <QString>
#include <QStringList>

// The texts of the guide: a title and a list of paragraphs per topic. Each
// paragraph is written once; the catalog and editor topics are built from
// the paragraphs of the launcher's tour, so they can never drift apart.
class HelpTopics final
{
public:
    static QList<HelpTopic> all();

    static QString title(HelpTopic topic);
    static QStringList paragraphs(HelpTopic topic);
    // The paragraphs joined by an empty line: CR LF CR LF between each pair.
    static QString text(HelpTopic topic);

    static QString separator() { return QStringLiteral("\r\n\r\n"); }
};
