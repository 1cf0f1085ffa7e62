/*
 * Keeps the answer for the page shown in a box in step with the current study's store. showPage
 * loads an answer and resets per-page state, and leave and keepMine write the box back only if the
 * store still holds what was loaded. Otherwise the stored text is held so the user can pick
 * keepMine or keepOther. Refused writes and deletes keep their reasons until a later outcome
 * clears them.
 */
#include "answer_keeper.h"

#include "workbook/pages.h"

namespace workbook {

void AnswerKeeper::setStudy(const QString &studyKey) {
    // Page and answer state belong to the old study, so a new key drops them, while the same key
    // keeps them.
    if (studyKey != m_study)
        closed();
    m_study = studyKey;
}

QString AnswerKeeper::showPage(int page) {
    m_page = page;
    m_failed = false;
    m_why.clear();
    m_whyUnreadable.clear();
    forgetRefusedDelete();
    forgetOtherAnswer();
    // After a failed read, leave and keepMine write nothing, so an answer that was never read is
    // not overwritten.
    m_unreadable = !StudySection(m_study).readAnswer(page, &m_asShown, &m_whyUnreadable, &m_storedAsShown);
    if (m_unreadable) {
        m_asShown.clear();
        m_storedAsShown.clear();
    }
    return m_asShown;
}

void AnswerKeeper::shownAs(const QString &boxText) {
    // A page of 0 means no page is open, so box edits are ignored.
    if (m_page >= 1)
        m_asShown = boxText;
}

AnswerKeeper::Stored AnswerKeeper::leave(const QString &boxText) {
    if (m_unreadable)
        return Stored::Nothing;
    if (!changed(boxText)) {
        m_failed = false;
        m_why.clear();
        forgetOtherAnswer();
        return Stored::Nothing;
    }
    return store(boxText);
}

AnswerKeeper::Stored AnswerKeeper::store(const QString &boxText) {
    QString why;
    QString storedNow;
    const StudySection section(m_study);
    // The write goes ahead only if the store still holds m_storedAsShown, and storedNow receives
    // what it holds instead.
    switch (section.storeAnswerIfUnchanged(m_page, m_storedAsShown, boxText, &storedNow, &why)) {
    case platform::SaveOutcome::Refused:
        m_failed = true;
        m_why = why;
        return Stored::Failed;
    case platform::SaveOutcome::ChangedMeanwhile:
        // The store was reached, so an earlier failure is over; what it holds is for the user to
        // weigh against the box.
        m_failed = false;
        m_why.clear();
        m_changedMeanwhile = true;
        m_otherStored = storedNow;
        return Stored::ChangedMeanwhile;
    case platform::SaveOutcome::Stored:
        break;
    }
    m_asShown = boxText;
    // This is kept in stored form so that the next conditional write compares like with like.
    m_storedAsShown = StudySection::StoredForm(boxText);
    forgetOtherAnswer();
    m_why.clear();
    forgetRefusedDelete();
    if (m_failed) {
        m_failed = false;
        // Recovered reports a write that follows a refused one.
        return Stored::Recovered;
    }
    return Stored::Written;
}

QString AnswerKeeper::otherAnswer() const {
    return StudySection::BoxForm(m_otherStored);
}

AnswerKeeper::Stored AnswerKeeper::keepMine(const QString &boxText) {
    if (m_page < 1 || m_unreadable)
        return Stored::Nothing;
    // The user has seen the other answer and chose the box over it: it is what may be replaced.
    if (m_changedMeanwhile)
        m_storedAsShown = m_otherStored;
    m_changedMeanwhile = false;
    return store(boxText);
}

QString AnswerKeeper::keepOther() {
    if (m_changedMeanwhile) {
        m_storedAsShown = m_otherStored;
        m_asShown = otherAnswer();
    }
    forgetOtherAnswer();
    m_failed = false;
    m_why.clear();
    return m_asShown;
}

bool AnswerKeeper::deleteAll() {
    QString why;
    if (!StudySection(m_study).deleteAll(&why)) {
        m_why = why;
        m_deleteRefused = true;
        m_whyDeleteRefused = why;
        return false;
    }
    m_why.clear();
    forgetRefusedDelete();
    // The box is emptied with the store: the empty box is what the store now holds (nothing).
    if (m_page >= 1)
        m_asShown.clear();
    m_storedAsShown.clear();
    forgetOtherAnswer();
    m_failed = false;
    // After deleting, the store holds nothing, so the page reads as empty rather than unreadable.
    m_unreadable = false;
    m_whyUnreadable.clear();
    return true;
}

void AnswerKeeper::closed() {
    m_page = 0;
    m_asShown.clear();
    m_storedAsShown.clear();
    forgetOtherAnswer();
    m_failed = false;
    m_why.clear();
    m_unreadable = false;
    m_whyUnreadable.clear();
    forgetRefusedDelete();
}

} // namespace workbook
