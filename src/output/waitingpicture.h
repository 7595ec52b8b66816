#pragma once

#include <QImage>

// The slideshow's waiting picture: a banner of 677 x 184 reading
// "Avvio Slide Show" and, below it, "Attendere...".
namespace WaitingPicture {

QImage image();

} // namespace WaitingPicture
