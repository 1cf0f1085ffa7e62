/*
 * Checks ContentsForm_Resize, which takes a window's size, state and screen height plus a starting
 * layout, and returns an optional result with the adjusted window size, a changed flag for each
 * dimension and a rectangle for each control. Each case builds its request with input() and starts
 * from ContentsDesignLayout() or from a layout an earlier pass returned. All sizes are in twips.
 * Control rectangles are compared with a tolerance through compareRect, while window sizes and
 * widths derived from them are compared exactly.
 */
#include "catalogue/contents_layout.h"

#include <QtTest>

using namespace catalogue;

// Registers the enum with the metatype system so that windowSize_data can put it in a column and
// QFETCH can read it back.
Q_DECLARE_METATYPE(catalogue::WindowState)

namespace {

// Sets the scale width 120 twips under the window width, so 8000 gives 7880, and always sets the
// status bar to 300. By default the window is normal, the screen is 12000 tall and no study is
// shown.
ContentsLayoutInput input(float width, float height, WindowState state = WindowState::Normal,
                          float screenHeight = 12000, bool studyShown = false) {
    ContentsLayoutInput in;
    in.Width = width;
    in.Height = height;
    in.ScaleWidth = width - 120;
    in.State = state;
    in.ScreenHeight = screenHeight;
    in.StatusBarHeight = 300;
    in.StudyShown = studyShown;
    return in;
}

// Adds 1 to both sides because qFuzzyCompare cannot match a value against zero; `what` names the
// control in the failure message.
void compareRect(const TwipRect &actual, float left, float top, float width, float height, const char *what) {
    QVERIFY2(qFuzzyCompare(actual.Left + 1, left + 1), what);
    QVERIFY2(qFuzzyCompare(actual.Top + 1, top + 1), what);
    QVERIFY2(qFuzzyCompare(actual.Width + 1, width + 1), what);
    QVERIFY2(qFuzzyCompare(actual.Height + 1, height + 1), what);
}

} // namespace

class TestContentsLayout : public QObject {
    Q_OBJECT
private slots:
    // The smallest window: every control at its place, with and without a study title.
    void minimumSizeFigures() {
        const auto r =
            ContentsForm_Resize(input(7000, 5000, WindowState::Normal, 12000, true), ContentsDesignLayout());
        QVERIFY(r);
        QCOMPARE(r->Width, 8000.f);
        QCOMPARE(r->Height, 6700.f);
        QVERIFY(r->WidthChanged);
        QVERIFY(r->HeightChanged);
        const ContentsLayout &l = r->Layout;
        compareRect(l.pnlStudies, 840, 1980, 6320, 3320, "panel");
        compareRect(l.tvwStudies, 30, 370, 3106, 2930, "tree");
        compareRect(l.lblBack, 3107, 370, 3209, 2900, "back label");
        compareRect(l.picEmblem, 3276, 510, 525, 315, "picture");
        compareRect(l.lblStudy, 3851, 510, 2429, 735, "title");
        compareRect(l.txtDesc, 3276, 1250, 2984, 2020, "description");
        // The client area grew with the window: 7880 wide, less the logo and its margin.
        compareRect(l.imgLogo, 2555, 240, 4710, 1455, "logo");

        // Before a study is chosen the description starts level with the tree.
        const auto before = ContentsForm_Resize(input(8000, 6700), ContentsDesignLayout());
        QVERIFY(before);
        // 8000 by 6700 is exactly the minimum, so neither dimension is reported as changed.
        QVERIFY(!before->WidthChanged);
        QVERIFY(!before->HeightChanged);
        compareRect(before->Layout.txtDesc, 3276, 370, 2984, 2900, "description without title");
    }

    void windowSize_data() {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::addColumn<WindowState>("state");
        QTest::addColumn<float>("screenHeight");
        QTest::addColumn<float>("expectedWidth");
        QTest::addColumn<float>("expectedHeight");
        // Height is capped at the screen height only while the screen is at least the 6700
        // minimum. Width has no screen cap, and a maximised window keeps even a size below the
        // minimum.
        QTest::newRow("too small") << 7000.f << 5000.f << WindowState::Normal << 12000.f << 8000.f << 6700.f;
        QTest::newRow("exactly the minimum")
            << 8000.f << 6700.f << WindowState::Normal << 12000.f << 8000.f << 6700.f;
        QTest::newRow("taller than the screen")
            << 9000.f << 12000.f << WindowState::Normal << 9000.f << 9000.f << 9000.f;
        QTest::newRow("screen below the minimum")
            << 9000.f << 12000.f << WindowState::Normal << 6000.f << 9000.f << 6700.f;
        QTest::newRow("wider than any screen")
            << 30000.f << 7000.f << WindowState::Normal << 9000.f << 30000.f << 7000.f;
        QTest::newRow("maximised keeps its size")
            << 7000.f << 5000.f << WindowState::Maximised << 4000.f << 7000.f << 5000.f;
    }
    void windowSize() {
        QFETCH(float, width);
        QFETCH(float, height);
        QFETCH(WindowState, state);
        QFETCH(float, screenHeight);
        QFETCH(float, expectedWidth);
        QFETCH(float, expectedHeight);
        const auto r = ContentsForm_Resize(input(width, height, state, screenHeight), ContentsDesignLayout());
        QVERIFY(r);
        QCOMPARE(r->Width, expectedWidth);
        QCOMPARE(r->Height, expectedHeight);
        // A dimension counts as changed exactly when the result differs from the requested value.
        QCOMPARE(r->WidthChanged, expectedWidth != width);
        QCOMPARE(r->HeightChanged, expectedHeight != height);
        // The panel is 1680 narrower than the window and 3380 shorter (the 300 status bar plus
        // 3080), so the 8000 by 6700 minimum gives 6320 by 3320.
        QCOMPARE(r->Layout.pnlStudies.Width, expectedWidth - 1680);
        QCOMPARE(r->Layout.pnlStudies.Height, expectedHeight - 300 - 3080);
    }

    void minimisedChangesNothing() {
        // A minimised window gets no result at all, so there is no layout to apply.
        QVERIFY(!ContentsForm_Resize(input(7000, 5000, WindowState::Minimised), ContentsDesignLayout()));
    }

    // A pass reads what earlier passes left; running it again for the same size changes nothing,
    // and the description keeps 740 twips below the title's top at any size.
    void repeatedPassesAgree() {
        const auto first = ContentsForm_Resize(input(15360, 11040, WindowState::Normal, 12000, true),
                                               ContentsDesignLayout());
        QVERIFY(first);
        // Starts from the first pass's layout instead of the design layout.
        const auto second =
            ContentsForm_Resize(input(15360, 11040, WindowState::Normal, 12000, true), first->Layout);
        QVERIFY(second);
        const ContentsLayout &a = first->Layout;
        const ContentsLayout &b = second->Layout;
        for (const auto &pair :
             {std::make_pair(a.tvwStudies, b.tvwStudies), std::make_pair(a.txtDesc, b.txtDesc),
              std::make_pair(a.lblStudy, b.lblStudy), std::make_pair(a.lblBack, b.lblBack)}) {
            QCOMPARE(pair.first.Left, pair.second.Left);
            QCOMPARE(pair.first.Top, pair.second.Top);
            QCOMPARE(pair.first.Width, pair.second.Width);
            QCOMPARE(pair.first.Height, pair.second.Height);
        }
        QCOMPARE(b.txtDesc.Top - b.lblStudy.Top, 740.f);
        // 55 percent of the panel, less 370; the description ends 60 short of the panel's edge.
        QCOMPARE(b.tvwStudies.Width, 13680.f * 0.55f - 370);
        QCOMPARE(b.txtDesc.Left + b.txtDesc.Width, b.pnlStudies.Width - 60);
        // The title ends 40 short of the panel's edge and the back label 4 short.
        QCOMPARE(b.lblStudy.Left + b.lblStudy.Width, b.pnlStudies.Width - 40);
        QCOMPARE(b.lblBack.Left + b.lblBack.Width, b.pnlStudies.Width - 4);
    }
};

// Runs without a GUI application object, since these tests create no widgets.
QTEST_GUILESS_MAIN(TestContentsLayout)
#include "test_contents_layout.moc"
