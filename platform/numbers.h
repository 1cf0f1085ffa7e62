#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace platform {

// The number a text begins with, read as the forms runtime's Val reads it: leading blanks are
// skipped; then an optional sign, digits (blanks between them are skipped, so "1 2" is 12), an
// optional decimal point with digits and an optional exponent (E or D), or a hexadecimal or
// octal number with the prefix &H or &O. Reading stops at the first other character. A text
// that does not begin with a number gives 0.
double LeadingNumber(QStringView text);

// Rounding to a whole number as the runtime does it: halves go to the even neighbour.
double RoundHalfEven(double value);
// CInt: rounds halves to even and checks the 16-bit range; false when out of range.
bool ToInt16(double value, std::int16_t *out);
// CLng: the same for 32 bits.
bool ToInt32(double value, std::int32_t *out);

} // namespace platform
