#pragma once

#include <QImage>

// The two drawings of the webcam screen, 366 x 274 like its picture boxes:
// a webcam, shown before the camera is switched on and as the placeholder of
// the captured picture, and a photo camera, shown before a picture is taken.
class WebcamArt final
{
public:
    static constexpr int Width = 366;
    static constexpr int Height = 274;

    static QImage webcam();
    static QImage photoCamera();
};
