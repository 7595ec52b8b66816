#include "cli/valuereading.h"

#include "editor/marketvalue.h"
#include "base/text.h"

namespace {

bool digitsOnly(QStringView text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

ValueReading::Result ValueReading::read(const QString &stored)
{
    Result result;
    const QString text = Text::trimmed(stored);
    if (text.isEmpty())
        return result;
    result.status = Status::Unreadable;
    // The editor's own reading: digits, at most one comma, digits on at
    // least one side of it.
    if (text.count(u',') > 1)
        return result;
    const qsizetype comma = text.indexOf(u',');
    const QStringView whole = comma < 0 ? QStringView(text) : QStringView(text).left(comma);
    const QStringView fraction = comma < 0 ? QStringView() : QStringView(text).mid(comma + 1);
    if (!digitsOnly(whole) || !digitsOnly(fraction) || (whole.isEmpty() && fraction.isEmpty()))
        return result;

    const QString normalised = MarketValue::normalised(text);
    QString digits = normalised;
    digits.remove(u',');
    bool ok = false;
    const qint64 cents = digits.toLongLong(&ok);
    // A stored value has at most 12 characters, far below this limit; a
    // longer one cannot be a value the application wrote.
    if (!ok || digits.size() > 15)
        return result;
    result.status = Status::Readable;
    result.cents = cents;
    result.normalised = normalised;
    return result;
}

QString ValueReading::formatCents(qint64 cents)
{
    const bool negative = cents < 0;
    const quint64 magnitude = negative ? quint64(-(cents + 1)) + 1 : quint64(cents);
    QString text = QString::number(magnitude / 100) + u','
        + QStringLiteral("%1").arg(qulonglong(magnitude % 100), 2, 10, QChar(u'0'));
    return negative ? u'-' + text : text;
}
