#pragma once

#include "reports/reporttemplate.h"

// "Riepilogo dati": a list of summary lines on landscape A4. A slate grey
// title bar on the first page, the lines in a fixed-pitch font in a master
// data band that continues across pages, and a closing bar after the last
// line.
namespace SummaryTemplate {

// Distance between two summary lines, in units (about 3.39 mm).
inline constexpr double kLinePitch = 12.822;
// What the master data band adds below its text.
inline constexpr double kBandExtra = 10.0;

ReportTemplate create();

} // namespace SummaryTemplate
