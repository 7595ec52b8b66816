#include "search/summaryline.h"

#include "base/cp1252.h"
#include "search/storedtext.h"
#include "store/tscheda.h"

#include <array>

namespace SummaryLine {

namespace {

// Windows-1252 byte to character, decoded once.
const std::array<QChar, 256> &decodeTable()
{
    static const std::array<QChar, 256> table = [] {
        std::array<QChar, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString one = Cp1252::decode(&byte, 1);
            t[b] = one.isEmpty() ? QChar(u'?') : one.at(0);
        }
        return t;
    }();
    return table;
}

QChar *put(QChar *out, const StoredText &text, int width)
{
    const auto &table = decodeTable();
    const int n = width < 0 ? text.size() : std::min(width, text.size());
    // Only the bytes 0x80-0x9F differ from Latin-1; the common path stays a
    // plain widening copy that the compiler can vectorise.
    for (int i = 0; i < n; ++i) {
        const unsigned char b = text.begin[i];
        out[i] = (b & 0xE0) == 0x80 ? table[b] : QChar(char16_t(b));
    }
    out += n;
    for (int i = n; i < width; ++i)
        *out++ = QChar(u' ');
    return out;
}

QChar *put(QChar *out, QStringView literal)
{
    for (QChar c : literal)
        *out++ = c;
    return out;
}

} // namespace

QString fit(const QString &value, int width)
{
    if (value.size() >= width)
        return value.left(width);
    return value + QString(width - value.size(), u' ');
}

QStringView value(const QString &line)
{
    return QStringView(line).mid(std::min<qsizetype>(FixedLength, line.size()));
}

namespace {

// Written straight from the record's bytes into one string of the final
// length: the lists build a line for every card of a catalog.
template<typename FieldText> QString buildFrom(FieldText fieldText)
{
    const StoredText value = fieldText(TScheda::Valore);
    QString line(FixedLength + value.size(), Qt::Uninitialized);
    QChar *out = line.data();
    out = put(out, fieldText(TScheda::Titolo), NameWidth);
    out = put(out, u"  Set: ");
    out = put(out, fieldText(TScheda::Tipologia), SetWidth);
    out = put(out, u"  Tipo: ");
    out = put(out, fieldText(TScheda::Editore), TypeWidth);
    out = put(out, u"  N. ");
    out = put(out, fieldText(TScheda::Serie), NumberWidth);
    out = put(out, u"  Anno: ");
    out = put(out, fieldText(TScheda::Anno), YearWidth);
    out = put(out, u"  \u20AC ");
    put(out, value, -1);
    return line;
}

} // namespace

QString build(const TScheda &record)
{
    return buildFrom([&record](TScheda::Field field) { return StoredText::of(record, field); });
}

QString build(const CatalogTexts &texts, qint64 row)
{
    return buildFrom([&texts, row](TScheda::Field field) { return StoredText::of(texts, row, field); });
}

} // namespace SummaryLine
