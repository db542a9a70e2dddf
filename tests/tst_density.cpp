// SPDX-License-Identifier: MIT
// The window on a dense screen (run with QT_SCALE_FACTOR set): the same layout, and a picture
// and icons drawn from assets made for that density.
#include "Icons.h"
#include "Unit1.h"
#include "WindowTesting.h"

#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

class TestDensity : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TMirtal2> window;
    qreal factor = 1.0;

private slots:
    void initTestCase() {
        ShowScaledWindow(window, factor);
        QVERIFY(window);
    }
    void cleanupTestCase() { window.reset(); }

    void layoutIsKept() {
        QCOMPARE(window->centralWidget()->size(), QSize(601, 460));
        QCOMPARE(window->Button1->geometry(), QRect(376, 385, 217, 36));
        QCOMPARE(window->Image2->geometry(), QRect(378, 18, 221, 201));
    }

    void pictureComesFromTheDenseAsset() {
        const QPixmap shown = window->Image2->pixmap();
        QCOMPARE(shown.devicePixelRatio(), factor);
        QCOMPARE(shown.deviceIndependentSize().toSize(), QSize(213, 198));
        QCOMPARE(shown.size(), (QSizeF(213, 198) * factor).toSize());

        // Drawn 1:1 in device pixels; at 2x that is the 426 x 396 asset itself.
        const QPixmap grabbed = window->Image2->grab();
        QCOMPARE(grabbed.devicePixelRatio(), factor);
        if (qFuzzyCompare(factor, 2.0)) {
            const QImage asset = QImageReader(":/resources/Mirtal2@2x.jpg").read();
            QCOMPARE(asset.size(), QSize(426, 396));
            const QImage drawn = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(drawn.copy(0, 0, 426, 396), asset.convertToFormat(QImage::Format_RGB32));
        }
    }

    void iconsHaveDenseFrames() {
        for (const QIcon& icon : {window->windowIcon(), ApplicationIcon()}) {
            const QPixmap pixmap = icon.pixmap(QSize(32, 32), factor);
            QCOMPARE(pixmap.devicePixelRatio(), factor);
            QCOMPARE(pixmap.size(), (QSizeF(32, 32) * factor).toSize());
        }
    }
};

QTEST_MAIN(TestDensity)
#include "tst_density.moc"
