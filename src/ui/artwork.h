#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

// Pictures of the product: SVG files from the resources, rendered at the size
// a control needs (and cached).
namespace Artwork {

QPixmap pixmap(const QString &svgResource, QSize size, qreal devicePixelRatio = 1.0);

} // namespace Artwork

namespace Artwork {

// The product name as title artwork, drawn to fill `size`.
QPixmap title(QSize size, const QString &text = QStringLiteral("Velmira"));

// A strip of one line of text, centred, in the given colour.
QPixmap strip(QSize size, const QString &text, const QColor &color);

// An instruction banner: a heading in capitals over a few lines of text, on
// a white card with a coloured band on the left.
QPixmap banner(QSize size, const QString &heading, const QStringList &lines, const QColor &accent);

} // namespace Artwork
