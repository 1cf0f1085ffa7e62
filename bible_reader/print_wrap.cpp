#include "print_wrap.h"

#include "platform/numbers.h"

#include <algorithm>

namespace bible {

namespace {

// Prints a word at the print position. A word is never broken to fit the line, but one that would
// run off the paper itself (a long address, say) goes on at the start of the next line where the
// paper ends, so that none of it is lost.
void PrintWord(NotesPrinter &printer, QString word, qint32 left) {
    const float paperEnd = printer.ScaleLeft() + printer.ScaleWidth();
    while (word.size() > 1 && printer.CurrentX() + printer.TextWidth(word) > paperEnd) {
        // The longest beginning that fits, found by halving: a word may be very long.
        qsizetype fits = 0;
        qsizetype tooLong = word.size();
        while (tooLong - fits > 1) {
            const qsizetype middle = fits + (tooLong - fits) / 2;
            if (printer.CurrentX() + printer.TextWidth(word.left(middle)) <= paperEnd)
                fits = middle;
            else
                tooLong = middle;
        }
        // At least one character goes on each line, and a character outside the basic plane stays
        // whole.
        fits = std::max<qsizetype>(fits, 1);
        if (word.at(fits - 1).isHighSurrogate() && fits < word.size())
            ++fits;
        printer.Print(word.left(fits));
        word.remove(0, fits);
        printer.EndLine();
        printer.SetCurrentX(float(left));
    }
    if (!word.isEmpty())
        printer.Print(word);
}

} // namespace

void PrintWrapped(NotesPrinter &printer, const QString &text, qint32 left, qint32 right) {
    printer.SetCurrentY(100);
    printer.SetCurrentX(float(left));
    const float zero = printer.TextWidth(QStringLiteral("0"));
    const qsizetype length = text.size();
    qsizetype i = 0;
    while (i < length) {
        const qsizetype start = i;
        while (i < length && text.at(i).unicode() > 32)
            ++i;
        const QString word = text.mid(start, i - start);

        const float limit = float(printer.ScaleLeft() + printer.ScaleWidth() - float(right));
        const float reach = float(printer.CurrentX() + printer.TextWidth(word));
        if (reach > limit) {
            printer.EndLine();
            printer.SetCurrentX(float(left));
        }
        PrintWord(printer, word, left);

        while (i < length && text.at(i).unicode() <= 32) {
            switch (text.at(i).unicode()) {
            case 32:
                printer.Print(QStringLiteral(" "));
                break;
            case 10:
                printer.EndLine();
                printer.SetCurrentX(float(left));
                break;
            case 9: {
                std::int32_t n = 0;
                // A font without a measurable zero has no tab stops.
                if (zero > 0 && platform::ToInt32(double(printer.CurrentX()) / zero, &n))
                    printer.SetCurrentX(float(n + 10 - (n % 10)) * zero);
                break;
            }
            default:
                break;
            }
            ++i;
        }
    }
}

qint32 NotesRightMargin(float scaleWidth, float notesBoxWidth) {
    std::int32_t right = 0;
    if (!platform::ToInt32(double(scaleWidth) - double(notesBoxWidth) + 100.0, &right))
        return 0;
    return right;
}

bool PrintNotes(NotesPrinter &printer, const QString &text, float notesBoxWidth) {
    printer.SetFont(QStringLiteral("Arial"), 10);
    // Lines are as long as the box is wide, but never longer than the paper allows: a box on a
    // wide screen is wider than a page.
    const float lineWidth = std::min(notesBoxWidth, printer.ScaleWidth());
    PrintWrapped(printer, text, 100, NotesRightMargin(printer.ScaleWidth(), lineWidth));
    return printer.EndDoc();
}

} // namespace bible
