/*
 * Parses an INI file into a list of lines, each keeping its text and the kind of line end it had,
 * so that content() can join them back byte for byte. Lookups are linear scans: findSection finds
 * a header, sectionEnd finds the next header, and findKey finds a key line between the two.
 * setValue either rewrites the value part of one line or adds lines through insertLine, which
 * takes its line end from the first terminated line of the file.
 */
#include "app/inidocument.h"

#include "base/cp1252.h"
#include "base/text.h"

namespace {

// Only space and tab count as blanks; any other whitespace stays part of the text.
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimBlanks(QByteArrayView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.sliced(from, to - from).toByteArray();
}

// Section header text without brackets, or nullopt when the line is not one.
std::optional<QByteArray> headerName(const QByteArray &line)
{
    // Text after the closing bracket is ignored, so "[Main] ; note" names "Main".
    const QByteArray text = trimBlanks(line);
    if (!text.startsWith('['))
        return std::nullopt;
    const qsizetype close = text.indexOf(']');
    if (close < 0)
        return std::nullopt;
    // The text between the brackets, trimmed; "[]" gives an empty name.
    return trimBlanks(QByteArrayView(text).sliced(1, close - 1));
}

bool sameName(const QByteArray &stored, const QString &wanted)
{
    // The stored bytes are decoded from Windows-1252 before the case-folded comparison.
    return Text::compareFolded(Cp1252::decode(stored), wanted) == 0;
}

} // namespace

QByteArrayView IniDocument::endBytes(LineEnd end)
{
    switch (end) {
    case LineEnd::CrLf:
        return "\r\n";
    case LineEnd::Lf:
        return "\n";
    case LineEnd::Cr:
        return "\r";
    case LineEnd::None:
        break;
    }
    return {};
}

IniDocument::IniDocument(const QByteArray &content)
{
    m_lines.reserve(content.count('\n') + 1);
    qsizetype start = 0;
    // A UTF-8 byte order mark is kept in the first line's text but must not
    // hide a section header there.
    while (start < content.size()) {
        qsizetype i = start;
        while (i < content.size() && content[i] != '\r' && content[i] != '\n')
            ++i;
        Line line{content.sliced(start, i - start), LineEnd::None};
        if (i < content.size()) {
            // "\r\n" counts as one CrLf end, while a lone "\r" ends a line by itself.
            if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
                line.end = LineEnd::CrLf;
            else
                line.end = content[i] == '\r' ? LineEnd::Cr : LineEnd::Lf;
        }
        // Advances past the end bytes: two for CrLf, one for Lf or Cr, and none only at the end of
        // the content.
        start = i + endBytes(line.end).size();
        m_lines.append(std::move(line));
    }
}

QByteArray IniDocument::content() const
{
    QByteArray out;
    for (const Line &line : m_lines) {
        out += line.text;
        out += endBytes(line.end);
    }
    return out;
}

qsizetype IniDocument::findSection(const QString &section) const
{
    static const QByteArray bom("\xEF\xBB\xBF");
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        QByteArray text = m_lines[i].text;
        // The byte order mark is removed from a copy only, so content() still writes it.
        if (i == 0 && text.startsWith(bom))
            text.remove(0, bom.size());
        const auto name = headerName(text);
        if (name && sameName(*name, section))
            return i;
    }
    return -1;
}

qsizetype IniDocument::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    // Any header line ends the section, whatever name it has.
    while (i < m_lines.size() && !headerName(m_lines[i].text))
        ++i;
    return i;
}

qsizetype IniDocument::findKey(qsizetype header, const QString &key) const
{
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const QByteArray &text = m_lines[i].text;
        // The first "=" splits the line, so a value may itself contain "="; a line with no "=" or
        // one that starts with "=" is not a key.
        const qsizetype eq = text.indexOf('=');
        if (eq > 0 && sameName(trimBlanks(QByteArrayView(text).first(eq)), key))
            return i;
    }
    return -1;
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return std::nullopt;
    const qsizetype index = findKey(header, key);
    if (index < 0)
        return std::nullopt;
    const QByteArray &text = m_lines[index].text;
    QByteArray value = trimBlanks(QByteArrayView(text).sliced(text.indexOf('=') + 1));
    // Quotes are removed only when both ends match, so "'x'" gives x while "\"x'" is kept as
    // written.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return Cp1252::decode(value);
}

IniDocument::LineEnd IniDocument::newLineEnd() const
{
    for (const Line &line : m_lines) {
        if (line.end != LineEnd::None)
            return line.end;
    }
    // CrLf is the default when no line has an end, as in an empty file or a single unterminated
    // line.
    return LineEnd::CrLf;
}

void IniDocument::insertLine(qsizetype index, const QByteArray &text)
{
    const LineEnd end = newLineEnd();
    // The line before may be the file's unterminated last line.
    if (index > 0 && m_lines[index - 1].end == LineEnd::None)
        m_lines[index - 1].end = end;
    m_lines.insert(index, Line{text, end});
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    const QByteArray encoded = Cp1252::encode(value);
    const qsizetype header = findSection(section);
    if (header < 0) {
        // A missing section is appended at the end of the file, with its key on the next line.
        insertLine(m_lines.size(), '[' + Cp1252::encode(section) + ']');
        insertLine(m_lines.size(), Cp1252::encode(key) + '=' + encoded);
        return;
    }
    const qsizetype index = findKey(header, key);
    if (index < 0) {
        // After the section's last non-empty line, so a blank line that
        // separates it from the next section stays where it is.
        qsizetype at = sectionEnd(header);
        // For example, with a header, "a=1", a blank line and then the next header, sectionEnd
        // points at that next header. The loop steps back over the blank line, so the new key goes
        // straight after "a=1". Lines holding only blanks are skipped in the same way.
        while (at > header + 1 && trimBlanks(m_lines[at - 1].text).isEmpty())
            --at;
        insertLine(at, Cp1252::encode(key) + '=' + encoded);
        return;
    }
    // Keep the key as written and the blanks that follow "=".
    QByteArray &text = m_lines[index].text;
    qsizetype valueStart = text.indexOf('=') + 1;
    while (valueStart < text.size() && isBlank(text[valueStart]))
        ++valueStart;
    // The kept prefix holds the key as written, the "=" and the blanks after it; everything after
    // that, trailing blanks included, is replaced by the encoded value.
    text = text.first(valueStart) + encoded;
}
