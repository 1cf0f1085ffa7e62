#include "print_wrap.h"

#include "platform/numbers.h"

namespace bible {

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
        if (!word.isEmpty())
            printer.Print(word);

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
    PrintWrapped(printer, text, 100, NotesRightMargin(printer.ScaleWidth(), notesBoxWidth));
    return printer.EndDoc();
}

} // namespace bible
