/*
 * Reads the number a text begins with and turns fractions into 16- or 32-bit whole numbers.
 * LeadingNumber copies sign, digits, point and exponent into an ASCII string for strtod, or hands
 * an &H or &O prefix to radixNumber. ToInt16 and ToInt32 round through RoundHalfEven before they
 * check the range.
 */
#include "numbers.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

double radixNumber(QStringView text, qsizetype i, int radix) {
    quint64 value = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(' '))
            continue;
        int d = -1;
        if (isDigit(c))
            d = c.unicode() - '0';
        else if (radix == 16 && c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'))
            d = c.toUpper().unicode() - 'A' + 10;
        // A digit beyond the radix ends the number: &O78 gives 7.
        if (d < 0 || d >= radix)
            break;
        value = value * radix + d;
        any = true;
        // More than 32 bits gives 0 rather than a truncated value, so &H100000000 is 0.
        if (value > 0xFFFFFFFFull)
            return 0;
    }
    // A prefix with no digits after it, as in &H alone, gives 0.
    if (!any)
        return 0;
    // Signed, in the narrowest of 16 and 32 bits that holds the digits: &HFFFF is -1 and
    // &HFFFFFFFF too, so that a value stored as a 16- or 32-bit hexadecimal reads back unchanged.
    if (value <= 0xFFFF)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

} // namespace

double LeadingNumber(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    // A lone & at the end of the text falls through to the decimal reading and gives 0, as does &
    // before any letter but H or O.
    if (i + 1 < n && text[i] == QLatin1Char('&')) {
        const QChar p = text[i + 1].toUpper();
        if (p == QLatin1Char('H'))
            return radixNumber(text, i + 2, 16);
        if (p == QLatin1Char('O'))
            return radixNumber(text, i + 2, 8);
        return 0;
    }
    std::string s;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        s += static_cast<char>(text[i].unicode());
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(' '))
            continue;
        if (isDigit(c)) {
            s += static_cast<char>(c.unicode());
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            s += '.';
            point = true;
        } else {
            break;
        }
    }
    // A sign or point without digits, such as "-.", gives 0.
    if (!digits)
        return 0;
    if (i < n) {
        const QChar e = text[i].toUpper();
        // The exponent is added only when digits follow it, so "2E" reads as 2 and "2D3" as 2000.
        if (e == QLatin1Char('E') || e == QLatin1Char('D')) {
            std::string exp = "e";
            qsizetype j = i + 1;
            while (j < n && text[j] == QLatin1Char(' '))
                ++j;
            if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
                exp += static_cast<char>(text[j++].unicode());
            bool expDigits = false;
            for (; j < n; ++j) {
                if (text[j] == QLatin1Char(' '))
                    continue;
                if (!isDigit(text[j]))
                    break;
                exp += static_cast<char>(text[j].unicode());
                expDigits = true;
            }
            if (expDigits)
                s += exp;
        }
    }
    const double v = std::strtod(s.c_str(), nullptr);
    // An exponent too large, such as 1E999, overflows to infinity and gives 0.
    return std::isfinite(v) ? v : 0;
}

double RoundHalfEven(double value) {
    // nearbyint rounds in the current rounding mode, which by default takes halves to the even
    // neighbour.
    return std::nearbyint(value);
}

bool ToInt16(double value, std::int16_t *out) {
    const double r = RoundHalfEven(value);
    // The test is negated so that a NaN fails it too; 32767.5 rounds to 32768 and is refused.
    if (!(r >= -32768.0 && r <= 32767.0))
        return false;
    *out = static_cast<std::int16_t>(r);
    return true;
}

bool ToInt32(double value, std::int32_t *out) {
    const double r = RoundHalfEven(value);
    // -2147483648.5 rounds to the even -2147483648 and still fits.
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        return false;
    *out = static_cast<std::int32_t>(r);
    return true;
}

} // namespace platform
