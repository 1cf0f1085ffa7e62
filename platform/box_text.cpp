/*
 * Gets the raw text of a document or fragment and turns the Unicode paragraph and line separators
 * into "\n".
 */
#include "box_text.h"

#include <QTextDocument>
#include <QTextDocumentFragment>

namespace platform {

namespace {
QString withLineBreaks(QString text) {
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}
} // namespace

// A null document gives an empty string.
QString BoxText(const QTextDocument *document) {
    return document ? withLineBreaks(document->toRawText()) : QString();
}

QString BoxText(const QTextDocumentFragment &fragment) {
    return withLineBreaks(fragment.toRawText());
}

} // namespace platform
