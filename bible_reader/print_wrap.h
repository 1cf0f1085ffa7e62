#pragma once

#include <QString>
#include <QtGlobal>

// Printing the notes word-wrapped, through a small printer interface measured in twips so that it
// can run against a fake printer.
namespace bible {

class NotesPrinter {
public:
    virtual ~NotesPrinter() = default;
    virtual void SetFont(const QString &family, double pointSize) = 0;
    virtual float TextWidth(const QString &text) = 0;
    virtual float CurrentX() const = 0;
    virtual void SetCurrentX(float x) = 0;
    virtual void SetCurrentY(float y) = 0;
    virtual float ScaleLeft() const = 0;
    virtual float ScaleWidth() const = 0;
    // Prints at the print position without ending the line; the position moves right by the width.
    virtual void Print(const QString &text) = 0;
    // Back to the scale's left edge, one line down.
    virtual void EndLine() = 0;
    // Ends the job; false when the printer refused it.
    virtual bool EndDoc() = 0;
};

// Prints the text word-wrapped between left and the limit ScaleLeft + ScaleWidth - right. Lines
// break only before a word, except that a word that would run off the paper (past ScaleLeft +
// ScaleWidth) goes on at the next line where the paper ends; blanks and tabs never break; LF ends
// a line; tabs go to the next stop of ten zero-widths. The job stays open.
void PrintWrapped(NotesPrinter &printer, const QString &text, qint32 left, qint32 right);

// The right margin of PrintNotes: ScaleWidth - notes box width + 100, halves to even.
qint32 NotesRightMargin(float scaleWidth, float notesBoxWidth);

// Arial 10, the text through PrintWrapped from 100 to the box's width less 100 (the printable
// width less 100 where the box is wider than that), EndDoc.
bool PrintNotes(NotesPrinter &printer, const QString &text, float notesBoxWidth);

} // namespace bible
