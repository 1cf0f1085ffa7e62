#include "workbook/line_cleaner.h"

#include "platform/cp1252.h"
#include "platform/doevents.h"
#include "workbook/module1.h"

#include <QVarLengthArray>
#include <array>

namespace workbook {

namespace cleaning {

namespace {

constexpr char16_t Slash = u'/';
constexpr char16_t Blank = u' ';
constexpr char16_t Tab = u'\t';
constexpr char16_t Cr = u'\r';
constexpr char16_t Lf = u'\n';

// The Windows-1252 code of a character; one the code page cannot hold counts as "?", the code an
// 8-bit text file holds in its place.
int codeOf(QChar c) {
    const int code = platform::cp1252Code(c);
    return code < 0 ? int('?') : code;
}

// True when the text needs none of the normalisation steps, which is the case for almost every
// line: the text can then be returned without a copy.
bool alreadyNormal(const QString &text, Normalisation how) {
    const qsizetype n = text.size();
    if (n == 0)
        return true;
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    if (how.trim && (p[0] == Blank || p[n - 1] == Blank))
        return false;
    char16_t previous = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c == Tab || c == Cr)
            return false;
        if (c == Slash && previous == Slash)
            return false;
        if (how.foldBlanks && c == Blank && previous == Blank)
            return false;
        previous = c;
    }
    return true;
}

} // namespace

QString DecodeShiftedLine(const QString &line, bool yieldPerCharacter) {
    if (line.isEmpty() || line.at(0) != QLatin1Char('!'))
        return line;
    if (line.size() < 3)
        return QString();
    const int a = int('a');
    const int distance = codeOf(line.at(line.size() - 1)) - a;
    const qsizetype innerLength = line.size() - 2;
    QString out(innerLength, Qt::Uninitialized);
    QChar *dst = out.data();
    const QChar *src = line.constData() + 1;
    for (qsizetype i = 0; i < innerLength; ++i) {
        // The event loop gets its turn between characters; asking the clock whether a turn is
        // due costs more than decoding a character, so it is asked every few dozen of them.
        if (yieldPerCharacter && (i & 63) == 63)
            platform::DoEvents();
        const QChar c = src[i];
        if (Module1::IsLowerLetter(c)) {
            // % truncates toward zero: a shift character above "{" gives a negative remainder
            // and so a character below "a". Content is encoded with this arithmetic, so it must
            // not become a floored remainder.
            // r + a lies between 72 and 122, where the code page and Unicode agree.
            const int r = ((c.unicode() - a) - distance + 26) % 26;
            dst[i] = QChar(char16_t(r + a));
        } else {
            dst[i] = c;
        }
    }
    return out;
}

QString Normalise(const QString &text, Normalisation how) {
    if (alreadyNormal(text, how))
        return text;
    // One pass does what the repeated replacements do: none of the steps can make an occurrence
    // for an earlier one, so each run simply ends as one "/", one CR LF or one blank.
    const qsizetype n = text.size();
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    QString out(n, Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    qsizetype len = 0;
    bool lastWasCrLfPair = false; // the output ends with a CR LF pair that the pass kept
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = p[i];
        if (c == Cr && i + 1 < n && p[i + 1] == Lf) {
            ++i;
            if (lastWasCrLfPair)
                continue;
            dst[len++] = Cr;
            dst[len++] = Lf;
            lastWasCrLfPair = true;
            continue;
        }
        if (c == Tab)
            c = Blank;
        const char16_t previous = len > 0 ? dst[len - 1] : char16_t(0);
        if (c == Slash && previous == Slash)
            continue;
        if (c == Blank && how.foldBlanks && previous == Blank)
            continue;
        if (c == Blank && how.trim && len == 0)
            continue;
        dst[len++] = c;
        lastWasCrLfPair = false;
    }
    if (how.trim)
        while (len > 0 && dst[len - 1] == Blank)
            --len;
    out.truncate(len);
    return out;
}

} // namespace cleaning

QString CleanLine(const QString &line) {
    platform::DoEvents();
    return cleaning::Normalise(cleaning::DecodeShiftedLine(line, true), {true, true});
}

namespace {

struct BookName {
    QLatin1String abbreviation;
    QLatin1String fullName;
};

// Applied in this order; each row works on the output of the rows before it.
const std::array<BookName, 44> BookNameTable = {{
    {QLatin1String("Pro."), QLatin1String("Proverbs")},
    {QLatin1String("Prov."), QLatin1String("Proverbs")},
    {QLatin1String("Jn."), QLatin1String("John")},
    {QLatin1String("Ps."), QLatin1String("Psalms")},
    {QLatin1String("Gen."), QLatin1String("Genesis")},
    {QLatin1String("Sam."), QLatin1String("Samuel")},
    {QLatin1String("Ro."), QLatin1String("Romans")},
    {QLatin1String("Zech."), QLatin1String("Zechariah")},
    {QLatin1String("Ecc."), QLatin1String("Ecclesiastes")},
    {QLatin1String("Eccl."), QLatin1String("Ecclesiastes")},
    {QLatin1String("Cor."), QLatin1String("Corinthians")},
    {QLatin1String("Eph."), QLatin1String("Ephesians")},
    {QLatin1String("Ja."), QLatin1String("James")},
    {QLatin1String("Pe."), QLatin1String("Peter")},
    {QLatin1String("Mal."), QLatin1String("Malachi")},
    {QLatin1String("Matt."), QLatin1String("Matthew")},
    {QLatin1String("Gal."), QLatin1String("Galatians")},
    {QLatin1String("Tim."), QLatin1String("Timothy")},
    {QLatin1String("Ex."), QLatin1String("Exodus")},
    {QLatin1String("Nu."), QLatin1String("Numbers")},
    {QLatin1String("De."), QLatin1String("Deuteronomy")},
    {QLatin1String("Dt."), QLatin1String("Deuteronomy")},
    {QLatin1String("Deut."), QLatin1String("Deuteronomy")},
    {QLatin1String("Ju."), QLatin1String("Judges")},
    {QLatin1String("Heb."), QLatin1String("Hebrews")},
    {QLatin1String("Jos."), QLatin1String("Joshua")},
    {QLatin1String("Is."), QLatin1String("Isaiah")},
    {QLatin1String("Thess."), QLatin1String("Thessalonians")},
    {QLatin1String("Chr."), QLatin1String("Chronicles")},
    {QLatin1String("Ne."), QLatin1String("Nehemiah")},
    {QLatin1String("Ti."), QLatin1String("Timothy")},
    {QLatin1String("Rev."), QLatin1String("Revelation")},
    {QLatin1String("Revelations"), QLatin1String("Revelation")},
    {QLatin1String("Phil."), QLatin1String("Philippians")},
    {QLatin1String("Ru."), QLatin1String("Ruth")},
    {QLatin1String("Pet."), QLatin1String("Peter")},
    {QLatin1String("Mk."), QLatin1String("Mark")},
    {QLatin1String("Lu."), QLatin1String("Luke")},
    {QLatin1String("Rom."), QLatin1String("Romans")},
    {QLatin1String("Jer."), QLatin1String("Jeremiah")},
    {QLatin1String("Ph."), QLatin1String("Philippians")},
    {QLatin1String("Dan."), QLatin1String("Daniel")},
    {QLatin1String("Col."), QLatin1String("Colossians")},
    {QLatin1String("Jon."), QLatin1String("Jonah")},
}};

} // namespace

QString ExpandBookNames(const QString &line) {
    // Every abbreviation but "Revelations" ends in "." and no full name holds one: a row can only
    // match where the text has a full stop, so the rows are tested at the full stops alone (two
    // occurrences of one abbreviation can never overlap). A row that matches is replaced as a
    // whole, in table order, so every row still works on the output of the rows before it.
    if (!line.contains(QLatin1Char('.')) && !line.contains(QLatin1String("Revelations")))
        return line;
    QString text = line;
    QVarLengthArray<qsizetype, 8> stops;
    auto findStops = [&] {
        stops.clear();
        for (qsizetype i = text.indexOf(QLatin1Char('.')); i >= 0; i = text.indexOf(QLatin1Char('.'), i + 1))
            stops.append(i);
    };
    findStops();
    for (const BookName &row : BookNameTable) {
        bool present = false;
        if (row.abbreviation.back() == QLatin1Char('.')) {
            const qsizetype length = row.abbreviation.size();
            const QChar beforeStop = QLatin1Char(row.abbreviation.at(length - 2));
            for (const qsizetype stop : stops) {
                const qsizetype start = stop + 1 - length;
                if (start >= 0 && text.at(stop - 1) == beforeStop &&
                    QStringView(text).mid(start, length) == row.abbreviation) {
                    present = true;
                    break;
                }
            }
        } else {
            present = text.contains(row.abbreviation);
        }
        if (present) {
            text.replace(row.abbreviation, row.fullName);
            findStops();
        }
    }
    return text;
}

} // namespace workbook
