#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

// Pictures of the product: SVG files from the resources and drawn artwork,
// made at the size a control needs in logical pixels and at the device pixel
// ratio of the screens, so that they stay sharp when the screens are scaled
// (125 %, 150 %, 200 %, QT_SCALE_FACTOR).
namespace Artwork {

// The device pixel ratio artwork is drawn at: the highest of the screens',
// so a picture made once at start-up is sharp on any of them.
qreal ratio();

// A transparent pixmap of `size` logical pixels at `devicePixelRatio`;
// painters on it draw in logical coordinates.
QPixmap canvas(QSize size, qreal devicePixelRatio = ratio());

// An SVG from the resources, kept in proportion and centred (and cached).
QPixmap pixmap(const QString &svgResource, QSize size, qreal devicePixelRatio = ratio());

// The product name as title artwork, drawn to fill `size`.
QPixmap title(QSize size, const QString &text = QStringLiteral("Velmira"));

// A strip of one line of text, centred, in the given colour.
QPixmap strip(QSize size, const QString &text, const QColor &color);

// An instruction banner: a heading in capitals over a few lines of text, on
// a white card with a coloured band on the left.
QPixmap banner(QSize size, const QString &heading, const QStringList &lines, const QColor &accent);

// An instruction banner with a badge: an SVG icon on a round blue badge
// beside a heading and one-line instructions (each cut with "…" if it does
// not fit), on a white card.
QPixmap badgeBanner(QSize size, const QString &svgResource, const QString &heading, const QStringList &lines);

} // namespace Artwork
