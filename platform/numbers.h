#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace platform {

// The number a text begins with; the rest of the text is ignored, since settings and content are
// edited by hand and a stray word after a number must not lose it. Leading blanks are skipped;
// then an optional sign, digits (blanks between them are skipped, so "1 2" is 12), an
// optional decimal point with digits and an optional exponent (E or D), or a hexadecimal or
// octal number with the prefix &H or &O. Reading stops at the first other character. A text
// that does not begin with a number gives 0.
double LeadingNumber(QStringView text);

// Rounds to a whole number, halves to the even neighbour (2.5 to 2, 3.5 to 4). Fractions become
// whole numbers through it everywhere but in pixels (platform/twips.h), so that a figure gives the
// same number wherever it is read, and a run of halves does not drift upwards.
double RoundHalfEven(double value);
// A 16-bit whole number, rounded halves to even; false when the result does not fit.
bool ToInt16(double value, std::int16_t *out);
// The same for a 32-bit whole number.
bool ToInt32(double value, std::int32_t *out);

} // namespace platform
