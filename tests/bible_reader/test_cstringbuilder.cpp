/*
 * Unit tests for CStringBuilder, checked only through its public getters, setters and edit calls.
 * The buffer's capacity is counted in bytes, two for each character, so 8192 bytes hold 4096
 * characters. Growth is followed one character at a time, and the setters are probed at the edges
 * of their ranges. The edit calls are tested on short strings, and each bad argument must raise
 * platform::RuntimeError with an exact number, source and description. Every test builds its own
 * builder, so no state is shared between them.
 */
#include "bible_reader/cstringbuilder.h"
#include "platform/runtime_error.h"

#include <QtTest>

#include <functional>

namespace {

// Captures the three visible parts of a builder's state, so a failed call can be checked to have
// changed none of them.
struct Snapshot {
    QString text;
    qint32 length, capacity;
    bool operator==(const Snapshot &o) const {
        return text == o.text && length == o.length && capacity == o.capacity;
    }
};
// Taken once before and once after a call that is expected to throw; the two results are compared
// with the operator above.
Snapshot snap(const CStringBuilder &b) {
    return {b.ToString(), b.Length(), b.Capacity()};
}

// Starts from the default 8192-byte buffer, so text of up to 4096 characters is added without any
// growth.
CStringBuilder withText(const QString &text) {
    CStringBuilder b;
    b.Append(text);
    return b;
}

} // namespace

class TestCStringBuilder : public QObject {
    Q_OBJECT
private slots:
    // The defaults are sizing method 1, which is the percentage mode, with a 25 percent step and a
    // 2048-byte step already in place.
    void freshBuilder() {
        CStringBuilder b;
        QCOMPARE(b.Length(), 0);
        QCOMPARE(b.Capacity(), 8192);
        QCOMPARE(b.BufferBump(), 2048);
        QCOMPARE(b.SizingMethod(), 1);
        QCOMPARE(b.SizingPercent(), 25);
        QCOMPARE(b.ToString(), QString(""));
    }

    // The rows are chosen on each side of a growth. 4097 characters need 8194 bytes, so the buffer
    // grows by 2048 to 10240 and the step becomes a quarter of that, 2560. At 5121 characters
    // (10242 bytes) it grows by 2560 to 12800, and the step becomes 3200.
    void growthSteps_data() {
        QTest::addColumn<int>("characters");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("bump");
        QTest::newRow("4096 fit the first buffer") << 4096 << 8192 << 2048;
        QTest::newRow("one more grows by 2048") << 4097 << 10240 << 2560;
        QTest::newRow("full again") << 5120 << 10240 << 2560;
        QTest::newRow("next growth uses the new quarter") << 5121 << 12800 << 3200;
    }
    void growthSteps() {
        QFETCH(int, characters);
        QFETCH(int, capacity);
        QFETCH(int, bump);
        CStringBuilder b;
        QString expected;
        // Single characters, so every step of the growth is passed through.
        for (int i = 0; i < characters; ++i) {
            // Cycles through 'a' to 'z', so that a shift or a dropped character in the copy made
            // during growth shows up in the final comparison.
            const QString piece(QChar(u'a' + i % 26));
            b.Append(piece);
            expected += piece;
        }
        QCOMPARE(b.Capacity(), capacity);
        QCOMPARE(b.BufferBump(), bump);
        QCOMPARE(b.Length(), characters);
        QCOMPARE(b.ToString(), expected);
    }

    // The last growth applied a step of 2560. After switching to the fixed mode, the step is that
    // 2560, not a quarter of the new 12800, which would be 3200.
    void percentageStepStaysAsFixedStep() {
        CStringBuilder b;
        b.Append(QString(4097, QLatin1Char('x'))); // 8192 -> 10240
        b.Append(QString(1024, QLatin1Char('x'))); // 10242 bytes: step 2560 -> 12800
        QCOMPARE(b.Capacity(), 12800);
        b.SetSizingMethod(0);
        QCOMPARE(b.BufferBump(), 2560);
    }

    void setters_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        // SetBufferBump only has an effect in fixed mode, with a positive value, and it rounds odd
        // values up to even ones. Percentages are taken from 1 to 100, methods only as 0 or 1, and
        // capacities only when positive.
        QTest::newRow("odd step raised") << "bump" << 0 << 1001 << 1002;
        QTest::newRow("even step kept") << "bump" << 0 << 4096 << 4096;
        QTest::newRow("zero step ignored") << "bump" << 0 << 0 << 2048;
        QTest::newRow("negative step ignored") << "bump" << 0 << -4 << 2048;
        QTest::newRow("step ignored in percentage mode") << "bump" << 1 << 1000 << 2048;
        QTest::newRow("percent 0 ignored") << "percent" << 1 << 0 << 25;
        QTest::newRow("percent 101 ignored") << "percent" << 1 << 101 << 25;
        QTest::newRow("percent 100 taken") << "percent" << 1 << 100 << 100;
        QTest::newRow("percent 1 taken") << "percent" << 1 << 1 << 1;
        QTest::newRow("method 2 ignored") << "method" << 1 << 2 << 1;
        QTest::newRow("method -1 ignored") << "method" << 0 << -1 << 0;
        QTest::newRow("capacity 0 ignored") << "capacity" << 1 << 0 << 8192;
        QTest::newRow("capacity -5 ignored") << "capacity" << 1 << -5 << 8192;
        // A capacity is rounded up to a multiple of the step: 10000 becomes 10240, which is 5
        // times 2048.
        QTest::newRow("capacity rounds up to the fixed step") << "capacity" << 0 << 10000 << 10240;
        QTest::newRow("capacity on a step stays") << "capacity" << 0 << 10240 << 10240;
        // In percentage mode the step is 25 percent of the current 8192 bytes, which is 2048, so
        // 9000 also rounds up to 10240.
        QTest::newRow("capacity rounds up to the percentage step") << "capacity" << 1 << 9000 << 10240;
    }
    void setters() {
        QFETCH(QString, what);
        QFETCH(int, method);
        QFETCH(int, value);
        QFETCH(int, expected);
        CStringBuilder b;
        // The mode is set first because it decides how the bump and capacity setters act on the
        // value that follows.
        b.SetSizingMethod(method);
        if (what == "bump") {
            b.SetBufferBump(value);
            QCOMPARE(b.BufferBump(), expected);
        } else if (what == "percent") {
            b.SetSizingPercent(value);
            QCOMPARE(b.SizingPercent(), expected);
        } else if (what == "method") {
            b.SetSizingMethod(value);
            QCOMPARE(b.SizingMethod(), expected);
        } else {
            b.SetCapacity(value);
            QCOMPARE(b.Capacity(), expected);
        }
    }

    // 3000 characters take 6000 bytes. SetCapacity(1) rounds up to one 2048-byte step, so only the
    // first 1024 characters remain.
    void shrinkingCapacityCutsTheText() {
        CStringBuilder b;
        b.SetSizingMethod(0);
        QString text;
        for (int i = 0; i < 3000; ++i)
            text += QChar(u'A' + i % 26);
        b.Append(text);
        b.SetCapacity(1);
        QCOMPARE(b.Capacity(), 2048);
        QCOMPARE(b.Length(), 1024);
        QCOMPARE(b.ToString(), text.left(1024));
        // The builder stays usable after shrinking.
        b.Append("xyz");
        QCOMPARE(b.ToString(), text.left(1024) + "xyz");
    }

    void tinyPercentageStepStillGrows() {
        // 1 percent of a small buffer is a step of zero bytes; the buffer must still grow to fit.
        CStringBuilder b;
        b.SetSizingPercent(1);
        // 1 percent of 8192 gives a step of 81 bytes, so the requested capacity of 1 rounds up to
        // 81. 1 percent of 81 then leaves a step of zero.
        b.SetCapacity(1); // step 81 -> 81 bytes, an odd size
        QCOMPARE(b.Capacity(), 81);
        QCOMPARE(b.BufferBump(), 0);
        const QString text(40, QLatin1Char('q')); // 80 bytes fit
        b.Append(text);
        QCOMPARE(b.Capacity(), 81);
        // This brings the text to 84 bytes against a capacity of 81. With a zero step, growth must
        // still reach the needed size.
        b.Append("rs");
        QVERIFY(b.Capacity() >= 84);
        QCOMPARE(b.ToString(), text + "rs");
        // Leaving percentage mode must not carry the zero step over as the fixed step.
        b.SetSizingMethod(0);
        QVERIFY(b.BufferBump() > 0);
    }

    // Remove only lowers the length and leaves "efghij" in the buffer. Raising the length again
    // shows those characters, and past them the zeroed bytes appear.
    void longerLengthShowsTheBufferAsItStands() {
        CStringBuilder b = withText("abcdefghij");
        b.Remove(4, 6);
        QCOMPARE(b.ToString(), QString("abcd"));
        b.SetLength(10);
        QCOMPARE(b.Length(), 10);
        QCOMPARE(b.ToString(), QString("abcdefghij"));
        b.SetLength(12);
        QCOMPARE(b.ToString(), QString("abcdefghij") + QChar(0) + QChar(0));
        // A negative length is ignored, and the length stays at 12.
        b.SetLength(-1);
        QCOMPARE(b.Length(), 12);
        // 5000 characters need 10000 bytes, so the buffer must grow. The text that was there
        // before must survive the growth.
        b.SetLength(5000); // past the capacity: grows
        QCOMPARE(b.Length(), 5000);
        QVERIFY(b.Capacity() >= 10000);
        QVERIFY(b.ToString().startsWith("abcdefghij"));
    }

    void editing_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("arg");
        QTest::addColumn<QString>("result");
        QTest::newRow("chars get") << "abc"
                                   << "get" << 2 << 0 << ""
                                   << "c";
        // SetChars writes only the first character of its argument, at the given index.
        QTest::newRow("chars set first character only") << "abc"
                                                        << "set" << 1 << 0 << "xyz"
                                                        << "axc";
        QTest::newRow("insert at end appends") << "abc"
                                               << "insert" << 3 << 0 << "d"
                                               << "abcd";
        QTest::newRow("insert at 0 prepends") << "abc"
                                              << "insert" << 0 << 0 << "x"
                                              << "xabc";
        QTest::newRow("insert in the middle") << "abc"
                                              << "insert" << 1 << 0 << "XY"
                                              << "aXYbc";
        QTest::newRow("insert empty changes nothing") << "abc"
                                                      << "insert" << 1 << 0 << ""
                                                      << "abc";
        QTest::newRow("append empty changes nothing") << "abc"
                                                      << "append" << 0 << 0 << ""
                                                      << "abc";
        QTest::newRow("remove middle") << "abcd"
                                       << "remove" << 1 << 2 << ""
                                       << "ad";
        QTest::newRow("remove end") << "abcd"
                                    << "remove" << 2 << 2 << ""
                                    << "ab";
        QTest::newRow("remove nothing") << "abcd"
                                        << "remove" << 4 << 0 << ""
                                        << "abcd";
        // The row "remove1" selects the one-argument Remove, which removes everything from the
        // index to the end.
        QTest::newRow("remove without length takes the rest") << "abcd"
                                                              << "remove1" << 1 << 0 << ""
                                                              << "a";
    }
    // Each row starts from a fresh builder holding "start", applies one operation and checks both
    // the text and the length.
    void editing() {
        QFETCH(QString, start);
        QFETCH(QString, op);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, arg);
        QFETCH(QString, result);
        CStringBuilder s = withText(start);
        if (op == "get") {
            QCOMPARE(s.Chars(a), result);
            return;
        }
        if (op == "set")
            s.SetChars(a, arg);
        else if (op == "insert")
            s.Insert(a, arg);
        else if (op == "append")
            s.Append(arg);
        else if (op == "remove")
            s.Remove(a, b);
        else
            s.Remove(a);
        QCOMPARE(s.ToString(), result);
        QCOMPARE(s.Length(), result.size());
    }

    // Each row names the expected error number, source and description. The last row asks for
    // 0x40000000 characters, which is 2^31 bytes and no longer fits in a signed 32-bit count.
    void errors_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("arg");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("description");
        const int obj = int(0x80040200u);
        const QString past = "Tried reading character past end of buffer.";
        const QString assign = "Tried assigning character past end of buffer.";
        const QString range = "Argument(s) out of range.";
        QTest::newRow("get past end") << "get" << 3 << 0 << "" << obj << "CStringBuilder.Chars" << past;
        QTest::newRow("get negative") << "get" << -1 << 0 << "" << obj << "CStringBuilder.Chars" << past;
        QTest::newRow("set past end") << "set" << 3 << 0 << "z" << obj << "CStringBuilder.Chars" << assign;
        // Assigning an empty string has no character to write, so it raises a different number and
        // text than an index past the end.
        QTest::newRow("set empty") << "set" << 0 << 0 << "" << 5 << "CStringBuilder.Chars"
                                   << "Invalid procedure call or argument";
        QTest::newRow("insert past end")
            << "insert" << 4 << 0 << "d" << obj << "CStringBuilder.Insert" << range;
        QTest::newRow("insert negative")
            << "insert" << -1 << 0 << "d" << obj << "CStringBuilder.Insert" << range;
        QTest::newRow("insert empty past end")
            << "insert" << 9 << 0 << "" << obj << "CStringBuilder.Insert" << range;
        QTest::newRow("remove past end")
            << "remove" << 3 << 2 << "" << obj << "CStringBuilder.Remove" << range;
        QTest::newRow("remove negative start")
            << "remove" << -1 << 1 << "" << obj << "CStringBuilder.Remove" << range;
        QTest::newRow("remove negative length")
            << "remove" << 1 << -1 << "" << obj << "CStringBuilder.Remove" << range;
        QTest::newRow("length past 32 bits") << "length" << 0x40000000 << 0 << "" << 6 << "CStringBuilder"
                                             << "Overflow";
    }
    void errors() {
        QFETCH(QString, op);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, arg);
        QFETCH(int, number);
        QFETCH(QString, source);
        QFETCH(QString, description);
        // Removing the 'd' leaves it in the buffer past the length of 3. Reading or writing index
        // 3 must therefore fail even though the byte is still held.
        CStringBuilder s = withText("abcd");
        s.Remove(3, 1); // "abc"
        // The remove rows are run against four characters, so Remove(3, 2) runs one character past
        // the end.
        if (op == "remove")
            s.Append("d");
        const Snapshot before = snap(s);
        std::function<void()> call;
        if (op == "get")
            call = [&] { s.Chars(a); };
        else if (op == "set")
            call = [&] { s.SetChars(a, arg); };
        else if (op == "insert")
            call = [&] { s.Insert(a, arg); };
        else if (op == "remove")
            call = [&] { s.Remove(a, b); };
        else
            call = [&] { s.SetLength(a); };
        try {
            call();
            QFAIL("no error raised");
        } catch (const platform::RuntimeError &e) {
            QCOMPARE(e.number(), number);
            QCOMPARE(e.source(), source);
            QCOMPARE(e.description(), description);
        }
        // A call that fails must leave the text, the length and the capacity as they were.
        QVERIFY(snap(s) == before);
    }

    // 4096 characters fill the 8192 bytes exactly, so the first Insert must both grow the buffer
    // and shift the text.
    void insertIntoAFullBufferKeepsEverything() {
        // Insert writes through the scratch buffer and swaps the two: both must stay whole.
        QString text;
        for (int i = 0; i < 4096; ++i)
            text += QChar(u'a' + i % 26);
        CStringBuilder b = withText(text);
        QCOMPARE(b.Capacity(), 8192);
        b.Insert(100, "<ins>");
        text.insert(100, "<ins>");
        QCOMPARE(b.Capacity(), 10240);
        QCOMPARE(b.ToString(), text);
        // Under C++17 rules, Insert(0, "[").Append("]") is evaluated before b.Length() - 1. The
        // "!" therefore lands just before the "]".
        b.Insert(0, "[").Append("]").Insert(b.Length() - 1, "!");
        text = "[" + text + "!]";
        QCOMPARE(b.ToString(), text);
        b.Remove(1, 4000);
        text.remove(1, 4000);
        QCOMPARE(b.ToString(), text);
    }

    // The book emoji is a surrogate pair, which counts as two characters in Length. The Latin-1
    // byte 0xB6 must arrive as the character U+00B6.
    void charactersOutsideLatin1SurviveWhole() {
        const QString text = QString::fromUtf8("Ἐν ἀρχῇ ἦν ὁ λόγος — “¶” \U0001F4D6");
        CStringBuilder b;
        b.Append(text).Append(QLatin1String("\xB6"));
        QCOMPARE(b.ToString(), text + QChar(0xB6));
        QCOMPARE(b.Length(), text.size() + 1);
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestCStringBuilder)
#include "test_cstringbuilder.moc"
