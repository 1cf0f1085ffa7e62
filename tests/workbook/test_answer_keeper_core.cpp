/*
 * Drives two AnswerKeeper objects, copies A and B, through scripted steps over one settings
 * section, and checks what each step returns and what the store then holds. roads_data gives each
 * row a list of steps. roads reads the steps in order, keeps a plain string per copy as its answer
 * box, and calls showPage, leave, keepMine, keepOther, deleteAll and closed on the matching
 * keeper. "save" steps write to the store directly, outside both keepers, and "store" steps read
 * it back. A BrokenStore refuses reads and writes between "break" and "repair".
 */
#include "platform/settings.h"
#include "tests/common/broken_store.h"
#include "workbook/answer_keeper.h"

#include <QtTest>

using workbook::AnswerKeeper;

namespace {

// Section both keepers join through setStudy; the scripts' "save" and "store" steps show its
// answers under the names Page1, Page2 and so on.
const QString Key = QStringLiteral("gal-1.dat:2");

// Gives the word the scripts expect after "leave" and "keepmine"; a value outside the five cases
// yields an empty string, which matches no expected word, so the step fails.
QString storedResultName(AnswerKeeper::Stored s) {
    switch (s) {
    case AnswerKeeper::Stored::Nothing:
        return QStringLiteral("Nothing");
    case AnswerKeeper::Stored::Written:
        return QStringLiteral("Written");
    case AnswerKeeper::Stored::Recovered:
        return QStringLiteral("Recovered");
    case AnswerKeeper::Stored::Failed:
        return QStringLiteral("Failed");
    case AnswerKeeper::Stored::ChangedMeanwhile:
        return QStringLiteral("ChangedMeanwhile");
    }
    return QString();
}

// "{nbsp}" stands for a no-break space, "{nl}" for a line break of the box, "{crlf}" for the
// stored line break and "{cr}" for a lone CR.
QString decoded(QString text) {
    // Applied to every "save" and "store" value and every A/B argument, so a script can spell
    // characters that are hard to see in a literal: "from{nl}A" becomes "from", LF, "A".
    text.replace(QLatin1String("{nbsp}"), QString(QChar(0x00A0)));
    text.replace(QLatin1String("{nl}"), QLatin1String("\n"));
    text.replace(QLatin1String("{crlf}"), QLatin1String("\r\n"));
    text.replace(QLatin1String("{cr}"), QLatin1String("\r"));
    return text;
}

} // namespace

// Two copies of the program, A and B, each with its answer box, over one settings store. Every
// moment at which the window stores the answer (focus leaving the box, Next, Prev, the page bar,
// keys, close, Exit, Choose Another Study, Save My Answers) is "leave" here; "keepmine" and
// "keepother" are the user's answers when asked which of two answers to keep.
class AnswerKeeperTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row, so every script starts with no answer stored and no row sees what
    // an earlier one wrote.
    void init() { platform::DeleteSetting(platform::appName(), Key); }

    void roads_data() {
        QTest::addColumn<QStringList>("script");
        // The second leave gives Nothing because the box now equals what was just written.
        QTest::newRow("typed answer stored once") << QStringList{
            "A show 1", "A type My answer", "A leave Written", "store Page1=My answer", "A leave Nothing"};
        // leave compares the box with what show gave it, not with the store, so "newer" is neither
        // overwritten nor reported.
        QTest::newRow("box left as shown writes nothing")
            << QStringList{"save Page2=old",   "A show 2",        "A leave Nothing",
                           "save Page2=newer", "A leave Nothing", "store Page2=newer"};
        QTest::newRow("empty box left as shown writes nothing")
            << QStringList{"A show 2", "A leave Nothing", "store Page2=<none>"};
        // B showed page 2 while it was empty; its unchanged box writes nothing, so A's answer
        // survives, and B later reads both of A's answers.
        QTest::newRow("second copy's empty box keeps the first copy's answer")
            << QStringList{"A show 1",
                           "A type one",
                           "A leave Written",
                           "A show 2",
                           "B show 2",
                           "A type A: page two answer",
                           "A leave Written",
                           "B leave Nothing",
                           "store Page2=A: page two answer",
                           "B show 1",
                           "B box=one",
                           "B show 2",
                           "B box=A: page two answer"};
        // A's leave finds the store no longer holds what A was shown, writes nothing, and keeps
        // asking until the user chooses.
        QTest::newRow("both change a page: the later store writes nothing and finds the other's")
            << QStringList{"A show 2",          "B show 2",           "A type from A",
                           "B type from B",     "B leave Written",    "A leave ChangedMeanwhile",
                           "A other=from B",    "store Page2=from B", "A leave ChangedMeanwhile",
                           "store Page2=from B"};
        QTest::newRow("changed meanwhile, keep mine: the box replaces the other's")
            << QStringList{"A show 2",        "B show 2",           "A type from A",
                           "B type from B",   "A leave Written",    "B leave ChangedMeanwhile",
                           "B other=from A",  "B keepmine Written", "store Page2=from B",
                           "B leave Nothing", "A type  again",      "A leave ChangedMeanwhile",
                           "A other=from B",  "store Page2=from B"};
        // keepother returns the other's answer with the box's LF and makes it the new basis:
        // leaving it unchanged gives Nothing, and the typed ", too" is then written with CRLF.
        QTest::newRow("changed meanwhile, keep the other's: the box shows it and is in step")
            << QStringList{"A show 2",      "B show 2",        "A type from{nl}A",
                           "B type from B", "A leave Written", "B leave ChangedMeanwhile",
                           "B keepother",   "B box=from{nl}A", "B leave Nothing",
                           "B type , too",  "B leave Written", "store Page2=from{crlf}A, too"};
        // The box "old mine" rests on the shown "old"; once the store holds "old theirs", both
        // leaves only ask, until keepmine writes "old mine".
        QTest::newRow("changed meanwhile, not decided: asked again, nothing written")
            << QStringList{"save Page2=old",
                           "A show 2",
                           "A type  mine",
                           "save Page2=old theirs",
                           "A leave ChangedMeanwhile",
                           "A leave ChangedMeanwhile",
                           "store Page2=old theirs",
                           "A keepmine Written",
                           "store Page2=old mine"};
        // The store moved from "one" to "two" after the question, so the first keepmine asks again
        // with "two" instead of writing.
        QTest::newRow("changed again before the choice: keep mine finds the newer one")
            << QStringList{"A show 2",           "A type mine",
                           "save Page2=one",     "A leave ChangedMeanwhile",
                           "save Page2=two",     "A keepmine ChangedMeanwhile",
                           "A other=two",        "store Page2=two",
                           "A keepmine Written", "store Page2=mine"};
        // A refused keepmine sets lastSaveFailed without asking again, so the first leave after
        // repair writes "mine" over "theirs" and reports Recovered.
        QTest::newRow("keep mine refused: stored once the store works, over the other's")
            << QStringList{"A show 2",
                           "A type mine",
                           "save Page2=theirs",
                           "A leave ChangedMeanwhile",
                           "break",
                           "A keepmine Failed",
                           "A failed",
                           "repair",
                           "A leave Recovered",
                           "store Page2=mine"};
        // After this text is written and read back, the keeper still recognises it as its own, so
        // typing "x" leads to Written, not ChangedMeanwhile.
        QTest::newRow("what the store escapes is no change by another copy")
            << QStringList{"A show 4",        "A set  ;\"q\" = \\#%,{nbsp}\u00e9\t{nl}a\\",
                           "A leave Written", "A type x",
                           "A leave Written", "store Page4= ;\"q\" = \\#%,{nbsp}\u00e9\t{crlf}a\\x"};
        QTest::newRow("both typed the same: nothing to choose")
            << QStringList{"A show 2",        "B show 2",        "A type same",     "B type same",
                           "A leave Written", "B leave Written", "store Page2=same"};
        // An absent answer counts as a change by the other copy: A is asked with an empty other
        // answer, and keepmine writes into the emptied section.
        QTest::newRow("the other copy deleted the answers meanwhile")
            << QStringList{"save Page2=old",           "A show 2", "A type  mine",       "B delete ok",
                           "A leave ChangedMeanwhile", "A other=", "store Page2=<none>", "A keepmine Written",
                           "store Page2=old mine"};
        // A's box "x" is unchanged since A wrote it, so leave gives Nothing and B's "xy" stays;
        // after A types "z" it is asked about "xy".
        QTest::newRow("a box left as it was writes nothing; changed, it finds the other copy's answer")
            << QStringList{"A show 2",       "A type x", "A leave Written",          "B show 2",
                           "B box=x",        "B type y", "B leave Written",          "A leave Nothing",
                           "store Page2=xy", "A type z", "A leave ChangedMeanwhile", "A other=xy",
                           "store Page2=xy"};
        QTest::newRow("typed and erased again writes nothing")
            << QStringList{"save Page2=old",   "A show 2",        "A type abc",       "A set old",
                           "save Page2=other", "A leave Nothing", "store Page2=other"};
        // An emptied box writes an empty value, which the check tells apart from an absent one.
        QTest::newRow("emptied box stores the empty answer")
            << QStringList{"save Page2=old", "A show 2", "A set", "A leave Written", "store Page2="};
        QTest::newRow("characters and line breaks as typed")
            << QStringList{"A show 3",        "A set a{nbsp}b{nl}{nl}c\td ",
                           "A leave Written", "store Page3=a{nbsp}b{crlf}{crlf}c\td ",
                           "B show 3",        "B box=a{nbsp}b{nl}{nl}c\td ",
                           "B leave Nothing"};
        // shownAs makes the box's LF form of the stored CR the basis, so leaving stores nothing;
        // after "c" is typed, the answer is written with CRLF.
        QTest::newRow("stored text the box shows in its own way is no change") << QStringList{
            "save Page2=a{cr}b",  "A show 2", "A box=a{cr}b",    "A shownas a{nl}b",     "A leave Nothing",
            "store Page2=a{cr}b", "A type c", "A leave Written", "store Page2=a{crlf}bc"};
        // Each leave fails while the store is broken and the answer keeps waiting; the first leave
        // after repair writes it and clears lastSaveFailed and why.
        QTest::newRow("refused store: the answer waits for the next moment")
            << QStringList{"save Page2=old",    "A show 2",     "A type  kept",         "break",
                           "A leave Failed",    "A failed",     "A leave Failed",       "repair",
                           "A leave Recovered", "A not failed", "store Page2=old kept", "A leave Nothing"};
        // deleteAll removes page 1 as well as the shown page.
        QTest::newRow("delete: the emptied box has nothing to store")
            << QStringList{"save Page1=one", "save Page2=two",  "A show 2",           "A delete ok",
                           "A set",          "A leave Nothing", "store Page1=<none>", "store Page2=<none>",
                           "A type new",     "A leave Written", "store Page2=new"};
        QTest::newRow("box set back after a refused store: nothing waits to be stored")
            << QStringList{"save Page2=old", "A show 2", "A type  x",       "break",
                           "A leave Failed", "A failed", "A set old",       "A leave Nothing",
                           "A not failed",   "repair",   "A leave Nothing", "store Page2=old"};
        // A read refused at show leaves the box empty and the page unreadable; leave then never
        // writes, even after repair, so "old" is kept until the page is shown again.
        QTest::newRow("answer that cannot be read is never stored over") << QStringList{
            "save Page2=old",     "break",           "A show 2",   "A box=",          "A unreadable",
            "A type typed over",  "A leave Nothing", "repair",     "A leave Nothing", "store Page2=old",
            "A show 2",           "A box=old",       "A readable", "A type  new",     "A leave Written",
            "store Page2=old new"};
        // A successful deleteAll clears the unreadable mark, so the next typed text is written.
        QTest::newRow("delete where the answer could not be read: the empty box is in step") << QStringList{
            "save Page2=old", "break",      "A show 2",   "A unreadable",    "repair",
            "A delete ok",    "A readable", "A type new", "A leave Written", "store Page1=<none>",
            "store Page2=new"};
        // The refused delete leaves the typed " more" pending, so the first leave after repair
        // writes "two more".
        QTest::newRow("refused delete: the box keeps its text and its change")
            << QStringList{"save Page2=two",  "A show 2",         "A type  more",
                           "break",           "A delete refused", "repair",
                           "store Page2=two", "A leave Written",  "store Page2=two more"};
        QTest::newRow("refused delete of an unchanged box stores nothing")
            << QStringList{"save Page2=two", "A show 2",       "break",           "A delete refused",
                           "repair",         "save Page2=B's", "A leave Nothing", "store Page2=B's"};
        // The refusal mark belongs to page 2: it survives a leave there, and showing page 3 clears
        // it even when page 2 is shown again.
        QTest::newRow("refused delete is said on its page only")
            << QStringList{"save Page2=two", "A show 2",     "break",           "A delete refused",
                           "A deletesaid",   "repair",       "A leave Nothing", "A deletesaid",
                           "A show 3",       "A deletegone", "A show 2",        "A deletegone"};
        QTest::newRow("refused delete is no longer said once a store works") << QStringList{
            "save Page2=two", "A show 2",     "break",           "A delete refused", "A deletesaid",
            "repair",         "A type  more", "A leave Written", "A deletegone",     "store Page2=two more"};
        // After closed the keeper has no page, so leave writes nothing.
        QTest::newRow("closed: no page left to store under")
            << QStringList{"A show 2", "A type x", "A close", "A leave Nothing", "store Page2=<none>"};
    }

    void roads() {
        QFETCH(QStringList, script);
        // Index 0 is copy A and 1 is B; each box is the text that copy's answer box holds.
        AnswerKeeper keepers[2];
        QString boxes[2];
        for (AnswerKeeper &k : keepers)
            k.setStudy(Key);
        BrokenStore store;
        for (const QString &step : script) {
            const QString where = QStringLiteral("at step \"%1\"").arg(step);
            if (step == "break") {
                QVERIFY(store.breakIt());
                continue;
            }
            if (step == "repair") {
                QVERIFY(store.repair());
                continue;
            }
            const int space = step.indexOf(' ');
            const QString head = step.left(space);
            const QString rest = space < 0 ? QString() : step.mid(space + 1);
            if (head == "save" || head == "store") {
                const int eq = rest.indexOf('=');
                const QString key = rest.left(eq);
                const QString value = decoded(rest.mid(eq + 1));
                if (head == "save") {
                    QVERIFY(platform::SaveSetting(platform::appName(), Key, key, value));
                } else {
                    const QString now = platform::GetSetting(platform::appName(), Key, key, "<none>");
                    QVERIFY2(now == value, qPrintable(where + ": " + now));
                }
                continue;
            }
            QVERIFY2(head == "A" || head == "B", qPrintable(where));
            const int copy = head == "A" ? 0 : 1;
            AnswerKeeper &k = keepers[copy];
            QString &box = boxes[copy];
            // Only the first space splits the operation from its argument, so blanks in the
            // argument stay: "A type  mine" gives " mine", turning "old" into "old mine".
            const int opSpace = rest.indexOf(' ');
            const QString op = opSpace < 0 ? rest : rest.left(opSpace);
            const QString arg = opSpace < 0 ? QString() : decoded(rest.mid(opSpace + 1));
            if (op == "show") {
                box = k.showPage(arg.toInt());
                QCOMPARE(k.page(), arg.toInt());
            } else if (op == "shownas") {
                box = arg;
                k.shownAs(box);
            } else if (op == "type") {
                box += arg;
            } else if (op == "set") {
                box = arg;
            } else if (op == "leave") {
                const QString result = storedResultName(k.leave(box));
                QVERIFY2(result == arg, qPrintable(where + ": " + result));
            } else if (op == "keepmine") {
                const QString result = storedResultName(k.keepMine(box));
                QVERIFY2(result == arg, qPrintable(where + ": " + result));
            } else if (op == "keepother") {
                box = k.keepOther();
                QVERIFY2(!k.changedMeanwhile(), qPrintable(where));
            } else if (op.startsWith("other=")) {
                QVERIFY2(k.changedMeanwhile(), qPrintable(where));
                QVERIFY2(k.otherAnswer() == decoded(rest.mid(6)), qPrintable(where + ": " + k.otherAnswer()));
            } else if (op == "delete") {
                const bool ok = k.deleteAll();
                QVERIFY2(ok == (arg == "ok"), qPrintable(where));
                QCOMPARE(k.why().isEmpty(), ok);
            } else if (op == "close") {
                k.closed();
                box.clear();
            } else if (op == "failed") {
                QVERIFY2(k.lastSaveFailed() && !k.why().isEmpty(), qPrintable(where));
            } else if (op == "not") {
                QVERIFY2(!k.lastSaveFailed() && k.why().isEmpty(), qPrintable(where));
            } else if (op == "deletesaid") {
                QVERIFY2(k.deleteRefused() && !k.whyDeleteRefused().isEmpty(), qPrintable(where));
            } else if (op == "deletegone") {
                QVERIFY2(!k.deleteRefused() && k.whyDeleteRefused().isEmpty(), qPrintable(where));
            } else if (op == "unreadable") {
                QVERIFY2(k.pageUnreadable() && !k.whyUnreadable().isEmpty(), qPrintable(where));
            } else if (op == "readable") {
                QVERIFY2(!k.pageUnreadable() && k.whyUnreadable().isEmpty(), qPrintable(where));
            } else if (op.startsWith("box=")) {
                QVERIFY2(box == decoded(rest.mid(4)), qPrintable(where + ": " + box));
            } else {
                // An unknown step fails the row, so a misspelt step cannot pass silently.
                QFAIL(qPrintable("unknown step " + step));
            }
        }
    }
};

QTEST_GUILESS_MAIN(AnswerKeeperTest)
#include "test_answer_keeper_core.moc"
