#pragma once

#include <QString>

#include <functional>

namespace workbook {

// A status line's message as it fits `room`, measured by `width`. A message that fits stays whole.
// Otherwise each path in it (a word that begins with "/", with the words after it that hold a "/")
// is shortened in its middle to "…", keeping more of its end, where the file's name stands; and
// when even that is not enough, the message is cut at its end with "…". What is wrong is said
// before the path, so it stays readable.
QString FitStatusMessage(const QString &message, int room, const std::function<int(const QString &)> &width);

} // namespace workbook
