#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the one-byte encoding of every text stored in a catalog file.
// Implemented here rather than through a codec library so that the mapping is
// the same on every platform and characters without a byte are reported.
namespace Cp1252 {

QString decode(const char *bytes, qsizetype length);
inline QString decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), bytes.size());
}

// Returns the byte for a character, or -1 when Windows-1252 has none.
int byteFor(char32_t codePoint);

// True when every character of the text has a Windows-1252 byte.
bool canEncode(const QString &text);

// Encodes the text; characters without a byte become '?'. Use canEncode()
// first where that must not happen silently.
QByteArray encode(const QString &text);

} // namespace Cp1252
