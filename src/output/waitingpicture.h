#pragma once

#include <QImage>

// The slideshow's waiting pictures: a banner of 677 x 184.
namespace WaitingPicture {

// "Avvio Slide Show" and, below it, "Attendere...".
QImage image();

// After a whole round of the catalog without a single photo: "Slide Show"
// and, below it, "Nessuna foto in questo archivio".
QImage noPhotos();

} // namespace WaitingPicture
