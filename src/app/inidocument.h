#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// An INI file held as its lines, so that a value can be read and one key
// replaced while every other byte of the file (comments, other sections,
// blanks around "=", CR LF or LF line ends) stays exactly as it was. Section
// and key names match without regard to the case of A-Z, as Windows does;
// the first matching section and key win. Text is Windows-1252.
class IniDocument final
{
public:
    explicit IniDocument(const QByteArray &content = {});

    QByteArray content() const;

    // The value with blanks around it removed (and one pair of enclosing
    // quotes), or nullopt when the section or the key is missing.
    std::optional<QString> value(const QString &section, const QString &key) const;

    // Replaces the value of the key in place; adds the key at the end of its
    // section, or the section at the end of the file, when missing.
    void setValue(const QString &section, const QString &key, const QString &value);

private:
    // How a line ends; None only for a last unterminated line. A small
    // enum rather than the bytes, so that a store of many short lines costs
    // little more than its text.
    enum class LineEnd : quint8 { None, CrLf, Lf, Cr };
    struct Line
    {
        QByteArray text; // without its line end
        LineEnd end = LineEnd::None;
    };
    static QByteArrayView endBytes(LineEnd end);
    // Index of the section's header line, or -1.
    qsizetype findSection(const QString &section) const;
    // Index of the key's line inside the section starting after `header`, or -1.
    qsizetype findKey(qsizetype header, const QString &key) const;
    // The index after the section's last line.
    qsizetype sectionEnd(qsizetype header) const;
    LineEnd newLineEnd() const;
    void insertLine(qsizetype index, const QByteArray &text);

    QList<Line> m_lines;
};
