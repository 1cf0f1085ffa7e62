/*
 * Turns part-file page lines into what the page text box shows, decides the navigation buttons and
 * box height from plain numbers, and keeps a part's current page and typed answers in the settings
 * section named by its study key. Answers move between the box's LF breaks and the store's CR LF
 * through StoredForm and BoxForm. readAnswer also hands out the raw stored text, which
 * storeAnswerIfUnchanged expects as its comparison value.
 */
#include "workbook/pages.h"

#include "platform/settings.h"
#include "platform/text.h"

namespace workbook {

PageText SplitPageLine(const QString &pageLine) {
    PageText page;
    // A "." at index 0 gives no caption. "3. Read it/Then pray" gives caption "3." and, from the
    // text after the first blank, paragraphs "Read it" and "Then pray".
    const qsizetype stop = pageLine.indexOf(QLatin1Char('.'));
    if (stop > 0)
        page.caption = pageLine.left(stop + 1);
    const qsizetype blank = pageLine.indexOf(QLatin1Char(' '));
    // Without any blank the whole line, caption included, is split into paragraphs.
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
    // An 8000-twip panel gives 4000 - 650 = 3350, capped to 3200.
    const double height = questionsPanelHeight / 2 - 650;
    return height > 3200 ? 3200 : height;
}

int StartPage(const QString &storedCurrentIndex, int pageCount) {
    bool ok = false;
    // Read as a 64-bit number so a huge stored value is range-checked before narrowing. "12" with
    // 10 pages, "0" and "x" all give page 1.
    const qlonglong stored = storedCurrentIndex.trimmed().toLongLong(&ok);
    if (!ok || stored < 1 || stored > pageCount)
        return 1;
    return static_cast<int>(stored);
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
    // Existing CR LF pairs are collapsed first so they are not doubled: "a\r\nb\nc" becomes
    // "a\r\nb\r\nc".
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
