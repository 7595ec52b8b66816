#pragma once

#include "store/tscheda.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

// A card as a collector would print it, and a camera-sized photo of a card
// on a table, for the report tests and benchmark.
namespace SampleCard {

// The card, every text field filled, and the name of its catalog.
TScheda card();
QString catalogName();

// A photo of `size` pixels, drawn: a card with a frame, a picture window and
// text lines, on a wooden table.
QImage photo(QSize size);

// `count` summary lines of different cards, sorted as the lists show them.
QStringList summaryLines(int count);

} // namespace SampleCard
