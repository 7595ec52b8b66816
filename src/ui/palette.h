#pragma once

#include <QColor>
#include <QRgb>
#include <QString>

// The colours of the screens, named once. Each is an opaque 0xRRGGBB value:
// `QColor(Palette::SteelBlue)` for painting, `Palette::css(Palette::SteelBlue)`
// ("#4682b4") inside a style sheet. Drawn artwork (placeholders, the webcam's
// drawings, banners) names its own colours at the top of its file.
namespace Palette {

inline constexpr QRgb White = 0xffffff;
inline constexpr QRgb Black = 0x000000;

// Window backgrounds and panels.
inline constexpr QRgb SteelBlue = 0x4682b4;      // top of the windows' gradient
inline constexpr QRgb EditorBlue = 0x427aa8;     // the card editor's frame
inline constexpr QRgb LightBlue = 0xadd8e6;      // login prompt band
inline constexpr QRgb LightSteelBlue = 0xb0c4de; // border of the white boxes
inline constexpr QRgb FrameBlue = 0x84adcf;      // border of the login and dialog bands
inline constexpr QRgb PanelBorder = 0x7fb2e0;    // border of the find and for-sale panels
inline constexpr QRgb PanelShade = 0xe3effb;     // bottom of the find and for-sale panels
inline constexpr QRgb SearchTop = 0x3b82c4;      // find and for-sale window gradient
inline constexpr QRgb SearchBottom = 0x0f3a66;
inline constexpr QRgb GuideShade = 0xbfd8ef;  // bottom of the guide's gradient
inline constexpr QRgb Wheat = 0xf5deb3;       // border of the guide's page
inline constexpr QRgb DarkBrown = 0x352525;   // bottom of the copyright dialog's gradient
inline constexpr QRgb LinkBandTop = 0xf4f7fb; // copyright dialog's link band
inline constexpr QRgb LinkBandBottom = 0xdde6f0;
inline constexpr QRgb LinkBandBorder = 0x8a7a6a;
inline constexpr QRgb SectionGrey = 0xc8d6e3; // the editor's field section
inline constexpr QRgb SectionBorder = 0xaebfd0;
inline constexpr QRgb WhiteFrameBorder = 0x9db6cf; // the editor's white frames
inline constexpr QRgb HintBar = 0x3030dd;          // the editor's hint line
inline constexpr QRgb ReportCardBorder = 0x9db4cc; // the print and preview screens' white card
inline constexpr QRgb AttachShade = 0xbfd8ef;      // bottom of the attachments screen's gradient
inline constexpr QRgb SlotBorder = 0xb4cbe2;       // the attachments screen's slot frames
inline constexpr int SlotGroundAlpha = 150;        // their white ground lets the gradient through
inline constexpr QRgb InfoBar = 0x6a5acd;          // the export screen's hint bar (slate blue)

// Text.
inline constexpr QRgb HeadingBlue = 0x1c4f86;  // headings and captions
inline constexpr QRgb SubjectBlue = 0x1f4e79;  // header subjects, create-catalog caption
inline constexpr QRgb LabelNavy = 0x1c3f66;    // password screens' captions
inline constexpr QRgb CaptionBlue = 0x27496d;  // the editor's field captions
inline constexpr QRgb PositionBlue = 0x1f4f8f; // the editor's position label
inline constexpr QRgb TitleYellow = 0xffe033;  // the editor's catalog name
inline constexpr QRgb LauncherBlue = 0x355d8a; // launcher's web site line
inline constexpr QRgb Slate = 0x4a5a6a;        // subtitles and hints
inline constexpr QRgb Grey = 0x555555;         // secondary hints
inline constexpr QRgb Ink = 0x1b1b1b;          // guide text
inline constexpr QRgb Crimson = 0xdc143c;      // guide topic title
inline constexpr QRgb AlertRed = 0xb0261c;     // waiting line, result count
inline constexpr QRgb BodyText = 0x333333;     // explanations on the print and preview screens
inline constexpr QRgb SlotCaption = 0x1c3f6e;  // the attachments screen's captions
inline constexpr QRgb CountGreen = 0x008000;   // the open-catalog screen's count line

// Buttons and selection.
inline constexpr QRgb ButtonBlue = 0x1f5f9e; // picture buttons, list selection
inline constexpr QRgb ButtonDark = 0x174a7c; // pressed button, button border
inline constexpr QRgb ButtonTop = 0x5fa2df;  // style-sheet button gradient, top to bottom
inline constexpr QRgb ButtonMid = 0x3a7cc0;
inline constexpr QRgb ButtonLow = 0x2b6aab;
inline constexpr QRgb HoverTop = 0x77b4ec;
inline constexpr QRgb HoverMid = 0x4a8dd0;
inline constexpr QRgb SeaGreen = 0x2e8b57;    // create-catalog buttons
inline constexpr QRgb AttachGreen = 0x2c8a4a; // the editor's attach button
inline constexpr QRgb PrintBlue = 0x2c6fb3;   // the editor's print button
inline constexpr QRgb BrickRed = 0xb03a2e;    // cancel buttons
inline constexpr QRgb ButtonGrey = 0x6b7785;  // the webcam screen's switch-off button
inline constexpr QRgb Gold = 0xffd400;        // keyboard focus frame of a button
inline constexpr QRgb Amber = 0xf2a81d;       // the line under a panel heading
inline constexpr QRgb LinkBlue = 0x00008b;    // a text link at rest
inline constexpr QRgb LinkOrange = 0xffa500;  // a text link while held

// Edit boxes.
inline constexpr QRgb FocusYellow = 0xffff00;  // the box with the focus, and its glow
inline constexpr QRgb AliceBlue = 0xf0f8ff;    // a box without the focus
inline constexpr QRgb SkyBlue = 0x87ceeb;      // box border
inline constexpr QRgb BoxBorder = 0x7f9db9;    // password boxes' border
inline constexpr QRgb FilterBorder = 0x7fa7cf; // find boxes' border
inline constexpr QRgb GuideBorder = 0x9fb8d3;  // guide text box border
inline constexpr QRgb ReadOnlyBox = 0xeef1f5;  // a read-only box: ground, text and border
inline constexpr QRgb ReadOnlyText = 0x5f6b78;
inline constexpr QRgb ReadOnlyBorder = 0xa9bcd0;

// The export screen's grid.
inline constexpr QRgb GridAlternate = 0xe8f0f8; // every other row
inline constexpr QRgb GridLine = 0xc0cfdf;
inline constexpr QRgb GridHeader = 0xdde8f3; // column headers: ground and rules
inline constexpr QRgb GridHeaderRule = 0xb8c9dc;

// "#rrggbb", for style sheets.
inline QString css(QRgb rgb)
{
    return QColor(rgb).name();
}

// "rgba(r, g, b, alpha)", for a colour that lets the ground show through.
inline QString css(QRgb rgb, int alpha)
{
    const QColor c(rgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(QString::number(c.red()), QString::number(c.green()), QString::number(c.blue()), QString::number(alpha));
}

} // namespace Palette
