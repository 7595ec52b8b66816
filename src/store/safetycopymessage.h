#pragma once

#include "store/safetycopies.h"

#include <QString>

// What stopped a safety copy, in the collector's words: for the message at
// close and for the restore screen, which keeps a copy before it replaces
// anything.
namespace SafetyCopyMessage {

// Why the copy failed, with the file concerned and the system's own words
// when there are any: "Base.pkm: Spazio esaurito sul dispositivo".
QString reason(const SafetyCopies::Result &result);

} // namespace SafetyCopyMessage
