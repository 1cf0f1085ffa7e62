#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// Removes the blanks at both ends. A blank is the space character only: content treats tabs
// and other white space as text.
QString TrimBlanks(QStringView text);

} // namespace platform
