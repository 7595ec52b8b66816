#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

// One object of a report template: a text, a rectangle or a picture. Its
// rectangle is in template units (1/96 inch), relative to its band, or to the
// printable area of the page for an object placed on the page itself.
struct ReportObject
{
    enum class Kind { Text, Rectangle, Picture };

    Kind kind = Kind::Text;
    QString name;
    QRectF rect;

    // Text: printed literally, one entry per line; a text never wraps. A line
    // wider than the object prints its beginning, from the object's left
    // edge, cut with "…" at its right edge.
    QStringList lines;
    // Whether setting the text may give the object several lines. A one-line
    // object prints a text with line breaks on one line, each break a blank.
    bool multiLine = false;
    QString fontFamily;
    double pointSize = 8;
    bool bold = false;
    QColor textColor = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Distance from one line to the next in units; 0 takes the font's own.
    double linePitch = 0;

    // Background and outline, for rectangles and texts alike. An invalid
    // colour draws nothing.
    QColor fill;
    QColor frame;
    double frameWidth = 1;

    // Picture: drawn centred and scaled to fit the rectangle, proportions
    // kept.
    QImage picture;

    QString text() const { return lines.join(u'\n'); }
};
