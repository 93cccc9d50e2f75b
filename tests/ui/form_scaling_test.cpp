// The scaling rule and the centring of the window, as pure functions.
#include <QtTest>

#include "ui/form_scaling.h"

using namespace brennola;

// Checks the arithmetic that fits a stored form to another text height and places its window, with
// expected numbers worked out by hand. MulDivRounded is tested first for its rounding, which the
// expected font sizes and geometry follow too. The font functions turn stored pixels or points
// into pixels at a given resolution, ScaleForm turns one FormBox into another, and CentredOrigin
// places a window on a screen. The tests use plain values and no widgets, and they share no state.
class FormScalingTest : public QObject {
    Q_OBJECT

private slots:
    void mulDivRoundsHalvesAwayFromZero_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<int>("expected");
        QTest::newRow("exact") << 26 << 16 << 13 << 32;
        QTest::newRow("below half") << 80 << 16 << 13 << 98;              // 98.46
        QTest::newRow("above half") << 185 << 16 << 13 << 228;            // 227.69
        QTest::newRow("half up") << 13 << 1 << 2 << 7;                    // 6.5
        QTest::newRow("half, negative") << -13 << 1 << 2 << -7;           // -6.5
        // Cutting off the fraction would give -13; the nearest whole number is -14.
        QTest::newRow("negative below half") << -11 << 120 << 96 << -14;  // -13.75
        QTest::newRow("zero") << 0 << 16 << 13 << 0;
        // The product is 6000000000, too large for a 32-bit int, though the result fits. The
        // multiplication has to be done in a wider type.
        QTest::newRow("no intermediate overflow") << 2000000000 << 3 << 4 << 1500000000;
    }
    void mulDivRoundsHalvesAwayFromZero() {
        QFETCH(int, value);
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QFETCH(int, expected);
        QCOMPARE(MulDivRounded(value, numerator, denominator), expected);
    }

    void fontHeights_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("screenPpi");
        QTest::addColumn<int>("expected");
        QTest::newRow("same screen") << 11 << 96 << 11;
        QTest::newRow("120 ppi") << 11 << 120 << 14;                       // 13.75
        QTest::newRow("144 ppi: half away from zero") << 11 << 144 << 17;  // 16.5
        QTest::newRow("72 ppi") << 11 << 72 << 8;                          // 8.25
    }
    void fontHeights() {
        QFETCH(int, stored);
        QFETCH(int, screenPpi);
        QFETCH(int, expected);
        // The last argument is the resolution the stored height belongs to, the same in all rows:
        // 11 at 144 gives 11 × 144/96 = 16.5, so 17.
        QCOMPARE(FontPixelsForScreen(stored, screenPpi, 96), expected);
    }

    // A point is 1/72 inch, so 8 points at 96 pixels per inch are 8 × 96/72 = 10.67, which rounds
    // to 11.
    void pointsBecomePixelsAtTheStoredResolution() {
        QCOMPARE(FontPixelsForPoints(8, 96), 11);   // 10.67
        QCOMPARE(FontPixelsForPoints(10, 96), 13);  // 13.33
        QCOMPARE(FontPixelsForPoints(8, 120), 13);  // 13.33
    }

    void textHeightSixteen() {
        FormBox stored;
        stored.client = QSize(495, 244);
        // The flag marks a box whose height comes from its font. The last number is the control's
        // own font height in pixels, where 0 means it has none.
        stored.controls = {
            {QRect(16, 80, 169, 25), false, 0},   // a button
            {QRect(136, 14, 57, 21), true, 0},    // an edit box
            {QRect(8, 168, 113, 25), false, 13},  // a panel with a bold font
        };
        const FormBox scaled = ScaleForm(stored, 16, 13);
        QCOMPARE(scaled.client, QSize(609, 300));
        QCOMPARE(scaled.controls.size(), stored.controls.size());
        // Edges are scaled and the size is what lies between them. The right edge 185 goes to 228
        // and the left edge 16 to 20, so the width is 208; the bottom edge 105 goes to 129 and the
        // top edge 80 to 98, so the height is 31.
        QCOMPARE(scaled.controls[0].geometry, QRect(20, 98, 208, 31));
        QCOMPARE(scaled.controls[0].ownFontPixels, 0);
        // The right edge 193 × 16/13 = 237.5 goes to 238; the height follows
        // the font, 16 + 8, and not the stored 21 × 16/13 = 26.
        QCOMPARE(scaled.controls[1].geometry, QRect(167, 17, 71, 24));
        // Without the flag the height comes from the edges: 168 goes to 207 and 193 to 238, which
        // leaves 31.
        QCOMPARE(scaled.controls[2].geometry, QRect(10, 207, 139, 31));
        // An own font follows the screen together with the window font, not
        // the text height: 13 × 16/13 would part it from the window font.
        QCOMPARE(scaled.controls[2].ownFontPixels, 13);
    }

    void neighboursThatTouchKeepTouching() {
        // Scaling extents instead of edges would open a gap or an overlap
        // between two controls side by side at some heights.
        for (int height = 7; height <= 40; ++height) {
            FormBox stored;
            stored.client = QSize(495, 244);
            stored.controls = {{QRect(16, 20, 49, 21), false, 0}, {QRect(65, 20, 7, 21), false, 0}};
            const FormBox scaled = ScaleForm(stored, height, 13);
            // QRect::right() is the last column inside the rectangle, so the shared edge is one
            // further on. At height 16 the stored edge 65 goes to 65 × 16/13 = 80 for both
            // controls.
            QCOMPARE(scaled.controls[0].geometry.right() + 1, scaled.controls[1].geometry.left());
        }
    }

    void equalTextHeightsChangeNothing() {
        FormBox stored;
        stored.client = QSize(495, 244);
        // The box is stored 23 high, while the font rule would make it 13 + 8 = 21. The difference
        // shows whether the rule was applied when it should not be.
        stored.controls = {{QRect(136, 14, 57, 23), true, 0}, {QRect(8, 168, 113, 25), false, 13}};
        const FormBox same = ScaleForm(stored, 13, 13);
        QCOMPARE(same.client, stored.client);
        // Not even a box's height is brought to its font's.
        QCOMPARE(same.controls[0].geometry, stored.controls[0].geometry);
        QCOMPARE(same.controls[1].ownFontPixels, 13);
    }

    // The origin is half the space left over, added to the screen's own origin: (1024 - 504)/2 =
    // 260 and (768 - 290)/2 = 239.
    void centring_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("even differences")
            << QRect(0, 0, 1024, 768) << QSize(504, 290) << QPoint(260, 239);
        QTest::newRow("odd differences truncate")
            << QRect(0, 0, 1024, 768) << QSize(503, 291) << QPoint(260, 238);
        // The space left is 400 - 503 = -103. Half of that would put the left edge off the screen,
        // so x stays at 0, while y is still centred.
        QTest::newRow("wider than the screen")
            << QRect(0, 0, 400, 768) << QSize(503, 291) << QPoint(0, 238);
        // Half of -1 must come out as 0. Rounding down, as a right shift does, would give -1.
        QTest::newRow("one pixel too tall: no -1")
            << QRect(0, 0, 1024, 290) << QSize(504, 291) << QPoint(260, 0);
        // The offsets 260 and 239 are added to the screen's corner at 1920, 100, as for a second
        // monitor to the right.
        QTest::newRow("screen not at the origin")
            << QRect(1920, 100, 1024, 768) << QSize(504, 290) << QPoint(2180, 339);
    }
    void centring() {
        QFETCH(QRect, screen);
        QFETCH(QSize, window);
        QFETCH(QPoint, expected);
        QCOMPARE(CentredOrigin(screen, window), expected);
    }
};

// No application object is made. That is enough because the tests handle only numbers, rectangles,
// sizes and points.
QTEST_APPLESS_MAIN(FormScalingTest)

#include "form_scaling_test.moc"
