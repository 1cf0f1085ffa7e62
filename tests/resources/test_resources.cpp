#include "resources/resources.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The drawn pixels of a picture, cut to their bounding box and scaled to a fixed grid, so that
// two shapes compare by outline whatever their size and place in the square.
QImage shapeOf(const QImage &picture) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QRect box;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 96)
                box |= QRect(x, y, 1, 1);
    QImage mask(argb.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            mask.setPixel(x, y, qAlpha(argb.pixel(x, y)) > 96 ? 0xFFFFFF : 0);
    return mask.copy(box).scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// How much two shapes overlap: the shared pixels over the pixels of either, from 0 to 1.
double overlap(const QImage &a, const QImage &b) {
    int both = 0, either = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool inA = qGray(a.pixel(x, y)) > 127, inB = qGray(b.pixel(x, y)) > 127;
            both += inA && inB;
            either += inA || inB;
        }
    return either ? double(both) / either : 0;
}

// The tree's own expander as the style draws it, closed or open.
QImage expander(QWidget *tree, bool open) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QStyleOption option;
    option.initFrom(tree);
    option.rect = image.rect();
    option.state = QStyle::State_Children | QStyle::State_Enabled;
    if (open)
        option.state |= QStyle::State_Open;
    QPainter p(&image);
    tree->style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &p, tree);
    return image;
}

} // namespace

// The windows place their pictures by pixel size and rely on these paths, so a renamed or
// redrawn picture at a different size shows up here rather than as a misplaced control.
class TestResources : public QObject {
    Q_OBJECT
private slots:
    void pictureSizes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("workbook and reader globe") << ":/images/globe_main.jpg" << QSize(628, 558);
        QTest::newRow("catalogue globe") << ":/images/globe_catalogue.jpg" << QSize(700, 600);
        QTest::newRow("dialog globe") << ":/images/globe_dialog.jpg" << QSize(613, 737);
        QTest::newRow("getting started globe") << ":/images/globe_dialog_large.jpg" << QSize(700, 842);
        QTest::newRow("answer window") << ":/images/answer_bg.jpg" << QSize(400, 470);
        QTest::newRow("loading texture") << ":/images/loading_texture.jpg" << QSize(280, 70);
        QTest::newRow("answers emblem") << ":/images/emblem_red.jpg" << QSize(35, 21);
        QTest::newRow("about emblem") << ":/images/emblem_about.jpg" << QSize(40, 30);
        QTest::newRow("workbook logo") << ":/images/logo_main.jpg" << QSize(143, 45);
        QTest::newRow("catalogue logo") << ":/images/logo_catalogue.jpg" << QSize(314, 97);
        QTest::newRow("start window") << ":/images/splash.jpg" << QSize(800, 600);
        QTest::newRow("size grip") << ":/images/grip.png" << QSize(14, 15);
        QTest::newRow("hand cursor") << ":/images/cursor_hand.png" << QSize(32, 32);
        QTest::newRow("move cursor") << ":/images/cursor_move.png" << QSize(32, 32);
        for (const char *name :
             {"folder", "openfolder", "book", "catalogue1", "catalogue2", "catalogue3", "catalogue4"})
            QTest::newRow(name) << QStringLiteral(":/tree/%1.png").arg(QLatin1String(name)) << QSize(16, 16);
    }
    void pictureSizes() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), size);
    }

    // A node picture beside the tree's expander must not look like a second one.
    void catalogueTreePicturesAreNoExpanders_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("study") << ":/tree/catalogue4.png";
        QTest::newRow("lesson") << ":/tree/catalogue3.png";
    }
    void catalogueTreePicturesAreNoExpanders() {
        QFETCH(QString, path);
        QTreeWidget tree;
        const QImage picture = shapeOf(QImage(path));
        for (bool open : {false, true}) {
            const QImage arrow = shapeOf(expander(&tree, open));
            QVERIFY2(!arrow.isNull(), "the style drew no expander");
            const double similar = overlap(picture, arrow);
            QVERIFY2(similar < 0.7, qPrintable(QStringLiteral("%1 matches the %2 expander by %3")
                                                   .arg(path, QLatin1String(open ? "open" : "closed"))
                                                   .arg(similar, 0, 'f', 2)));
        }
    }

    void cursorHotSpots() {
        const QCursor hand = qm::HandCursor();
        QCOMPARE(hand.hotSpot(), QPoint(5, 0));
        QCOMPARE(hand.pixmap().size(), QSize(32, 32));
        // The fingertip is the hot spot: the pixel there must be part of the drawn hand.
        QVERIFY(qAlpha(hand.pixmap().toImage().pixel(5, 0)) > 0);

        const QCursor move = qm::MoveCursor();
        QCOMPARE(move.hotSpot(), QPoint(16, 16));
        // Black arrow with a white outline: black at the centre, white at the tip's edge.
        const QImage img = move.pixmap().toImage();
        QCOMPARE(qGray(img.pixel(16, 16)), 0);
        QVERIFY(qAlpha(img.pixel(0, 0)) == 0);
    }

    void programIconHasBothSizes() {
        const QIcon icon = qm::ProgramIcon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY(sizes.contains(QSize(16, 16)));
        QVERIFY(sizes.contains(QSize(32, 32)));
    }

    void documentsAreCompiledIn_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("getting started") << ":/docs/getting_started.html"
                                         << "Getting Started";
        QTest::newRow("final exam") << ":/docs/final_exam.html"
                                    << "The Final Exam";
    }
    void documentsAreCompiledIn() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(f.readAll()).contains(title));
    }
};

QTEST_MAIN(TestResources)
#include "test_resources.moc"
