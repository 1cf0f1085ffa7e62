#pragma once

#include <QFont>

namespace platform {

// The windows' own face, "MS Sans Serif", at the given point size. Where it is not installed
// fontconfig substitutes, and the style hint makes that a sans-serif face too.
QFont SansSerif(qreal pointSize, bool bold = false);

} // namespace platform
