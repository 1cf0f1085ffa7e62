#include "answer_keeper.h"

#include "workbook/pages.h"

namespace workbook {

void AnswerKeeper::setStudy(const QString &studyKey) {
    if (studyKey != m_study)
        closed();
    m_study = studyKey;
}

QString AnswerKeeper::showPage(int page) {
    m_page = page;
    m_failed = false;
    m_why.clear();
    m_whyUnreadable.clear();
    m_deleteRefused = false;
    m_whyDeleteRefused.clear();
    m_unreadable = !StudySection(m_study).readAnswer(page, &m_asShown, &m_whyUnreadable);
    if (m_unreadable)
        m_asShown.clear();
    return m_asShown;
}

void AnswerKeeper::shownAs(const QString &boxText) {
    if (m_page >= 1)
        m_asShown = boxText;
}

AnswerKeeper::Stored AnswerKeeper::leave(const QString &boxText) {
    if (m_unreadable)
        return Stored::Nothing;
    if (!changed(boxText)) {
        m_failed = false;
        m_why.clear();
        return Stored::Nothing;
    }
    QString why;
    if (!StudySection(m_study).storeAnswer(m_page, boxText, &why)) {
        m_failed = true;
        m_why = why;
        return Stored::Failed;
    }
    m_asShown = boxText;
    m_why.clear();
    m_deleteRefused = false;
    m_whyDeleteRefused.clear();
    if (m_failed) {
        m_failed = false;
        return Stored::Recovered;
    }
    return Stored::Written;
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
    m_deleteRefused = false;
    m_whyDeleteRefused.clear();
    // The box is emptied with the store: the empty box is what the store now holds (nothing).
    if (m_page >= 1)
        m_asShown.clear();
    m_failed = false;
    m_unreadable = false;
    m_whyUnreadable.clear();
    return true;
}

void AnswerKeeper::closed() {
    m_page = 0;
    m_asShown.clear();
    m_failed = false;
    m_why.clear();
    m_unreadable = false;
    m_whyUnreadable.clear();
    m_deleteRefused = false;
    m_whyDeleteRefused.clear();
}

} // namespace workbook
