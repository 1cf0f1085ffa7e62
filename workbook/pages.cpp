#include "workbook/pages.h"

#include "platform/settings.h"
#include "platform/text.h"

namespace workbook {

PageText SplitPageLine(const QString &pageLine) {
    PageText page;
    const qsizetype stop = pageLine.indexOf(QLatin1Char('.'));
    if (stop > 0)
        page.caption = pageLine.left(stop + 1);
    const qsizetype blank = pageLine.indexOf(QLatin1Char(' '));
    const QStringView text = blank < 0 ? QStringView(pageLine) : QStringView(pageLine).mid(blank + 1);
    for (const QStringView piece : text.split(QLatin1Char('/')))
        page.paragraphs.append(platform::TrimBlanks(piece));
    return page;
}

QString PageBoxText(const PageText &page) {
    QString text;
    for (const QString &paragraph : page.paragraphs)
        text += paragraph + QStringLiteral("\n\n");
    return text;
}

bool IsBlankAnswer(const QString &answer) {
    for (const QChar c : answer)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

bool NextEnabledOnShow(const QString &answer, int page, int lastPage) {
    return !IsBlankAnswer(answer) && page != lastPage;
}

bool PrevEnabled(int page, int firstPage) {
    return page != firstPage;
}

double PageTextHeight(double questionsPanelHeight) {
    const double height = questionsPanelHeight / 2 - 650;
    return height > 3200 ? 3200 : height;
}

int StartPage(const QString &storedCurrentIndex, int pageCount) {
    bool ok = false;
    const qlonglong stored = storedCurrentIndex.trimmed().toLongLong(&ok);
    if (!ok || stored < 1 || stored > pageCount)
        return 1;
    return static_cast<int>(stored);
}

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
// hold a "/" too (a folder name with a blank in it), without the mark that ends a sentence or
// leads on to a reason.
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
        while (end > at + 1 && QStringLiteral(".,:;\")").contains(text.at(end - 1)))
            --end;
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

QString StudySection::PageKey(int page) {
    return QStringLiteral("Page") + QString::number(page);
}

QString StudySection::currentIndex() const {
    return platform::GetSetting(platform::appName(), m_name, CurrentIndexKey(), QStringLiteral("1"));
}

bool StudySection::storeCurrentIndex(int page) const {
    return platform::SaveSetting(platform::appName(), m_name, CurrentIndexKey(), QString::number(page));
}

QString StudySection::StoredForm(const QString &boxText) {
    QString stored = boxText;
    stored.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    stored.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return stored;
}

QString StudySection::BoxForm(const QString &stored) {
    QString text = stored;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

bool StudySection::readAnswer(int page, QString *text, QString *why, QString *stored) const {
    QString value;
    const bool read =
        platform::ReadSetting(platform::appName(), m_name, PageKey(page), QString(), &value, why);
    *text = BoxForm(value);
    if (stored)
        *stored = value;
    return read;
}

platform::SaveOutcome StudySection::storeAnswerIfUnchanged(int page, const QString &expected,
                                                           const QString &boxText, QString *storedNow,
                                                           QString *why) const {
    return platform::SaveSettingIfUnchanged(platform::appName(), m_name, PageKey(page), expected,
                                            StoredForm(boxText), storedNow, why);
}

bool StudySection::deleteAll(QString *why) const {
    return platform::DeleteSetting(platform::appName(), m_name, why);
}

} // namespace workbook
