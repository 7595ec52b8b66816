#pragma once

// Report templates measure everything in units of 1/96 inch; layouts given
// in millimetres convert at 3.77953 units to the millimetre.
namespace ReportUnits {

inline constexpr double perInch = 96.0;
inline constexpr double perMillimetre = 3.77953;
// Points (font sizes, PDF coordinates) are 1/72 inch.
inline constexpr double perPoint = perInch / 72.0;

constexpr double fromMm(double mm)
{
    return mm * perMillimetre;
}
constexpr double toMm(double units)
{
    return units / perMillimetre;
}

} // namespace ReportUnits
