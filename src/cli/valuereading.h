#pragma once

#include <QString>

// Reads a stored market value the way the editor normalises what is typed
// into its value box ("12,5" is 12,50, "12,345" is 12,35), without ever
// guessing: text that the editor's rules do not read as a number is
// reported as unreadable instead of counting as zero.
class ValueReading final
{
public:
    enum class Status {
        Readable,
        Empty,      // no value at all
        Unreadable, // not a plain number with a decimal comma ("12.50", "abc", "1,2,3")
    };

    struct Result
    {
        Status status = Status::Empty;
        qint64 cents = 0;
        QString normalised; // "12,50", for a readable value
    };

    static Result read(const QString &stored);

    // Whole euros and cents with a decimal comma: 123456 -> "1234,56".
    static QString formatCents(qint64 cents);
};
