#pragma once

#include "platform/settings.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace workbook {

// What the page text box shows of a PageLine.
struct PageText {
    QString caption;        // up to and including the first "."; empty without one or when it is "." alone
    QStringList paragraphs; // the text after the first blank, cut at "/", each trimmed of blanks
};
PageText SplitPageLine(const QString &pageLine);
// The page text box's text: each paragraph followed by an empty line ("\n\n" each).
QString PageBoxText(const PageText &page);

// A blank answer is empty once the blanks at its ends are removed; only the space is a blank,
// so an answer of line breaks or tabs counts as an answer.
bool IsBlankAnswer(const QString &answer);

// Next after a page is shown: an answer that is not blank, and not the last page.
bool NextEnabledOnShow(const QString &answer, int page, int lastPage);
// Prev: any page but the first.
bool PrevEnabled(int page, int firstPage = 1);

// The page text box's height in twips for the height of the "Study Questions" panel: half of it
// minus 650, at most 3200.
double PageTextHeight(double questionsPanelHeight);

// The page to show on opening from the stored "currentindex" text: that page when it is a whole
// number from 1 to the page count; page 1 otherwise (the part file may have changed since).
int StartPage(const QString &storedCurrentIndex, int pageCount);

// The settings section of one lesson part (the StudySection): its name is the StudyKey string.
// Keys "currentindex" (the page last shown) and "Page" + n (the answer typed on page n).
class StudySection {
public:
    explicit StudySection(QString studyKey) : m_name(std::move(studyKey)) {}
    const QString &name() const { return m_name; }

    static QString CurrentIndexKey() { return QStringLiteral("currentindex"); }
    static QString PageKey(int page); // "Page12"

    // The stored "currentindex", "1" when none.
    QString currentIndex() const;
    bool storeCurrentIndex(int page) const;

    // The stored answer of a page in the answer box's form (line breaks "\n") into *text, empty
    // when none; false, with *text empty and *why saying why, when the store cannot be read, so
    // that what is stored is unknown.
    // *stored (when given) gets the answer as it stands in the store, for storeAnswerIfUnchanged.
    bool readAnswer(int page, QString *text, QString *why = nullptr, QString *stored = nullptr) const;
    // Stores the answer box's text under the page it was typed on, even when empty; line breaks
    // are stored as CR LF, every other character as it is. Only while the store still holds
    // `expected` (as readAnswer gave it in *stored; nothing stored counts as empty): another copy
    // of the program may have stored an answer since. ChangedMeanwhile: nothing was written, and
    // *storedNow holds what is stored. Refused: the store could not be written; *why says why.
    platform::SaveOutcome storeAnswerIfUnchanged(int page, const QString &expected, const QString &boxText,
                                                 QString *storedNow, QString *why = nullptr) const;
    // An answer box's text as it is stored, and a stored answer as the box shows it.
    static QString StoredForm(const QString &boxText);
    static QString BoxForm(const QString &stored);

    // Deletes the whole section: every answer and "currentindex". Nothing stored is no error.
    // False when the store could not be changed; *why then says why.
    bool deleteAll(QString *why = nullptr) const;

private:
    QString m_name;
};

} // namespace workbook
