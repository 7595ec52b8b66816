#pragma once

#include <QImage>

// The pictures a photo slot shows when it holds no photo of the card: a drawn
// card front and a drawn card back, 366 x 260 like the slots.
class PhotoPlaceholder final
{
public:
    static constexpr int Width = 366;
    static constexpr int Height = 260;

    static QImage front();
    static QImage back();
};
