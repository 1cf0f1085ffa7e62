/*
 * Tests Form_Resize, the pass that lays out the main window's controls in twips for a window size
 * and state. The pass takes the layout it last produced (DesignLayout for the first call) and
 * returns a new layout with the window size it requires, or nothing when minimised. Because it
 * reads some positions from the layout it is given, the first pass differs from later ones, and
 * results settle from the second pass on. Expected rectangles are found by control name through
 * member pointers into MainLayout.
 */
#include "workbook/main_layout.h"

#include <QtTest>
#include <cmath>
#include <map>

using namespace workbook;

namespace {

// An unknown name gives null, which positions reports at QVERIFY(r); the static map is built once.
const TwipRect *control(const MainLayout &l, const QString &name) {
    static const std::map<QString, TwipRect MainLayout::*> members = {
        {"pnlScripture", &MainLayout::pnlScripture},
        {"pnlQuestions", &MainLayout::pnlQuestions},
        {"pnlLesson", &MainLayout::pnlLesson},
        {"pnlMainTexts", &MainLayout::pnlMainTexts},
        {"pnlSupplementary", &MainLayout::pnlSupplementary},
        {"tvwMainTexts", &MainLayout::tvwMainTexts},
        {"tvwSupplementary", &MainLayout::tvwSupplementary},
        {"txtScripture", &MainLayout::txtScripture},
        {"txtQuestion", &MainLayout::txtQuestion},
        {"txtAnswer", &MainLayout::txtAnswer},
        {"txtIntroduction", &MainLayout::txtIntroduction},
        {"imgAnswers", &MainLayout::imgAnswers},
        {"picPage", &MainLayout::picPage},
        {"imgLogo", &MainLayout::imgLogo},
        {"cmdNext", &MainLayout::cmdNext},
        {"cmdPrev", &MainLayout::cmdPrev},
        {"ctlScrollbar", &MainLayout::ctlScrollbar},
        {"picLoading", &MainLayout::picLoading},
        {"prgLesson", &MainLayout::prgLesson},
        {"lblStudy", &MainLayout::lblStudy},
        {"lblPageTitle", &MainLayout::lblPageTitle},
    };
    auto it = members.find(name);
    return it == members.end() ? nullptr : &(l.*(it->second));
}

// The pass works in single precision: the expected figures are exact, worked out by hand, and the
// pass's floats come within a hair of them.
bool near(float a, double b) {
    // Tolerance of 0.01 twips.
    return std::fabs(double(a) - b) < 0.01;
}

// The status bar is 300 high; by default the window is maximised on a screen 11520 tall, so its
// height is never clipped.
MainLayoutInput window(float w, float h, WindowState state = WindowState::Maximised, float screen = 11520) {
    MainLayoutInput in;
    in.Width = w;
    in.Height = h;
    in.State = state;
    in.ScreenHeight = screen;
    in.StatusBarHeight = 300;
    return in;
}

// Each pass gets the layout of the one before, as on repeated resizes.
MainLayout afterPasses(const MainLayoutInput &in, int passes) {
    MainLayout l = DesignLayout();
    for (int i = 0; i < passes; ++i)
        l = Form_Resize(in, l)->Layout;
    return l;
}

} // namespace

class TestMainLayout : public QObject {
    Q_OBJECT
private slots:
    void positions_data() {
        QTest::addColumn<int>("passes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // A 15360 x 11040 window in a later pass (the values a pass meets are its own).
        const struct {
            const char *name;
            double l, t, w, h;
        } later[] = {
            {"pnlLesson", 240, 480, 7320, 3107.4},
            {"txtIntroduction", 20, 350, 7280, 2737.4},
            {"pnlQuestions", 240, 3827.4, 7320, 5932.6},
            {"picPage", 20, 350, 7280, 5562.6},
            {"pnlMainTexts", 7800, 480, 3540, 2524.8},
            {"pnlSupplementary", 11460, 480, 3540, 2524.8},
            {"tvwMainTexts", 70, 350, 3450, 2154.8},
            {"tvwSupplementary", 70, 350, 3450, 2154.8},
            {"pnlScripture", 7800, 3244.8, 7200, 6525.2},
            {"txtScripture", 20, 350, 7160, 6155.2},
            {"cmdPrev", 20, 5317.6, 675, 255},
            {"cmdNext", 6605, 5317.6, 675, 255},
            {"ctlScrollbar", 429, 5317.6, 6422, 255},
            {"txtQuestion", 480, 110, 6480, 2316.3},
            {"imgAnswers", 6075, 4902.6, 525, 315},
            {"txtAnswer", 480, 2531.3, 6480, 2371.3},
            {"picLoading", 5565, 4995, 4230, 1050},
            {"prgLesson", 11035, 10027.5, 3840, 195},
            {"lblStudy", 225, 30, 14660, 360},
            {"imgLogo", 12740, 30, 2145, 675},
        };
        // The figures fit together: pnlQuestions top 3827.4 is pnlLesson's bottom 480 + 3107.4
        // plus 240, and pnlScripture top 3244.8 is 480 + 2524.8 plus 240. Each inner control
        // starts 350 down and ends 20 above its panel's bottom: 3107.4 − 370 = 2737.4. picLoading
        // is centred: (15360 − 4230) / 2 = 5565.
        for (const auto &r : later)
            QTest::addRow("later %s", r.name) << 2 << QString::fromLatin1(r.name) << r.l << r.t << r.w << r.h;
        // The first pass meets the tree's design top 480 and the answer box's design left 240.
        QTest::newRow("first pnlMainTexts") << 1 << "pnlMainTexts" << 7800.0 << 480.0 << 3540.0 << 2618.4;
        QTest::newRow("first pnlSupplementary")
            << 1 << "pnlSupplementary" << 11460.0 << 480.0 << 3540.0 << 2618.4;
        QTest::newRow("first pnlScripture") << 1 << "pnlScripture" << 7800.0 << 3338.4 << 7200.0 << 6431.6;
        QTest::newRow("first imgAnswers") << 1 << "imgAnswers" << 6315.0 << 4902.6 << 525.0 << 315.0;
        QTest::newRow("first pnlLesson") << 1 << "pnlLesson" << 240.0 << 480.0 << 7320.0 << 3107.4;
    }

    void positions() {
        QFETCH(int, passes);
        QFETCH(QString, name);
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(double, width);
        QFETCH(double, height);
        const MainLayout l = afterPasses(window(15360, 11040), passes);
        const TwipRect *r = control(l, name);
        QVERIFY(r);
        QVERIFY2(near(r->Left, left), qPrintable(QString::number(r->Left)));
        QVERIFY2(near(r->Top, top), qPrintable(QString::number(r->Top)));
        QVERIFY2(near(r->Width, width), qPrintable(QString::number(r->Width)));
        QVERIFY2(near(r->Height, height), qPrintable(QString::number(r->Height)));
    }

    void splitLines() {
        const MainLayoutInput in = window(15360, 11040);
        const MainLayout first = Form_Resize(in, DesignLayout())->Layout;
        // SL and SR lie 120 below the upper panels' bottoms: 480 + 3107.4 + 120 = 3707.4, then 480
        // + 2618.4 + 120 = 3218.4 in the first pass and 480 + 2524.8 + 120 = 3124.8 later.
        QVERIFY(near(first.SL, 3707.4));
        QVERIFY(near(first.SR, 3218.4));
        const MainLayout later = Form_Resize(in, first)->Layout;
        QVERIFY(near(later.SL, 3707.4));
        QVERIFY(near(later.SR, 3124.8));
        // From the second pass on the result no longer changes.
        const MainLayout third = Form_Resize(in, later)->Layout;
        QCOMPARE(third.pnlScripture.Top, later.pnlScripture.Top);
        QCOMPARE(third.imgAnswers.Left, later.imgAnswers.Left);
    }

    // What the pass asks of the window's size: the minimum, and clipping to the screen only when
    // the window is not maximised.
    void windowSize_data() {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::addColumn<int>("state");
        QTest::addColumn<float>("screen");
        QTest::addColumn<float>("outWidth");
        QTest::addColumn<float>("outHeight");
        QTest::addColumn<bool>("widthChanged");
        QTest::addColumn<bool>("heightChanged");
        const int normal = int(WindowState::Normal), max = int(WindowState::Maximised);
        // The minimum is 11000 by 8000 and is applied before clipping, as the short-screen row
        // shows (6000, then 8000, then 7200). The height is clipped to the screen only for a
        // normal window, the width never, and a maximised window is still raised to the minimum.
        QTest::newRow("small window raised")
            << 9000.f << 6000.f << normal << 11520.f << 11000.f << 8000.f << true << true;
        QTest::newRow("exactly the minimum")
            << 11000.f << 8000.f << normal << 11520.f << 11000.f << 8000.f << false << false;
        QTest::newRow("taller than the screen")
            << 12000.f << 13000.f << normal << 11520.f << 12000.f << 11520.f << false << true;
        QTest::newRow("maximised never clipped")
            << 12000.f << 13000.f << max << 11520.f << 12000.f << 13000.f << false << false;
        QTest::newRow("wider than the screen keeps its width")
            << 40000.f << 9000.f << normal << 11520.f << 40000.f << 9000.f << false << false;
        QTest::newRow("short screen: minimum then clipped")
            << 12000.f << 6000.f << normal << 7200.f << 12000.f << 7200.f << false << true;
        QTest::newRow("maximised below the minimum")
            << 10000.f << 7000.f << max << 7200.f << 11000.f << 8000.f << true << true;
    }

    void windowSize() {
        QFETCH(float, width);
        QFETCH(float, height);
        QFETCH(int, state);
        QFETCH(float, screen);
        const auto r = Form_Resize(window(width, height, WindowState(state), screen), DesignLayout());
        QVERIFY(r);
        QTEST(r->Width, "outWidth");
        QTEST(r->Height, "outHeight");
        QTEST(r->WidthChanged, "widthChanged");
        QTEST(r->HeightChanged, "heightChanged");
        // The layout follows the output size, not the requested one: lblStudy spans the width less
        // 700 and picLoading is centred vertically.
        QVERIFY(near(r->Layout.lblStudy.Width, double(r->Width) - 700));
        QVERIFY(near(r->Layout.picLoading.Top, (double(r->Height) - 1050) / 2));
    }

    void smallWindowLaidOutAtTheMinimum() {
        const MainLayoutInput in = window(9000, 6000, WindowState::Normal);
        // A second pass yields the settled layout at the 11000 by 8000 minimum.
        MainLayout l = Form_Resize(in, DesignLayout())->Layout;
        l = Form_Resize(in, l)->Layout;
        QVERIFY(near(l.pnlLesson.Width, 5140) && near(l.pnlLesson.Height, 2104.2));
        QVERIFY(near(l.pnlQuestions.Top, 2824.2) && near(l.pnlQuestions.Height, 3895.8));
        // 5620 = 240 + 5140 + 240 and 8190 = 5620 + 2450 + 120; pnlScripture's 5020 is the two
        // upper right panels plus their 120 gap.
        QVERIFY(near(l.pnlMainTexts.Left, 5620) && near(l.pnlMainTexts.Width, 2450));
        QVERIFY(near(l.pnlSupplementary.Left, 8190));
        QVERIFY(near(l.pnlScripture.Width, 5020) && near(l.pnlScripture.Top, 2393.6));
        QVERIFY(near(l.pnlScripture.Height, 4336.4));
        // At the smallest size every size is still positive.
        QVERIFY(near(l.tvwMainTexts.Height, 1303.6));
        QVERIFY(near(l.txtQuestion.Height, 1297.9));
        QVERIFY(near(l.txtAnswer.Height, 1352.9));
    }

    void minimisedChangesNothing() {
        // A minimised window yields no result, so no layout is produced.
        QVERIFY(!Form_Resize(window(9000, 6000, WindowState::Minimised), DesignLayout()));
    }

    void untouchedByThePass() {
        // Even after three passes at 20000 by 14000, these values still equal the design.
        const MainLayout design = DesignLayout();
        const MainLayout l = afterPasses(window(20000, 14000), 3);
        QCOMPARE(l.pnlLesson.Left, design.pnlLesson.Left);
        QCOMPARE(l.pnlLesson.Top, design.pnlLesson.Top);
        QCOMPARE(l.pnlMainTexts.Top, design.pnlMainTexts.Top);
        QCOMPARE(l.pnlSupplementary.Top, design.pnlSupplementary.Top);
        QCOMPARE(l.txtQuestion.Left, design.txtQuestion.Left);
        QCOMPARE(l.lblPageTitle.Left, design.lblPageTitle.Left);
        QCOMPARE(l.lblStudy.Left, design.lblStudy.Left);
        QCOMPARE(l.lblStudy.Top, design.lblStudy.Top);
        QCOMPARE(l.prgLesson.Width, design.prgLesson.Width);
        QCOMPARE(l.prgLesson.Height, design.prgLesson.Height);
        QCOMPARE(l.picLoading.Width, design.picLoading.Width);
        QCOMPARE(l.picLoading.Height, design.picLoading.Height);
        // The lower right panel ends 10 twips below the lower left one.
        QVERIFY(near(l.pnlScripture.Top + l.pnlScripture.Height,
                     l.pnlQuestions.Top + l.pnlQuestions.Height + 10.0));
    }
};

QTEST_GUILESS_MAIN(TestMainLayout)
#include "test_main_layout.moc"
