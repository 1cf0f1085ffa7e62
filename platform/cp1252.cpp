/*
 * Converts between Windows-1252 bytes and UTF-16, one unit per byte, using a 32-entry table for
 * 0x80-0x9F and the same value for every other byte.
 */
#include "cp1252.h"

#include <array>

namespace platform {

namespace {

// 0x80-0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QChar cp1252Char(unsigned char code) {
    if (code >= 0x80 && code <= 0x9F)
        return QChar(kHigh[code - 0x80]);
    return QChar(char16_t(code));
}

int cp1252Code(QChar c) {
    const char16_t u = c.unicode();
    // Codes below 0x80 and 0xA0-0xFF map to themselves. Anything else is searched for in the
    // table, so a character in 0x80-0x9F passes only if the table holds it.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

QString decodeCp1252(const char *data, qsizetype size) {
    // The output is as long as the input, and the loop writes every unit.
    QString out(size, Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    const auto *src = reinterpret_cast<const unsigned char *>(data);
    // Content is mostly plain ASCII: only 0x80-0x9F need the table.
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char b = src[i];
        // (b & 0xE0) == 0x80 holds just for 0x80-0x9F: 0x9F gives 0x80 and index 31, while 0xA0
        // gives 0xA0 and passes through.
        dst[i] = (b & 0xE0) == 0x80 ? kHigh[b - 0x80] : char16_t(b);
    }
    return out;
}

QByteArray encodeCp1252(QStringView text) {
    // One byte per UTF-16 unit, so a character outside the basic plane becomes two "?".
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int code = cp1252Code(text[i]);
        dst[i] = static_cast<char>(code < 0 ? '?' : code);
    }
    return out;
}

} // namespace platform
