#pragma once

#include <QString>

class QTextDocument;
class QTextDocumentFragment;

namespace platform {

// The text a user typed into a text box, every character as it is and each line break as "\n".
// The box's plain-text view would turn no-break spaces into blanks.
QString BoxText(const QTextDocument *document);
// The same for a part of a box, such as its selection.
QString BoxText(const QTextDocumentFragment &fragment);

} // namespace platform
