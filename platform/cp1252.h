#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace platform {

// Windows-1252, the code page of every content file. The five codes that the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the C1 controls of the same value, so any
// byte sequence survives a read and a write unchanged.
QString decodeCp1252(const char *data, qsizetype size);
inline QString decodeCp1252(const QByteArray &bytes) {
    return decodeCp1252(bytes.constData(), bytes.size());
}

// Characters the code page cannot hold are written as "?".
QByteArray encodeCp1252(QStringView text);

// The 8-bit code of one character in the code page, or -1 when it has none.
int cp1252Code(QChar c);
// The character of one 8-bit code.
QChar cp1252Char(unsigned char code);

} // namespace platform
