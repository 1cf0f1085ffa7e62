#include "workbook/status_fit.h"

#include <QList>

#include <algorithm>

namespace workbook {

namespace {

struct Span {
    qsizetype start;
    qsizetype length;
};

bool opensWord(const QString &text, qsizetype at) {
    if (at == 0)
        return true;
    const QChar before = text.at(at - 1);
    return before == QLatin1Char(' ') || before == QLatin1Char('"') || before == QLatin1Char('(');
}

// The paths of a message: a word that begins with "/", and the words after it as long as they
// hold a "/" too (a folder name with a blank in it). A mark after the path (a full stop, a colon)
// counts with it: the path keeps its end whole, so the mark is never cut away from it.
QList<Span> pathSpans(const QString &text) {
    QList<Span> spans;
    const auto wordEnd = [&text](qsizetype from) {
        const qsizetype blank = text.indexOf(QLatin1Char(' '), from);
        return blank < 0 ? text.size() : blank;
    };
    for (qsizetype at = text.indexOf(QLatin1Char('/')); at >= 0; at = text.indexOf(QLatin1Char('/'), at)) {
        if (!opensWord(text, at)) {
            at = wordEnd(at);
            continue;
        }
        qsizetype end = wordEnd(at);
        while (end < text.size()) {
            const qsizetype next = wordEnd(end + 1);
            if (!QStringView(text).mid(end + 1, next - end - 1).contains(QLatin1Char('/')))
                break;
            end = next;
        }
        spans.append({at, end - at});
        at = end;
    }
    return spans;
}

// The message with each path longer than `keep` characters shortened to `keep` of them and "…":
// a third from its start, the rest from its end.
QString withShortPaths(const QString &text, const QList<Span> &spans, qsizetype keep) {
    QString out;
    qsizetype from = 0;
    for (const Span &s : spans) {
        out += QStringView(text).mid(from, s.start - from);
        const QStringView path = QStringView(text).mid(s.start, s.length);
        if (path.size() > keep + 1) {
            const qsizetype head = keep / 3;
            out += path.left(head) + QChar(0x2026) + path.right(keep - head);
        } else {
            out += path;
        }
        from = s.start + s.length;
    }
    out += QStringView(text).mid(from);
    return out;
}

} // namespace

QString FitStatusMessage(const QString &message, int room, const std::function<int(const QString &)> &width) {
    if (width(message) <= room)
        return message;
    const QList<Span> spans = pathSpans(message);
    qsizetype longest = 0;
    for (const Span &s : spans)
        longest = std::max(longest, s.length);
    // The most of each path that still lets the message fit.
    constexpr qsizetype fewest = 4;
    if (!spans.isEmpty() && width(withShortPaths(message, spans, fewest)) <= room) {
        qsizetype fits = fewest, tooLong = longest;
        while (tooLong - fits > 1) {
            const qsizetype keep = (fits + tooLong) / 2;
            (width(withShortPaths(message, spans, keep)) <= room ? fits : tooLong) = keep;
        }
        return withShortPaths(message, spans, fits);
    }
    // Even so too long: the end gives way.
    const QString shortest = spans.isEmpty() ? message : withShortPaths(message, spans, fewest);
    const QString ellipsis(QChar(0x2026));
    qsizetype fits = 0, tooLong = shortest.size();
    while (tooLong - fits > 1) {
        const qsizetype keep = (fits + tooLong) / 2;
        (width(shortest.left(keep) + ellipsis) <= room ? fits : tooLong) = keep;
    }
    return shortest.left(fits) + ellipsis;
}

} // namespace workbook
