#pragma once

#include <QString>
#include <QStringView>

// The market value (the record's Valore) as the card editor writes it:
// digits, a decimal comma and exactly two decimals. Values are handled as
// decimal text throughout, so 12,345 rounds up to 12,35 exactly as written
// and never drifts through a binary floating-point representation. The
// editor, the figures, the export and the import all read values here.
class MarketValue final
{
public:
    enum class Status {
        Readable,
        Empty,      // no value at all
        Unreadable, // not a plain number with a decimal comma ("12.50", "abc", "1,2,3")
    };

    struct Reading
    {
        Status status = Status::Empty;
        // The value in cents, for a readable value.
        qint64 cents = 0;
        // What the editor shows once the box is left: "12,5" -> "12,50",
        // "12,345" -> "12,35", ",5" -> "0,50"; "0,00" for empty text or
        // text that is not a plain non-negative number with a decimal comma.
        QString normalised;
    };

    // Reads typed or stored text without ever guessing: what the editor's
    // rules do not read as a number is Unreadable, never zero. A number too
    // large to add up safely (more than 15 digits of cents) is Unreadable
    // too, though the editor still normalises its text.
    static Reading parse(const QString &text);

    // The status and cents of parse() without the editor's text: no memory
    // is allocated, so totals over a whole catalog or result list cost
    // little more than reading it. `cents` is set for a readable value.
    static Status read(QStringView text, qint64 *cents);

    // The editor's text for what was typed (Reading::normalised).
    static QString normalised(const QString &text);

    // The text stored in the record for what was typed: normalised, then
    // cut to the field's 12 characters as every stored text is
    // ("1234567890" -> "1234567890,0"). Reading that text back gives the
    // same value as long as `keepsValue` is true, which it always is for
    // what fits the editor's value box.
    static QString stored(const QString &text, bool *keepsValue = nullptr);

    static QString zero() { return QStringLiteral("0,00"); }
};
