#pragma once

#include <QString>

// One step of the slideshow over a catalog: read the record after the
// position last shown and say what to show. The catalog is opened read-only
// and closed within the step; a missing catalog is empty and not created.
class SlideshowStep final
{
public:
    enum class Outcome {
        Show,    // show the front photo of `position`
        Restart, // the last sheet was shown: nothing changes, position 0
        Empty,   // the catalog holds no sheet
        Failed   // the catalog could not be used; the position stays
    };

    struct Result
    {
        Outcome outcome = Outcome::Failed;
        qint64 position = 0; // the position now shown (Show), else 0
        qint64 count = 0;    // records in the catalog
    };

    // `shown` is the position last shown, 0 before the first.
    static Result next(const QString &catalogPath, qint64 shown);

    // The position the step after `position` (of `count`) will show: the
    // next sheet, or the first again after the step that changes nothing.
    static qint64 followingPhoto(qint64 position, qint64 count);
};
