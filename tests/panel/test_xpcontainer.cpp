/*
 * Checks the XPContainer widget as it is painted and as it reports changes. The pixel tests build
 * a panel inside a shown host window, optionally from a property description, grab it to an RGB32
 * image, and compare single pixels with colours from the panel logic converted by bgr. The later
 * slots use bare XPContainer objects and QSignalSpy to check that each setter reports its own name
 * through propertyChanged, that setTheme adds six colour writes after Theme, and that reading,
 * writing and initialising a description stay silent. QTEST_MAIN is used because these widgets
 * need a full QApplication.
 */
#include "panel/xpcontainer.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace panel;

namespace {

// Unpacks a stored colour, red from the lowest byte, into a QColor so it can be compared with
// grabbed pixels.
QColor bgr(quint32 c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A panel on a shown host window, as the windows of the program place them.
struct Hosted {
    // The host is 40 pixels larger in each direction, and the panel sits at (20, 20), so a margin
    // surrounds it on all sides.
    QWidget host;
    XPContainer *panel;
    // The description is read before the geometry is set, so the first layout pass already sees
    // the loaded properties. The host is shown and exposed before any pixel is read.
    explicit Hosted(const QSize &size, const PropertyBag &description = PropertyBag()) {
        host.resize(size.width() + 40, size.height() + 40);
        panel = new XPContainer(&host);
        panel->UserControl_ReadProperties(description);
        panel->setGeometry(QRect(QPoint(20, 20), size));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
    }
    // RGB32 makes each pixel an opaque QRgb, so QColor(pixel) compares equal regardless of the
    // grab's original format.
    QImage shot() const { return panel->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// Formats a colour as its three components so that a failed comparison prints which channel
// differs.
QString describe(const QColor &c) {
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Compares the text forms rather than the QColor objects, so the failure message shows both
// colours; both arguments are evaluated once each.
#define COMPARE_PIXEL(image, x, y, colour)                                                                   \
    QCOMPARE(describe(QColor((image).pixel((x), (y)))), describe(colour))

} // namespace

class TestXPContainer : public QObject {
    Q_OBJECT
private slots:
    // The header strip of the hosts' panels, painted on the panel's rows 1 to 23.
    void headerRows_data() {
        // The expected colours are the same values the gradient rows in the core tests produce,
        // here read back from the painted strip.
        QTest::addColumn<quint32>("light");
        QTest::addColumn<int>("stripRow");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("white header row 0") << 0xFFFFFFu << 0 << QColor(255, 255, 255);
        QTest::newRow("white header row 11") << 0xFFFFFFu << 11 << QColor(211, 226, 246);
        QTest::newRow("white header row 22") << 0xFFFFFFu << 22 << QColor(167, 197, 237);
        QTest::newRow("default header row 11") << DefaultHeaderLightColor << 11 << QColor(189, 210, 242);
    }
    void headerRows() {
        QFETCH(quint32, light);
        QFETCH(int, stripRow);
        QFETCH(QColor, expected);
        // 200 x 100 leaves the caption clear of x 180, and 198 is the last column before the right
        // border at 199.
        Hosted h(QSize(200, 100));
        h.panel->setHeaderLightColor(light);
        const QImage img = h.shot();
        // Right of the caption, and on the strip's last column, just inside the border.
        COMPARE_PIXEL(img, 180, 1 + stripRow, expected);
        COMPARE_PIXEL(img, 198, 1 + stripRow, expected);
    }

    // A 165 x 100 style-0 panel has its body on rows 24 to 98 from x 1 to 163, inside a one-pixel
    // border.
    void bodyOfAStyle0Panel() {
        Hosted h(QSize(165, 100));
        const QImage img = h.shot();
        COMPARE_PIXEL(img, 80, 24, bgr(DefaultBackLightColor));
        // Row 98 is the last body row, so it carries the dark colour.
        COMPARE_PIXEL(img, 80, 98, bgr(DefaultBackDarkColor));
        // The gradient reaches the last column inside the border.
        COMPARE_PIXEL(img, 163, 98, bgr(DefaultBackDarkColor));
        // Row 99 is the bottom border, painted in the border colour.
        COMPARE_PIXEL(img, 80, 99, bgr(DefaultBorderColor));
        QCOMPARE(h.panel->BodyRect(), QRect(1, 24, 163, 75));
    }

    void bodyOnlyStyles_data() {
        QTest::addColumn<qint32>("style");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("-1") << -1;
    }
    // Each of these nonzero styles hides the caption and drops the header strip.
    void bodyOnlyStyles() {
        QFETCH(qint32, style);
        Hosted h(QSize(165, 100));
        h.panel->setStyle(style);
        QVERIFY(!h.panel->CaptionLabel()->isVisibleTo(h.panel));
        const QImage img = h.shot();
        // The expected rows use 100 rows over divisor 99, the whole panel height, to match the
        // body span of these styles.
        const QVector<quint32> rows =
            GradientRows(qint32(DefaultBackLightColor), qint32(DefaultBackDarkColor), 99.0f, 100);
        // Where the header strip was, the body gradient shows, counted from row 0 under the border.
        for (int y : {1, 12, 23, 50, 98})
            COMPARE_PIXEL(img, 80, y, bgr(rows.at(y)));
        // The border still covers the top and bottom rows over the gradient.
        COMPARE_PIXEL(img, 80, 0, bgr(DefaultBorderColor));
        COMPARE_PIXEL(img, 80, 99, bgr(DefaultBorderColor));
        // Back to style 0 brings the strip and its caption back.
        h.panel->setStyle(0);
        QVERIFY(h.panel->CaptionLabel()->isVisibleTo(h.panel));
        // Row 1 at x 150 lies on the strip past the caption, so it shows the header's light
        // colour.
        COMPARE_PIXEL(h.shot(), 150, 1, bgr(DefaultHeaderLightColor));
    }

    void catalogueBodyIsFlatWhite() {
        // The catalogue description sets both body colours to white and the border to 0xC00000.
        Hosted h(QSize(300, 200),
                 PanelDescription(QStringLiteral("frmContents"), QStringLiteral("pnlStudies")));
        const QImage img = h.shot();
        for (int y = 24; y <= 198; ++y)
            COMPARE_PIXEL(img, 150, y, QColor(Qt::white));
        // 0xC00000 unpacks to red 0, green 0, blue 192 for the bottom border row.
        COMPARE_PIXEL(img, 150, 199, QColor(0, 0, 192));
    }

    // The sizes include the smallest one that still has a body (26 high) and a body-only style, so
    // the border is checked wherever the strip or caption might overlap it.
    void borderOnAllFourEdges_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qint32>("style");
        QTest::newRow("design size") << QSize(165, 128) << 0;
        QTest::newRow("wide and low") << QSize(400, 40) << 0;
        QTest::newRow("lowest with a body") << QSize(60, 26) << 0;
        QTest::newRow("body only") << QSize(90, 70) << 1;
    }
    void borderOnAllFourEdges() {
        QFETCH(QSize, size);
        QFETCH(qint32, style);
        // A caption running past the strip must not spill over the right border.
        PropertyBag bag;
        // 200 characters cannot fit in any of these widths, so the caption would reach the right
        // edge unless it is clipped inside the border.
        bag.WriteProperty(QStringLiteral("caption"), QString(200, QLatin1Char('W')));
        bag.WriteProperty(QStringLiteral("bordercolor"), 0x00C00000u);
        bag.WriteProperty(QStringLiteral("textcolor"), 0x000000FFu);
        bag.WriteProperty(QStringLiteral("style"), style);
        Hosted h(size, bag);
        const QImage img = h.shot();
        const QColor border(0, 0, 192);
        const int w = size.width(), ht = size.height();
        // Top and bottom rows across the full width.
        for (int x = 0; x < w; ++x) {
            COMPARE_PIXEL(img, x, 0, border);
            COMPARE_PIXEL(img, x, ht - 1, border);
        }
        // Left and right columns down the full height.
        for (int y = 0; y < ht; ++y) {
            COMPARE_PIXEL(img, 0, y, border);
            COMPARE_PIXEL(img, w - 1, y, border);
        }
    }

    // The test expects system indexes 5, 8 and 0x12 to resolve to the application palette's Base,
    // WindowText and ButtonText colours.
    void systemColours() {
        Hosted h(QSize(165, 100));
        const QPalette pal = QApplication::palette();
        h.panel->setHeaderLightColor(0x80000005);      // window background
        h.panel->setBorderColor(0x80000008);           // window text
        h.panel->setTextColor(0x80000012);             // button text
        // The getter returns the raw value passed in, not the resolved colour.
        QCOMPARE(h.panel->BorderColor(), 0x80000008u); // stored as given
        const QImage img = h.shot();
        // x 150, row 1 is on the strip past the caption, where the header light colour is painted.
        COMPARE_PIXEL(img, 150, 1, pal.color(QPalette::Base));
        COMPARE_PIXEL(img, 0, 50, pal.color(QPalette::WindowText));
        QCOMPARE(h.panel->CaptionLabel()->palette().color(QPalette::WindowText),
                 pal.color(QPalette::ButtonText));
    }

    // The caption label uses plain text, so markup is shown character for character.
    void captionIsPlainText() {
        Hosted h(QSize(165, 100));
        h.panel->setCaption(QStringLiteral("Notes for <b>John</b> 3"));
        QCOMPARE(h.panel->CaptionLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(h.panel->CaptionLabel()->text(), QStringLiteral("Notes for <b>John</b> 3"));
    }

    // A header colour that cannot be drawn leaves the strip unpainted and the caption colour as it
    // was, while the body and the border are still drawn.
    void untranslatableHeaderColour() {
        // The caption colour starts at the default text colour.
        Hosted h(QSize(165, 100));
        QCOMPARE(h.panel->CaptionLabel()->palette().color(QPalette::WindowText), bgr(DefaultTextColor));
        // 0x01000003 has a high byte of 0x01, which ClassifyColor rejects as Invalid.
        h.panel->setHeaderDarkColor(0x01000003);
        h.panel->setTextColor(0x000000FF);
        // Even a valid text colour is not applied while a header colour cannot be drawn.
        QCOMPARE(h.panel->CaptionLabel()->palette().color(QPalette::WindowText), bgr(DefaultTextColor));
        const QImage img = h.shot();
        // The panel's own Window colour is what shows where nothing is painted.
        const QColor background = h.panel->palette().color(QPalette::Window);
        COMPARE_PIXEL(img, 150, 1, background);
        COMPARE_PIXEL(img, 150, 23, background);
        COMPARE_PIXEL(img, 80, 98, bgr(DefaultBackDarkColor));
        COMPARE_PIXEL(img, 0, 50, bgr(DefaultBorderColor));
        // A body colour that cannot be drawn leaves the body to the background alone.
        h.panel->setBackLightColor(0x8000FFFF);
        COMPARE_PIXEL(h.shot(), 80, 60, background);
    }

    // Red body colours make any stray body painting easy to detect at the smaller size.
    void shrinkingBelowTheHeader() {
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("backlightcolor"), 0x000000FFu);
        bag.WriteProperty(QStringLiteral("backdarkcolor"), 0x000000FFu);
        Hosted h(QSize(120, 200), bag);
        // 200 - 25 = 175 body rows after the first layout.
        QCOMPARE(h.panel->BodyRect().height(), 175);
        h.panel->resize(120, 20);
        // The pass at height 20 does not complete, so the body keeps 175 rows.
        QCOMPARE(h.panel->BodyRect().height(), 175);
        const QImage img = h.shot();
        // The grab shows only the widget's current 20 pixels, even though the body rectangle is
        // taller.
        QCOMPARE(img.height(), 20);
        for (int y = 0; y < img.height(); ++y) {
            // No pixel may be red, because the body's rows, 24 down to 18, form an empty span.
            for (int x = 0; x < img.width(); ++x)
                QVERIFY2(QColor(img.pixel(x, y)) != QColor(Qt::red),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
        // The 23-pixel strip is never shortened, so it covers the bottom border inside the sides.
        COMPARE_PIXEL(img, 0, 19, bgr(DefaultBorderColor));
        // Both bottom corners stay in the border colour, since the strip covers only the columns
        // inside the sides.
        COMPARE_PIXEL(img, 119, 19, bgr(DefaultBorderColor));
        // Growing again lays the panel out afresh.
        h.panel->resize(120, 60);
        // At height 60 the pass completes again: 60 - 25 = 35 rows and 120 - 2 = 118 columns.
        QCOMPARE(h.panel->BodyRect(), QRect(1, 24, 118, 35));
        // Row 40 lies inside the new body, so it is painted red.
        COMPARE_PIXEL(h.shot(), 60, 40, QColor(Qt::red));
    }

    // A panel that has only ever been lower than its header never completed a layout pass, yet it
    // paints the caption and caption colour it was given, as one laid out at a larger size does.
    void firstShownBelowTheHeaderShowsItsCaption_data() {
        // Heights 20, 24 and 3 are all below 25, so no layout pass ever completes at these sizes.
        QTest::addColumn<int>("height");
        QTest::newRow("20 pixels") << 20;
        QTest::newRow("24 pixels") << 24;
        QTest::newRow("3 pixels") << 3;
    }
    void firstShownBelowTheHeaderShowsItsCaption() {
        QFETCH(int, height);
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("caption"), QStringLiteral("Scripture"));
        bag.WriteProperty(QStringLiteral("textcolor"), 0x00000080u);
        Hosted small(QSize(120, height), bag);
        // The second panel completes a pass at height 60 before shrinking, and it serves as the
        // reference image.
        Hosted laidOut(QSize(120, 60), bag);
        laidOut.panel->resize(120, height);
        QCOMPARE(small.panel->CaptionLabel()->text(), QStringLiteral("Scripture"));
        // QImage comparison checks size and every pixel, so both panels must paint identically.
        QCOMPARE(small.shot(), laidOut.shot());
    }

    // A width of 1 stops the pass, so the body keeps the 98 columns from width 100; width 50
    // completes again and gives 48.
    void narrowerThanTwoKeepsTheStrip() {
        Hosted h(QSize(100, 80));
        h.panel->resize(1, 80);
        QCOMPARE(h.panel->BodyRect().width(), 98);
        h.panel->resize(50, 80);
        QCOMPARE(h.panel->BodyRect().width(), 48);
    }

    // The caption sits at x 10, is bold, and is centred in the 23-row strip: twice its top plus
    // its height is within one pixel of 23.
    void captionCentredAndSizedToItsText() {
        Hosted h(QSize(200, 100));
        QLabel *label = h.panel->CaptionLabel();
        // A fresh panel's caption text is "XPContainer".
        QCOMPARE(label->text(), QStringLiteral("XPContainer"));
        QCOMPARE(label->x(), 10);
        QVERIFY(label->font().bold());
        QVERIFY(qAbs(label->y() * 2 + label->height() - 23) <= 1);
        const int before = label->width();
        h.panel->setCaption(QStringLiteral("Supplementary Verses"));
        QCOMPARE(label->text(), QStringLiteral("Supplementary Verses"));
        // The label is resized to its text, so a longer caption makes it wider.
        QVERIFY(label->width() > before);
    }

    // With no caption the strip is the gradient alone, row by row the same colour across.
    void emptyCaptionLeavesAPlainStrip() {
        Hosted h(QSize(200, 60));
        h.panel->setCaption(QString());
        const QImage img = h.shot();
        // The strip uses 23 rows over divisor 22, with gradient row y - 1 painted on panel row y
        // below the top border.
        const QVector<quint32> rows =
            GradientRows(qint32(DefaultHeaderLightColor), qint32(DefaultHeaderDarkColor), 22.0f, 23);
        for (int y = 1; y <= 23; ++y) {
            // Columns 1 to 198 lie inside the left and right borders of the 200-pixel panel.
            for (int x = 1; x <= 198; ++x)
                COMPARE_PIXEL(img, x, y, bgr(rows.at(y - 1)));
        }
    }

    // A control added through AddControl becomes a child of the panel and stays above anything the
    // panel repaints.
    void hostControlsLieAboveTheDrawing() {
        Hosted h(QSize(200, 120));
        auto *onStrip = new QWidget;
        onStrip->setAutoFillBackground(true);
        QPalette pal = onStrip->palette();
        pal.setColor(QPalette::Window, Qt::green);
        onStrip->setPalette(pal);
        // The rectangle is in panel coordinates and lies over the strip, right of the caption.
        h.panel->AddControl(onStrip, QRect(150, 4, 40, 16));
        QCOMPARE(onStrip->parentWidget(), static_cast<QWidget *>(h.panel));
        // Every redraw leaves the host's control on top, the strip's included.
        h.panel->setCaption(QStringLiteral("Notes for Genesis 1"));
        h.panel->setTheme(3);
        const QImage img = h.shot();
        COMPARE_PIXEL(img, 160, 10, QColor(Qt::green));
        // (189, 19) is the control's bottom-right pixel: 150 + 40 - 1 and 4 + 16 - 1.
        COMPARE_PIXEL(img, 189, 19, QColor(Qt::green));
        // The control moves with the panel.
        h.panel->move(5, 5);
        // After the move, the control's origin in the host is (5, 5) plus (150, 4).
        QCOMPARE(onStrip->mapTo(&h.host, QPoint(0, 0)), QPoint(155, 9));
    }

    // Each row names one setter, and that name is also the text the signal must carry.
    void writesReportTheirName_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("BackDarkColor") << "BackDarkColor";
        QTest::newRow("BackLightColor") << "BackLightColor";
        QTest::newRow("BorderColor") << "BorderColor";
        QTest::newRow("Caption") << "Caption";
        QTest::newRow("HeaderDarkColor") << "HeaderDarkColor";
        QTest::newRow("HeaderLightColor") << "HeaderLightColor";
        QTest::newRow("Style") << "Style";
        QTest::newRow("TextColor") << "TextColor";
    }
    void writesReportTheirName() {
        QFETCH(QString, name);
        // A bare panel is enough here; it is neither shown nor painted.
        XPContainer p;
        const PanelProperties before = p.Properties();
        QSignalSpy spy(&p, &XPContainer::propertyChanged);
        // The same value as already held is still a write.
        const QMap<QString, std::function<void()>> writes = {
            {"BackDarkColor", [&] { p.setBackDarkColor(p.BackDarkColor()); }},
            {"BackLightColor", [&] { p.setBackLightColor(p.BackLightColor()); }},
            {"BorderColor", [&] { p.setBorderColor(p.BorderColor()); }},
            {"Caption", [&] { p.setCaption(p.Caption()); }},
            {"HeaderDarkColor", [&] { p.setHeaderDarkColor(p.HeaderDarkColor()); }},
            {"HeaderLightColor", [&] { p.setHeaderLightColor(p.HeaderLightColor()); }},
            {"Style", [&] { p.setStyle(p.Style()); }},
            {"TextColor", [&] { p.setTextColor(p.TextColor()); }},
        };
        // The name picks a setter from the map, and each setter writes back the value it already
        // holds.
        writes.value(name)();
        // Exactly one signal per write, even though nothing changed.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), name);
        // Writing the same value back leaves every property as it was.
        QVERIFY(p.Properties() == before);
    }

    void themeWritesSixColours() {
        XPContainer p;
        QSignalSpy spy(&p, &XPContainer::propertyChanged);
        // Theme 4 is in range, so its colours are applied after Theme is stored.
        p.setTheme(4);
        QStringList names;
        for (const auto &args : spy)
            names << args.at(0).toString();
        // Theme is reported first, then the six colours in this order.
        QCOMPARE(names, QStringList({"Theme", "HeaderLightColor", "HeaderDarkColor", "BackLightColor",
                                     "BackDarkColor", "BorderColor", "TextColor"}));
        const ThemeColors &row = ThemePreset(4);
        QCOMPARE(p.HeaderLightColor(), row.HeaderLightColor);
        QCOMPARE(p.HeaderDarkColor(), row.HeaderDarkColor);
        QCOMPARE(p.BackLightColor(), row.BackLightColor);
        QCOMPARE(p.BackDarkColor(), row.BackDarkColor);
        QCOMPARE(p.BorderColor(), row.BorderColor);
        QCOMPARE(p.TextColor(), row.TextColor);

        // A colour written after the theme leaves Theme as it was; the same theme again
        // overwrites it.
        p.setBorderColor(0x123456);
        // Writing a colour after the theme does not reset Theme, so Theme no longer describes the
        // colours.
        QCOMPARE(p.Theme(), 4);
        p.setTheme(4);
        // Applying the same theme again copies its colours again and overwrites the border written
        // above.
        QCOMPARE(p.BorderColor(), row.BorderColor);

        // Theme 0 on the defaults changes nothing but still goes through all six writes.
        XPContainer fresh;
        QSignalSpy freshSpy(&fresh, &XPContainer::propertyChanged);
        fresh.setTheme(0);
        // Seven signals: Theme plus six colours, none of which change.
        QCOMPARE(freshSpy.count(), 7);
        QVERIFY(fresh.Properties() == PanelProperties());
    }

    // Each value is one that ThemeApplies rejects.
    void themeOutOfRangeIsOnlyStored_data() {
        QTest::addColumn<qint32>("theme");
        QTest::newRow("12") << 12;
        QTest::newRow("255") << 255;
        QTest::newRow("-1") << -1;
    }
    void themeOutOfRangeIsOnlyStored() {
        QFETCH(qint32, theme);
        XPContainer p;
        // Theme 2 is applied first, so the test can show that the colours it set survive.
        p.setTheme(2);
        const PanelProperties before = p.Properties();
        QSignalSpy spy(&p, &XPContainer::propertyChanged);
        p.setTheme(theme);
        QCOMPARE(p.Theme(), theme);
        // Only the Theme signal fires, because no colour is written.
        QCOMPARE(spy.count(), 1);
        PanelProperties expected = before;
        expected.Theme = theme;
        QVERIFY(p.Properties() == expected);
        PropertyBag bag;
        p.UserControl_WriteProperties(bag);
        // The out-of-range value is saved in the description as it stands.
        QCOMPARE(bag.ReadProperty(QStringLiteral("theme")).toInt(), theme);
    }

    // A description is taken as it stands: no change reported, no theme applied.
    void readingADescriptionIsQuiet() {
        XPContainer p;
        QSignalSpy spy(&p, &XPContainer::propertyChanged);
        PropertyBag bag;
        // A stored theme is read as a plain value and not applied: the colours keep their
        // defaults.
        bag.WriteProperty(QStringLiteral("Theme"), 4);
        bag.WriteProperty(QStringLiteral("caption"), QStringLiteral("Index"));
        p.UserControl_ReadProperties(bag);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(p.Theme(), 4);
        QCOMPARE(p.Caption(), QStringLiteral("Index"));
        QCOMPARE(p.HeaderLightColor(), DefaultHeaderLightColor);
        QCOMPARE(p.BorderColor(), DefaultBorderColor);

        // Its description written back holds the same, and defaults restore everything.
        PropertyBag saved;
        // Writing the panel back and reading it into a new panel reproduces its properties,
        // including the theme that was never applied.
        p.UserControl_WriteProperties(saved);
        XPContainer copy;
        copy.UserControl_ReadProperties(saved);
        QVERIFY(copy.Properties() == p.Properties());
        // InitProperties returns every property to its default.
        copy.UserControl_InitProperties();
        QVERIFY(copy.Properties() == PanelProperties());
        // The spy watches only the first panel, so this confirms that writing its description
        // emitted no signal.
        QCOMPARE(spy.count(), 0);
    }
};

// A full QApplication is needed because these tests create, show and grab widgets.
QTEST_MAIN(TestXPContainer)
#include "test_xpcontainer.moc"
