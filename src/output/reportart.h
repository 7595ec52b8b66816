#pragma once

#include <QImage>

// Drawn pictures of the card print and preview screens.
namespace ReportArt {

// The picture printed when the editor hands over no photo: a blank card
// outline with a short note, the size of a photo slot.
QImage missingPhoto();

} // namespace ReportArt
