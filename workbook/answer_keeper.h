#pragma once

#include <QString>

namespace workbook {

// Keeps the answer box of one lesson part in step with the settings store. The box holds the
// answer of one page at a time; the keeper knows which page, what the box held when the page was
// shown or last stored, and whether the last store failed. The workbook window only reports what
// happens: a page shown, a moment at which the answer is to be stored, a delete, a close.
//
// A page whose stored answer cannot be read (the store cannot be reached) is shown empty, and
// nothing is stored under it until it is shown again with a store that can be read: whatever the
// box held then would be written over an answer the user never saw.
//
// Several copies of the program may show the same part. A copy therefore stores an answer only
// when its box differs from what it was shown or last stored: a box left as it was writes
// nothing, so it never puts back an answer that another copy has since replaced. And it stores
// only while the store still holds what the box was shown with or last stored: where two copies
// both change the same page, the later one finds the other's answer and writes nothing until the
// user has chosen which of the two to keep (keepMine, keepOther).
class AnswerKeeper {
public:
    enum class Stored {
        Nothing,          // the box is as shown or last stored: nothing was written
        Written,          // the box's text is now in the store
        Recovered,        // written, and an earlier store of this answer had failed
        Failed,           // the store refused: the box's text is still its only copy
        ChangedMeanwhile, // another copy stored an answer here since (otherAnswer()): nothing written
    };

    // The part whose answers are kept (its StudySection).
    void setStudy(const QString &studyKey);
    const QString &study() const { return m_study; }

    // Page n is shown: returns its stored answer, which the box is to show, or "" when it cannot
    // be read (pageUnreadable()). What was in the box before must have been left (leave()) first.
    QString showPage(int page);
    // Whether the stored answer of the page shown could not be read: the box is to take no typing,
    // and nothing is stored under the page.
    bool pageUnreadable() const { return m_unreadable; }
    // Why it could not be read, in words a user can read; empty when it was read.
    const QString &whyUnreadable() const { return m_whyUnreadable; }
    // The box's own text once it shows the page's answer. A box may show a stored text in its
    // own way (a lone CR as a line break, for one); that alone is no change to store.
    void shownAs(const QString &boxText);
    // The page whose answer the box holds; 0 when none is shown.
    int page() const { return m_page; }
    // What the box held when its page was shown or last stored.
    const QString &textAsShown() const { return m_asShown; }
    // Whether a box holding this text has anything the store may not have.
    bool changed(const QString &boxText) const { return m_page >= 1 && boxText != m_asShown; }
    bool lastSaveFailed() const { return m_failed; }
    // Why the last store or delete failed, in words a user can read; empty when it worked.
    const QString &why() const { return m_why; }
    // Whether a delete was refused since the page was shown, and nothing stored since has shown
    // that the store takes changes again; why it was refused.
    bool deleteRefused() const { return m_deleteRefused; }
    const QString &whyDeleteRefused() const { return m_whyDeleteRefused; }

    // A moment at which the answer is stored (focus leaves the box, a page change, a close, Save):
    // stores the box's text under its page when it changed. A box back at what it was shown with
    // or last stored has nothing waiting to be stored, also after a failed store.
    Stored leave(const QString &boxText);
    // Whether the last store found another copy's answer and the user has not chosen yet.
    bool changedMeanwhile() const { return m_changedMeanwhile; }
    // That answer, as the box would show it.
    QString otherAnswer() const;
    // The user keeps the box's text: it replaces the other copy's answer, provided the store still
    // holds that one (ChangedMeanwhile again when a copy stored yet another meanwhile).
    Stored keepMine(const QString &boxText);
    // The user keeps the other copy's answer: returns it for the box to show, and the box is then
    // in step with the store. Nothing is written.
    QString keepOther();

    // Deletes every stored answer of the part. On success the box is to be emptied and is then in
    // step with the store, also on a page whose answer could not be read; on failure it keeps its
    // text and what it had to store.
    bool deleteAll();
    // The window closed: no page is shown any more.
    void closed();

private:
    Stored store(const QString &boxText);
    void forgetOtherAnswer() {
        m_changedMeanwhile = false;
        m_otherStored.clear();
    }
    void forgetRefusedDelete() {
        m_deleteRefused = false;
        m_whyDeleteRefused.clear();
    }

    QString m_study;
    int m_page = 0;
    QString m_asShown;
    // What the store held, as stored, when the page was shown or its answer last stored.
    QString m_storedAsShown;
    bool m_changedMeanwhile = false;
    // What another copy stored meanwhile, as stored.
    QString m_otherStored;
    bool m_failed = false;
    QString m_why;
    bool m_unreadable = false;
    QString m_whyUnreadable;
    bool m_deleteRefused = false;
    QString m_whyDeleteRefused;
};

} // namespace workbook
