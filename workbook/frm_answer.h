#pragma once

#include "platform/form.h"

#include <QPoint>
#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;

// The small window that shows the publisher's answer of the workbook's current page. The
// workbook builds the text (AnswerMessage), lays the window out with SetText, places it and shows
// it modeless; a click on the text, OK or Enter closes it.
class frmAnswer : public platform::Form {
    Q_OBJECT
public:
    explicit frmAnswer(QObject *parent = nullptr);

    // Lays the window out for the text (loading it when it is not loaded); does not show it.
    void SetText(const QString &text);

    // The window's height in twips as SetText left it, frame and title bar counted.
    float Height() const { return m_height; }
    // Design measures in twips.
    static constexpr float InnerWidth = 5370;
    static constexpr float LabelLeft = 180;
    static constexpr float LabelTop = 525;
    static constexpr float LabelWidth = 4935;
    static constexpr float OKLeft = 3915;
    static constexpr float OKWidth = 645;
    static constexpr float OKHeight = 330;

    // Moves the window's top-left corner to a screen position in pixels, kept on the screen.
    void PlaceAt(const QPoint &screenPos);

    // The controls while loaded (null otherwise); the label's height and the button's top in twips.
    QLabel *lblAnswer() const { return m_lblAnswer; }
    QPushButton *OKButton() const { return m_ok; }
    float LabelHeight() const { return m_labelHeight; }
    float OKButtonTop() const { return m_okTop; }

    void lblAnswer_Click();
    void OKButton_Click();

protected:
    QWidget *BuildWindow() override;

private:
    QLabel *m_lblAnswer = nullptr;
    QScrollArea *m_scroll = nullptr;
    QPushButton *m_ok = nullptr;
    float m_height = 6045;
    float m_labelHeight = 0;
    float m_okTop = 0;
};

// The answer prompt, also the message of Next on a blank answer.
QString AnswerPrompt();
// What the answer window shows for a page: the answer's "/" pieces, each followed by an empty
// line, once the user has written an answer; otherwise the prompt. Open questions get their text.
QString AnswerMessage(const QString &answerText, bool answerIsBlank);
