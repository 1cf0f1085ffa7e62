/*
 * Tests Form_Resize, which turns the window's scale width and height, the status bar height and
 * the version list height into twip rectangles for every control, plus a WidthUnit. layoutFor
 * fills the input and stops the run if no layout comes back; pick maps control names to rectangles
 * so data rows can name controls as strings. Checks cover exact positions at one wide size, the
 * restored design size, rounding of WidthUnit, the minimised case and sizes outside the design.
 */
#include "bible_reader/bible_layout.h"

#include <QtTest>

namespace {

// The defaults S = 375 and a 315-twip list are what the wide-window rows assume.
BibleLayout layoutFor(float w, float h, float s = 375, float listHeight = 315) {
    BibleLayoutInput in;
    in.ScaleWidth = w;
    in.ScaleHeight = h;
    in.StatusBarHeight = s;
    in.VersionListHeight = listHeight;
    const auto l = Form_Resize(in);
    // A minimised window gets no layout; every other caller here expects one, so an empty result
    // is fatal.
    if (!l)
        qFatal("no layout for a window that is not minimised");
    return *l;
}

TwipRect pick(const BibleLayout &l, const QString &name) {
    const std::pair<const char *, TwipRect> all[] = {{"pnlNavigation", l.pnlNavigation},
                                                     {"cboVersion", l.cboVersion},
                                                     {"txtVerse", l.txtVerse},
                                                     {"cmdOkay", l.cmdOkay},
                                                     {"cmdPrev", l.cmdPrev},
                                                     {"cmdNext", l.cmdNext},
                                                     {"pnlIndex", l.pnlIndex},
                                                     {"tvwIndex", l.tvwIndex},
                                                     {"pnlScripture", l.pnlScripture},
                                                     {"webPage", l.webPage},
                                                     {"pnlNotes", l.pnlNotes},
                                                     {"txtNotes", l.txtNotes},
                                                     {"cmdPrint", l.cmdPrint},
                                                     {"prgPage", l.prgPage}};
    // An unknown name is fatal rather than returning an empty rectangle that could pass a size
    // check.
    for (const auto &[n, r] : all)
        if (name == QLatin1String(n))
            return r;
    qFatal("unknown control");
}

} // namespace

class TestBibleLayout : public QObject {
    Q_OBJECT
private slots:
    // Every control at W = 15000, H = 10000, S = 375, with a 315-twip version list.
    void wideWindow_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        // The values fit WidthUnit = (15000 − 360) / 4 = 3660: the scripture panel is 2 × 3660 =
        // 7320 wide, the index panel 0.65 × 3660 = 2379, and each panel is 10000 − 1000 − 375 − 90
        // = 8535 high.
        QTest::newRow("navigation") << "pnlNavigation" << 90.f << 90.f << 14820.f << 820.f;
        QTest::newRow("version list") << "cboVersion" << 90.f << 420.f << 2175.f << 315.f;
        QTest::newRow("reference box") << "txtVerse" << 2355.f << 420.f << 1695.f << 315.f;
        QTest::newRow("find") << "cmdOkay" << 4080.f << 420.f << 1095.f << 315.f;
        QTest::newRow("next") << "cmdNext" << 13515.f << 420.f << 1215.f << 315.f;
        QTest::newRow("previous") << "cmdPrev" << 11970.f << 420.f << 1455.f << 315.f;
        QTest::newRow("index") << "pnlIndex" << 90.f << 1000.f << 2379.f << 8535.f;
        // The tree, page view and notes box sit at 90, 450 and are 180 twips narrower and 540
        // lower than their panels, e.g. 2379 − 180 = 2199.
        QTest::newRow("tree") << "tvwIndex" << 90.f << 450.f << 2199.f << 7995.f;
        QTest::newRow("scripture") << "pnlScripture" << 2559.f << 1000.f << 7320.f << 8535.f;
        QTest::newRow("page view") << "webPage" << 90.f << 450.f << 7140.f << 7995.f;
        QTest::newRow("notes panel") << "pnlNotes" << 9969.f << 1000.f << 4941.f << 8535.f;
        QTest::newRow("notes box") << "txtNotes" << 90.f << 450.f << 4761.f << 7995.f;
        QTest::newRow("print") << "cmdPrint" << 4186.f << 55.f << 615.f << 255.f;
        QTest::newRow("progress") << "prgPage" << 1500.f << 9695.f << 13200.f << 255.f;
    }
    void wideWindow() {
        QFETCH(QString, control);
        QFETCH(float, left);
        QFETCH(float, top);
        QFETCH(float, width);
        QFETCH(float, height);
        const BibleLayout l = layoutFor(15000, 10000);
        QCOMPARE(l.WidthUnit, 3660);
        const TwipRect r = pick(l, control);
        QCOMPARE(r.Left, left);
        QCOMPARE(r.Top, top);
        QCOMPARE(r.Width, width);
        QCOMPARE(r.Height, height);
    }

    // The restored window: the index panel keeps its fraction of a twip.
    void restoredWindow() {
        const BibleLayout l = layoutFor(BibleDesign::RestoredWidth, BibleDesign::RestoredHeight);
        // By the same pattern, (8925 − 360) / 4 = 2141.25, giving 2141, and 0.65 × 2141 = 1391.65.
        QCOMPARE(l.WidthUnit, 2141);
        QCOMPARE(l.pnlIndex.Width, 1391.65f);
        QCOMPARE(l.pnlScripture.Width, 4282.f);
        QCOMPARE(l.pnlScripture.Left, 90.f + 1391.65f + 90.f);
        // The notes panel still ends 90 twips from the right edge.
        QCOMPARE(l.pnlNotes.Left + l.pnlNotes.Width, 8925.f - 90.f);
    }

    // A quotient exactly halfway goes to the even neighbour.
    void widthUnitRounding_data() {
        QTest::addColumn<float>("width");
        QTest::addColumn<int>("unit");
        // 2002 gives (2002 − 360) / 4 = 410.5, which goes to the even 410, while 411.5 goes up to
        // 412.
        QTest::newRow("410.5 down") << 2002.f << 410;
        QTest::newRow("411.5 up") << 2006.f << 412;
        QTest::newRow("410.25") << 2001.f << 410;
        QTest::newRow("410.75") << 2003.f << 411;
        QTest::newRow("exact") << 2004.f << 411;
    }
    void widthUnitRounding() {
        QFETCH(float, width);
        QFETCH(int, unit);
        const BibleLayout l = layoutFor(width, 10000);
        QCOMPARE(l.WidthUnit, unit);
        // The scripture panel is always twice the unit, so it shows the rounding directly.
        QCOMPARE(l.pnlScripture.Width, float(2 * unit));
    }

    void minimisedChangesNothing() {
        BibleLayoutInput in;
        in.ScaleWidth = 15000;
        in.ScaleHeight = 10000;
        in.Minimised = true;
        // Returning nothing tells the caller to leave every control where it is.
        QVERIFY(!Form_Resize(in).has_value());
    }

    // Outside the sizes the design was made for, nothing gets a negative size, and a very wide
    // window keeps the lower panels in their proportions.
    void outsideTheDesign_data() {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::newRow("nothing") << 0.f << 0.f;
        QTest::newRow("narrower than the progress bar") << 1000.f << 8000.f;
        QTest::newRow("narrower than the margins") << 300.f << 8000.f;
        QTest::newRow("lower than the panels") << 8000.f << 1500.f;
        // 2004 is one twip below 375 + 1630 = 2005.
        QTest::newRow("just below S + 1630") << 8000.f << 2004.f;
        QTest::newRow("past the 16-bit unit") << 70000.f << 8000.f;
        QTest::newRow("far past it") << 200000.f << 8000.f;
    }
    void outsideTheDesign() {
        QFETCH(float, width);
        QFETCH(float, height);
        const BibleLayout l = layoutFor(width, height);
        for (const char *name :
             {"pnlNavigation", "cboVersion", "txtVerse", "cmdOkay", "cmdPrev", "cmdNext", "pnlIndex",
              "tvwIndex", "pnlScripture", "webPage", "pnlNotes", "txtNotes", "cmdPrint", "prgPage"}) {
            const TwipRect r = pick(l, QLatin1String(name));
            QVERIFY2(r.Width >= 0 && r.Height >= 0, name);
        }
        QVERIFY(l.WidthUnit >= 0);
        // Above 65894 the unit passes (65894 − 360) / 4 = 16383.5, so the scripture panel exceeds
        // 32767, beyond the 16-bit signed range; it must still equal twice the unit rather than be
        // cut.
        if (width > 65894) {
            QCOMPARE(l.pnlScripture.Width, float(2 * l.WidthUnit));
            QVERIFY(l.pnlScripture.Width > 30000);
            // The notes panel still ends 90 twips short of the right edge at these widths.
            QCOMPARE(l.pnlNotes.Left + l.pnlNotes.Width, width - 90);
        }
    }
};

QTEST_GUILESS_MAIN(TestBibleLayout)
#include "test_bible_layout.moc"
