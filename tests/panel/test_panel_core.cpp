/*
 * Exercises the panel's logic without any widget: the gradient row calculation, colour
 * classification, theme presets, the layout pass and body span that painting relies on, and the
 * case-insensitive property bag that descriptions are read from and written to. Data-driven slots
 * pair a _data table with a body that fetches the columns by name, and each QFETCH type must match
 * its addColumn type exactly. The layout tests run RunLayoutPass on a fresh PanelLayout and then
 * BodySpan on that same object, so each span depends on what the pass left behind. The property
 * tests go from PanelProperties through WritePanelProperties into a PropertyBag and back through
 * ReadPanelProperties, then compare the results with operator==.
 */
#include "panel/panelcolors.h"
#include "panel/panellayout.h"
#include "panel/panelproperties.h"
#include "panel/propertybag.h"

#include <QtTest>

// Registers PanelProperties with the meta-type system so it can serve as a QTest column type and
// be carried in QVariant rows.
Q_DECLARE_METATYPE(panel::PanelProperties)

using namespace panel;

namespace {

// Packs red into the lowest byte, then green, then blue, the same order the stored colours use:
// 0xEDC5A7 is rgb(167, 197, 237), as the last header row below shows.
quint32 rgb(int r, int g, int b) {
    return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16);
}

} // namespace

class TestPanelCore : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the two end colours, the divisor, how many rows to build, which row to check
    // and the packed colour expected there. The divisor is one less than the row count in every
    // row.
    void gradientRow_data() {
        QTest::addColumn<quint32>("light");
        QTest::addColumn<quint32>("dark");
        QTest::addColumn<float>("divisor");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("row");
        QTest::addColumn<quint32>("expected");

        // The header strip of every panel this program places: white to 0x00EDC5A7 over 23 rows.
        QTest::newRow("hosts' header row 0")
            << 0xFFFFFFu << 0xEDC5A7u << 22.0f << 23 << 0 << rgb(255, 255, 255);
        // Row 11 of white to rgb(167, 197, 237) over 22 steps: red 255 - 11*88/22 = 211, green 255
        // - 11*58/22 = 226, blue 255 - 11*18/22 = 246.
        QTest::newRow("hosts' header row 11")
            << 0xFFFFFFu << 0xEDC5A7u << 22.0f << 23 << 11 << rgb(211, 226, 246);
        // The last row equals the dark end exactly, since row 22 over divisor 22 takes the whole
        // difference.
        QTest::newRow("hosts' header row 22")
            << 0xFFFFFFu << 0xEDC5A7u << 22.0f << 23 << 22 << rgb(167, 197, 237);
        // Default header: green 224 - 11 * 27/22 is 210.5 exactly but 210.4999 in 32-bit steps.
        QTest::newRow("default header row 11 green 210")
            << DefaultHeaderLightColor << DefaultHeaderDarkColor << 22.0f << 23 << 11 << rgb(189, 210, 242);
        // With the divisor one less than the row count, the last row is expected to land exactly
        // on the dark colour despite float steps.
        QTest::newRow("default header last row") << DefaultHeaderLightColor << DefaultHeaderDarkColor << 22.0f
                                                 << 23 << 22 << DefaultHeaderDarkColor;
        // A 100-pixel body: rows 24 to 98, divisor 74, the last row exactly the dark colour.
        QTest::newRow("100-pixel body first row")
            << DefaultBackLightColor << DefaultBackDarkColor << 74.0f << 75 << 0 << DefaultBackLightColor;
        // Row 74 of 75 is the whole step count, so it is expected to equal the dark colour.
        QTest::newRow("100-pixel body last row")
            << DefaultBackLightColor << DefaultBackDarkColor << 74.0f << 75 << 74 << DefaultBackDarkColor;
        // Dark lighter than light: the steps are negative and the rows climb.
        QTest::newRow("rising gradient")
            << rgb(0, 0, 0) << rgb(255, 128, 10) << 10.0f << 11 << 5 << rgb(128, 64, 5);
        // Equal ends give zero steps, so every row, here row 40, stays white.
        QTest::newRow("flat white") << 0xFFFFFFu << 0xFFFFFFu << 74.0f << 75 << 40 << 0xFFFFFFu;
    }
    // The colours are cast to qint32 because GradientRows takes signed values, where -1 marks a
    // colour that cannot be drawn.
    void gradientRow() {
        QFETCH(quint32, light);
        QFETCH(quint32, dark);
        QFETCH(float, divisor);
        QFETCH(int, rowCount);
        QFETCH(int, row);
        QFETCH(quint32, expected);
        const QVector<quint32> rows = GradientRows(qint32(light), qint32(dark), divisor, rowCount);
        // The row count must match exactly, so the function builds one entry per requested row and
        // no more.
        QCOMPARE(rows.size(), rowCount);
        // Compared as hex strings so that a failure prints readable colour values instead of plain
        // decimals.
        QCOMPARE(QString::number(rows.at(row), 16), QString::number(expected, 16));
    }

    // Every preset reaches its dark colours on the last header row and the last row of a body.
    void presetsReachTheirDarkColours() {
        // For each preset and for divisors from the header's 22 up to 999, both gradients are
        // built with one row per step plus one.
        for (int t = 0; t < ThemePresetCount; ++t) {
            const ThemeColors &c = ThemePreset(t);
            for (int divisor : {22, 74, 250, 999}) {
                const QVector<quint32> header = GradientRows(
                    qint32(c.HeaderLightColor), qint32(c.HeaderDarkColor), float(divisor), divisor + 1);
                const QVector<quint32> body = GradientRows(qint32(c.BackLightColor), qint32(c.BackDarkColor),
                                                           float(divisor), divisor + 1);
                // The first row must be the light colour exactly, with no rounding at step zero.
                QCOMPARE(header.first(), c.HeaderLightColor);
                QCOMPARE(body.first(), c.BackLightColor);
                for (const auto &[rows, dark] :
                     {qMakePair(header, c.HeaderDarkColor), qMakePair(body, c.BackDarkColor)}) {
                    const quint32 last = rows.last();
                    // The last row may differ from the dark colour by one in any channel, which
                    // allows for float rounding over many steps; the message names the preset and
                    // divisor that failed.
                    QVERIFY2(qAbs(RedOf(qint32(last)) - RedOf(qint32(dark))) <= 1 &&
                                 qAbs(GreenOf(qint32(last)) - GreenOf(qint32(dark))) <= 1 &&
                                 qAbs(BlueOf(qint32(last)) - BlueOf(qint32(dark))) <= 1,
                             qPrintable(QStringLiteral("theme %1 divisor %2").arg(t).arg(divisor)));
                }
            }
        }
    }

    // Each row is a case where GradientRows must return an empty vector rather than paint
    // anything.
    void gradientDrawsNothing_data() {
        QTest::addColumn<qint32>("a");
        QTest::addColumn<qint32>("b");
        QTest::addColumn<float>("divisor");
        QTest::addColumn<int>("rowCount");
        // -1 sets all bits, which ClassifyColor treats as Invalid, so the gradient cannot be
        // drawn.
        QTest::newRow("light colour untranslatable") << -1 << 0xEDC5A7 << 22.0f << 23;
        QTest::newRow("dark colour untranslatable") << 0xFFFFFF << -1 << 22.0f << 23;
        // A body placeholder one pixel high (a panel 26 pixels high).
        QTest::newRow("zero divisor") << 0xFFFFFF << 0xEDC5A7 << 0.0f << 1;
        // A row count of zero gives an empty result even though the divisor is positive.
        QTest::newRow("no rows") << 0xFFFFFF << 0xEDC5A7 << 174.0f << 0;
    }
    void gradientDrawsNothing() {
        QFETCH(qint32, a);
        QFETCH(qint32, b);
        QFETCH(float, divisor);
        QFETCH(int, rowCount);
        QVERIFY(GradientRows(a, b, divisor, rowCount).isEmpty());
    }

    // The high byte picks the kind: 0x00 and 0x02 are plain RGB, 0x80 is a system colour only for
    // indexes 0 to 0x1E, and 0x01, or 0x80 with a higher index, is Invalid.
    void colourKinds_data() {
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<int>("kind");
        QTest::newRow("rgb") << 0x00EDC5A7u << int(ColorKind::Rgb);
        QTest::newRow("white") << 0x00FFFFFFu << int(ColorKind::Rgb);
        QTest::newRow("palette-relative rgb") << 0x02FF0000u << int(ColorKind::Rgb);
        QTest::newRow("window background") << 0x80000005u << int(ColorKind::System);
        QTest::newRow("menu bar, last system colour") << 0x8000001Eu << int(ColorKind::System);
        // 0x1F is one past the last accepted system index, which marks the upper bound.
        QTest::newRow("past the system colours") << 0x8000001Fu << int(ColorKind::Invalid);
        QTest::newRow("palette index") << 0x01000003u << int(ColorKind::Invalid);
        QTest::newRow("all bits") << 0xFFFFFFFFu << int(ColorKind::Invalid);
    }
    void colourKinds() {
        QFETCH(quint32, colour);
        QFETCH(int, kind);
        QCOMPARE(int(ClassifyColor(colour)), kind);
    }

    // Only themes 0 to 11 apply. Negative values, including the most negative int, must be
    // rejected rather than wrap into range.
    void themeApplies_data() {
        QTest::addColumn<qint32>("theme");
        QTest::addColumn<bool>("applies");
        QTest::newRow("0") << 0 << true;
        QTest::newRow("11") << 11 << true;
        QTest::newRow("12") << 12 << false;
        QTest::newRow("255") << 255 << false;
        QTest::newRow("-1") << -1 << false;
        QTest::newRow("most negative") << qint32(INT32_MIN) << false;
    }
    void themeApplies() {
        QFETCH(qint32, theme);
        QFETCH(bool, applies);
        QCOMPARE(ThemeApplies(theme), applies);
    }

    // Preset 0 has to match the defaults of a fresh PanelProperties field by field, so applying
    // theme 0 to a new panel changes no colour.
    void presetRowZeroIsTheDefaults() {
        const ThemeColors &row = ThemePreset(0);
        const PanelProperties d;
        QCOMPARE(row.HeaderLightColor, d.HeaderLightColor);
        QCOMPARE(row.HeaderDarkColor, d.HeaderDarkColor);
        QCOMPARE(row.BackLightColor, d.BackLightColor);
        QCOMPARE(row.BackDarkColor, d.BackDarkColor);
        QCOMPARE(row.BorderColor, d.BorderColor);
        QCOMPARE(row.TextColor, d.TextColor);
        // The last row, column by column, since a shifted column would still look like a theme.
        const ThemeColors &last = ThemePreset(11);
        QCOMPARE(last.HeaderLightColor, 0xE4FAFCu);
        QCOMPARE(last.BackDarkColor, 0xDCF7FAu);
        QCOMPARE(last.TextColor, 0x66D5E1u);
    }

    // Columns are the panel size and caption height in, then whether the pass completed and the
    // resulting strip width, body size and caption top.
    void layoutPass_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("labelHeight");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("stripWidth");
        QTest::addColumn<int>("bodyWidth");
        QTest::addColumn<int>("bodyHeight");
        QTest::addColumn<int>("labelTop");
        // Starting from the design sizes: strip 161 wide, body 161 x 102, caption at top 5.
        QTest::newRow("design size") << 165 << 128 << 13 << true << 163 << 163 << 103 << 5;
        // Width 2 and height 25 are the smallest sizes that complete, and they give zero strip
        // width, body width and body height.
        QTest::newRow("lowest complete") << 2 << 25 << 13 << true << 0 << 0 << 0 << 5;
        // Width 0 still reports completion but leaves every field at its starting value.
        QTest::newRow("zero width changes nothing") << 0 << 300 << 20 << true << 161 << 161 << 102 << 5;
        // A width below 2 stops the pass before anything is written, so the design sizes remain.
        QTest::newRow("narrower than 2 stops at the strip")
            << 1 << 300 << 13 << false << 161 << 161 << 102 << 5;
        // A height below 25 stops the pass after the strip and body widths (300 - 2 = 298) are
        // set, so only the body height keeps its old value.
        QTest::newRow("lower than 25 stops at the body height")
            << 300 << 24 << 13 << false << 298 << 298 << 102 << 5;
        // A 17-pixel caption gives a top of (23 - 17) / 2 = 3.
        QTest::newRow("taller caption centred") << 165 << 128 << 17 << true << 163 << 163 << 103 << 3;
        // (23 - 14) / 2 = 4.5 is truncated to 4.
        QTest::newRow("caption half a pixel off centre")
            << 165 << 128 << 14 << true << 163 << 163 << 103 << 4;
    }
    // A fresh PanelLayout is used each time, so the expected values in a failing row are the
    // starting ones.
    void layoutPass() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, labelHeight);
        QFETCH(bool, complete);
        QFETCH(int, stripWidth);
        QFETCH(int, bodyWidth);
        QFETCH(int, bodyHeight);
        QFETCH(int, labelTop);
        PanelLayout layout;
        QCOMPARE(RunLayoutPass(layout, width, height, labelHeight), complete);
        QCOMPARE(layout.stripWidth, stripWidth);
        QCOMPARE(layout.bodyWidth, bodyWidth);
        QCOMPARE(layout.bodyHeight, bodyHeight);
        QCOMPARE(layout.labelTop, labelTop);
    }

    // Shrinking from 200 to 20 pixels keeps the 175-pixel placeholder, so the body's rows run
    // from 24 down to 18: nothing is drawn, and the divisor stays the old one.
    void shrinkingBelowTheHeaderKeepsTheOldBody() {
        // 200 - 25 = 175 is the body height after the first, complete pass.
        PanelLayout layout;
        QVERIFY(RunLayoutPass(layout, 120, 200, 13));
        QCOMPARE(layout.bodyHeight, 175);
        // The second pass fails at height 20, so the body height keeps 175.
        QVERIFY(!RunLayoutPass(layout, 120, 20, 13));
        QCOMPARE(layout.bodyHeight, 175);
        // The divisor is the stored body height less one (175 - 1 = 174), while the rows start at
        // 24 and end at height - 2 = 18. That leaves a negative span and no rows.
        const GradientSpan span = BodySpan(layout, 0, 120, 20);
        QCOMPARE(span.divisor, 174.0f);
        QCOMPARE(span.rowCount(), 0);
    }

    // Each row gives the style and panel height, then the divisor and the first row, last row and
    // right edge BodySpan should return at width 165.
    void bodySpan_data() {
        QTest::addColumn<qint32>("style");
        QTest::addColumn<int>("height");
        QTest::addColumn<float>("divisor");
        QTest::addColumn<int>("y0");
        QTest::addColumn<int>("y1");
        QTest::addColumn<int>("x2");
        // Width 165: the placeholder is 163 wide.
        QTest::newRow("style 0, 100 high") << 0 << 100 << 74.0f << 24 << 98 << 163;
        // Height 26 leaves a body one pixel high, row 24 alone, with divisor 0.
        QTest::newRow("style 0, 26 high: zero divisor") << 0 << 26 << 0.0f << 24 << 24 << 163;
        // Any nonzero style, negative included, spans the whole panel: rows 0 to height - 1, the
        // full width of 165, and divisor 99.
        QTest::newRow("style 1 from row 0") << 1 << 100 << 99.0f << 0 << 99 << 165;
        QTest::newRow("style 2") << 2 << 100 << 99.0f << 0 << 99 << 165;
        QTest::newRow("style -1") << -1 << 100 << 99.0f << 0 << 99 << 165;
        // At height 1 a nonzero style covers row 0 alone, so the divisor is 0.
        QTest::newRow("style 1, 1 high: zero divisor") << 1 << 1 << 0.0f << 0 << 0 << 165;
    }
    void bodySpan() {
        QFETCH(qint32, style);
        QFETCH(int, height);
        QFETCH(float, divisor);
        QFETCH(int, y0);
        QFETCH(int, y1);
        QFETCH(int, x2);
        PanelLayout layout;
        // The pass result is not checked, because the 1-pixel row does not complete and BodySpan
        // must still work from what the layout holds.
        RunLayoutPass(layout, 165, height, 13);
        const GradientSpan span = BodySpan(layout, style, 165, height);
        QCOMPARE(span.divisor, divisor);
        QCOMPARE(span.y0, y0);
        QCOMPARE(span.y1, y1);
        QCOMPARE(span.x2, x2);
    }

    // Keys written in one case must be found in any other, and a supplied default is returned only
    // when no entry matches.
    void propertyBagMatchesKeysWithoutCase() {
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("caption"), QStringLiteral("Index"));
        QCOMPARE(bag.ReadProperty(QStringLiteral("Caption"), QStringLiteral("XPContainer")).toString(),
                 QStringLiteral("Index"));
        QCOMPARE(bag.ReadProperty(QStringLiteral("CAPTION")).toString(), QStringLiteral("Index"));
        // A second write under another case replaces the entry rather than adding one.
        bag.WriteProperty(QStringLiteral("Caption"), QStringLiteral("Notes"));
        QCOMPARE(bag.Entries().size(), 1);
        QCOMPARE(bag.ReadProperty(QStringLiteral("caption")).toString(), QStringLiteral("Notes"));
        // No Style entry exists, so the given default 7 comes back.
        QCOMPARE(bag.ReadProperty(QStringLiteral("Style"), 7).toInt(), 7);
    }

    // The three-argument WriteProperty stores a value only when it differs from the default, while
    // the two-argument form always stores it.
    void propertyBagKeepsOnlyNonDefaults() {
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("_extentx"), 4366);
        bag.WriteProperty(QStringLiteral("bordercolor"), 0xC00000u, DefaultBorderColor);
        // A value equal to its default is not stored at all.
        bag.WriteProperty(QStringLiteral("Style"), 0, 0);
        QVERIFY(!bag.Contains(QStringLiteral("Style")));
        QVERIFY(bag.Contains(QStringLiteral("BorderColor")));
        // Writing the default again removes what was stored before.
        bag.WriteProperty(QStringLiteral("BorderColor"), DefaultBorderColor, DefaultBorderColor);
        QVERIFY(!bag.Contains(QStringLiteral("bordercolor")));
        // Entries the panel does not own survive its writes.
        WritePanelProperties(PanelProperties(), bag);
        QCOMPARE(bag.Entries().size(), 1);
        QCOMPARE(bag.ReadProperty(QStringLiteral("_extentx")).toInt(), 4366);
    }

    // storedEntries counts the properties that differ from a fresh PanelProperties, since only
    // those are written.
    void descriptionRoundTrip_data() {
        QTest::addColumn<PanelProperties>("props");
        QTest::addColumn<int>("storedEntries");
        PanelProperties defaults;
        // A fresh PanelProperties writes nothing, so its description is empty.
        QTest::newRow("all defaults store nothing") << defaults << 0;
        PanelProperties workbook;
        workbook.HeaderLightColor = 0xFFFFFF;
        workbook.BorderColor = 0xC00000;
        workbook.Caption = QStringLiteral("Study Questions");
        // Three entries show that white differs from the default header light colour and so is
        // stored.
        QTest::newRow("workbook panel") << workbook << 3;
        PanelProperties system;
        system.BorderColor = 0x80000008;
        system.TextColor = 0x80000012;
        // System colours round-trip through the bag like plain ones, one entry each.
        QTest::newRow("system colours") << system << 2;
        PanelProperties odd;
        odd.Theme = 255;
        odd.Style = -1;
        odd.Caption = QString();
        // The empty caption is stored because it differs from the default caption. The
        // out-of-range theme and style -1 are kept as given, without clamping.
        QTest::newRow("theme out of range, style -1, empty caption") << odd << 3;
    }
    void descriptionRoundTrip() {
        QFETCH(PanelProperties, props);
        QFETCH(int, storedEntries);
        PropertyBag bag;
        WritePanelProperties(props, bag);
        QCOMPARE(bag.Entries().size(), storedEntries);
        // Reading the bag back must rebuild exactly the properties that were written, which covers
        // those left out of the bag.
        QVERIFY(ReadPanelProperties(bag) == props);
    }

    // Each row stores one key in the bag and gives the properties expected after reading it.
    void readingADescription_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<PanelProperties>("expected");
        PanelProperties d;
        PanelProperties theme4 = d;
        theme4.Theme = 4;
        // Reading never applies the theme: the colours stay the defaults.
        QTest::newRow("theme 4 without colours") << "Theme" << QVariant(4) << theme4;
        PanelProperties sys = d;
        sys.BorderColor = 0x80000005u;
        // Stored as a signed integer, a system colour reads back as the same 32-bit unsigned
        // value.
        QTest::newRow("system colour stored as a negative integer")
            << "bordercolor" << QVariant(qint32(0x80000005u)) << sys;
        // A value that does not convert to a number is ignored, and the default stays.
        QTest::newRow("colour that is not a number")
            << "backdarkcolor" << QVariant(QStringLiteral("blue")) << d;
        QTest::newRow("style that is not a number") << "style" << QVariant(QStringLiteral("x")) << d;
    }
    void readingADescription() {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(PanelProperties, expected);
        PropertyBag bag;
        // Written without a default, so the entry is always present.
        bag.WriteProperty(key, stored);
        QVERIFY(ReadPanelProperties(bag) == expected);
    }

    // Rows cover each known host and panel name with the caption, border and body colours its
    // description should produce.
    void hostDescriptions_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<quint32>("border");
        QTest::addColumn<quint32>("backLight");
        QTest::addColumn<quint32>("backDark");
        // These packed values are in the same byte order as rgb(), so 0xC00000 has blue 192 and no
        // red or green.
        const quint32 darkBlue = 0xC00000, blue = 0xFF0000, white = 0xFFFFFF;
        const quint32 bl = DefaultBackLightColor, bd = DefaultBackDarkColor, border = DefaultBorderColor;
        QTest::newRow("workbook scripture") << "frmMain"
                                            << "pnlScripture"
                                            << "Scripture Text" << darkBlue << bl << bd;
        QTest::newRow("workbook questions") << "frmMain"
                                            << "pnlQuestions"
                                            << "Study Questions" << darkBlue << bl << bd;
        QTest::newRow("workbook introduction") << "frmMain"
                                               << "pnlLesson"
                                               << "Introduction" << darkBlue << bl << bd;
        QTest::newRow("workbook main texts") << "frmMain"
                                             << "pnlMainTexts"
                                             << "Main Bible Texts" << blue << bl << bd;
        QTest::newRow("workbook supplementary") << "frmMain"
                                                << "pnlSupplementary"
                                                << "Supplementary Verses" << darkBlue << bl << bd;
        QTest::newRow("catalogue") << "frmContents"
                                   << "pnlStudies"
                                   << "Choose a Study" << darkBlue << white << white;
        QTest::newRow("reader index") << "frmBible"
                                      << "pnlIndex"
                                      << "Index" << border << bl << bd;
        QTest::newRow("reader text") << "frmBible"
                                     << "pnlScripture"
                                     << "Scripture Text" << border << bl << bd;
        QTest::newRow("reader navigation") << "frmBible"
                                           << "pnlNavigation"
                                           << "Navigation" << border << bl << bd;
        QTest::newRow("reader notes") << "frmBible"
                                      << "pnlNotes"
                                      << "Notes" << border << bl << bd;
    }
    void hostDescriptions() {
        QFETCH(QString, host);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(quint32, border);
        QFETCH(quint32, backLight);
        QFETCH(quint32, backDark);
        // The description comes back as a bag and is checked through ReadPanelProperties, the path
        // a panel takes when it loads one.
        const PropertyBag bag = PanelDescription(host, name);
        // The windows' descriptions keep their keys in lower case.
        for (const auto &entry : bag.Entries())
            QCOMPARE(entry.first, entry.first.toLower());
        // Every host description expects the same header, text colour, theme 0 and style 0; only
        // the caption, border and body colours differ.
        const PanelProperties p = ReadPanelProperties(bag);
        QCOMPARE(p.Caption, caption);
        QCOMPARE(p.HeaderLightColor, 0xFFFFFFu);
        QCOMPARE(p.HeaderDarkColor, DefaultHeaderDarkColor);
        QCOMPARE(p.TextColor, DefaultTextColor);
        QCOMPARE(p.BorderColor, border);
        QCOMPARE(p.BackLightColor, backLight);
        QCOMPARE(p.BackDarkColor, backDark);
        QCOMPARE(p.Theme, 0);
        QCOMPARE(p.Style, 0);
    }

    // An unknown panel name on a known host, or an unknown host, gives an empty bag, so reading it
    // gives the defaults.
    void unknownDescriptionIsAllDefaults() {
        QVERIFY(PanelDescription(QStringLiteral("frmMain"), QStringLiteral("pnlStudies")).IsEmpty());
        QVERIFY(PanelDescription(QStringLiteral("frmMap"), QStringLiteral("pnlScripture")).IsEmpty());
    }
};

// Runs without a GUI application, since these slots create no widgets.
QTEST_GUILESS_MAIN(TestPanelCore)
#include "test_panel_core.moc"
