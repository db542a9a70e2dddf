// SPDX-License-Identifier: MIT
// The window's etched frames and lines at fractional scales (run with QT_SCALE_FACTOR set):
// every one-pixel line, dark or light, is still there in the screen's own pixels.
#include "Bevel.h"
#include "RadioGroup.h"
#include "TrackBar.h"
#include "Unit1.h"
#include "WindowTesting.h"

#include <QTest>

#include <cmath>
#include <memory>

class TestFrames : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TMirtal2> window;
    QImage picture;
    qreal factor = 1.0;

    // Whether a row (for a horizontal line) or column (vertical) of device pixels near the
    // logical line shows the colour along the line's whole length, corners left out.
    bool lineShows(QWidget* widget, Qt::Orientation orientation, int across, int from, int to,
                   const QColor& colour) const {
        const QPoint origin = widget->mapTo(window.get(), QPoint());
        const bool horizontal = orientation == Qt::Horizontal;
        const int offsetAcross = horizontal ? origin.y() : origin.x();
        const int offsetAlong = horizontal ? origin.x() : origin.y();
        const int firstAlong = int(std::ceil((offsetAlong + from) * factor)) + 1;
        const int lastAlong = int(std::floor((offsetAlong + to + 1) * factor)) - 2;
        const int firstAcross = int(std::floor((offsetAcross + across) * factor)) - 1;
        const int lastAcross = int(std::ceil((offsetAcross + across + 1) * factor)) + 1;
        for (int a = firstAcross; a <= lastAcross; ++a) {
            bool whole = lastAlong > firstAlong;
            for (int b = firstAlong; b <= lastAlong && whole; ++b) {
                const QPoint p = horizontal ? QPoint(b, a) : QPoint(a, b);
                whole = picture.valid(p) && picture.pixel(p) == colour.rgb();
            }
            if (whole)
                return true;
        }
        return false;
    }

    // The dark outline of rect and the light one a pixel down and right, each edge of both.
    void checkEtchedFrame(QWidget* widget, const QRect& dark, bool withTop) {
        const QColor shadow = widget->palette().color(QPalette::Dark);
        const QColor light = widget->palette().color(QPalette::Light);
        for (const auto& [rect, colour, name] :
             {std::tuple{dark, shadow, "dark"},
              std::tuple{dark.translated(1, 1), light, "light"}}) {
            const QString where = widget->objectName() + " " + name;
            QVERIFY2(lineShows(widget, Qt::Vertical, rect.left(), rect.top() + 2, rect.bottom() - 2,
                               colour),
                     qPrintable(where + " left"));
            QVERIFY2(lineShows(widget, Qt::Vertical, rect.right(), rect.top() + 2,
                               rect.bottom() - 2, colour),
                     qPrintable(where + " right"));
            QVERIFY2(lineShows(widget, Qt::Horizontal, rect.bottom(), rect.left() + 2,
                               rect.right() - 2, colour),
                     qPrintable(where + " bottom"));
            if (withTop)
                QVERIFY2(lineShows(widget, Qt::Horizontal, rect.top(), rect.left() + 2,
                                   rect.right() - 2, colour),
                         qPrintable(where + " top"));
        }
    }

private slots:
    void initTestCase() {
        ShowScaledWindow(window, factor);
        QVERIFY(window);
        picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void cleanupTestCase() { window.reset(); }

    void pictureFrame() {
        Bevel* frame = window->Bevel2;
        checkEtchedFrame(frame, QRect(0, 0, frame->width() - 1, frame->height() - 1), true);
    }

    void lineUnderTheMenu() {
        Bevel* line = window->Bevel1;
        QVERIFY(lineShows(line, Qt::Horizontal, 0, 0, line->width() - 1,
                          line->palette().color(QPalette::Dark)));
        QVERIFY(lineShows(line, Qt::Horizontal, 1, 0, line->width() - 1,
                          line->palette().color(QPalette::Light)));
    }

    void radioGroupFrames() {
        const QList<RadioGroup*> groups = window->findChildren<RadioGroup*>();
        QCOMPARE(groups.size(), 10);
        for (RadioGroup* group : groups) {
            // The caption stands on the top line; the other three edges are whole.
            const int top = group->fontMetrics().height() / 2;
            checkEtchedFrame(group, QRect(0, top, group->width() - 1, group->height() - 1 - top),
                             false);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // What the sweep paints of the bar, column by changed column, adds up on the screen to the
    // bar painted whole, at this scale too.
    void barStepsAddUpToTheWholeBar() {
        ProgressBar* bar = window->ProgressBar1;
        const QRect area(bar->mapTo(window.get(), QPoint()), bar->size());
        const QRect device(
            QPoint(int(std::floor(area.left() * factor)), int(std::floor(area.top() * factor))),
            QPoint(int(std::ceil((area.right() + 1) * factor)) - 1,
                   int(std::ceil((area.bottom() + 1) * factor)) - 1));
        // The window's backing store holds what was painted for the screen, in device pixels.
        // Asked for again each time: at a scale Qt hands out another image after every paint.
        const auto onScreen = [&] {
            const QImage* store = BackingStoreImage(window.get());
            return store ? store->convertToFormat(QImage::Format_RGB32).copy(device) : QImage();
        };
        QList<int> positions;
        for (int position = 1; position <= 100; ++position)
            positions << position;
        positions << 0;
        for (int position : positions) {
            bar->showPosition(position);
            const QImage whole =
                window->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(device);
            QVERIFY2(onScreen() == whole, qPrintable(QString::number(position)));
        }
    }

    // The bar drawn whole at any position shows its blocks on the same screen pixels as the full
    // bar does, up to the last block it reaches: the blocks do not shift as the bar fills.
    void blocksStayPutAsTheBarFills() {
        ProgressBar* bar = window->ProgressBar1;
        const int before = bar->value();
        const auto barImage = [&](int position) {
            bar->setValue(position);
            return bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage full = barImage(100);
        QCOMPARE(full.devicePixelRatio(), factor);
        for (int position = 1; position < 100; ++position) {
            const QImage part = barImage(position);
            // Inside the frame, up to a block and its gap (7 pixels) short of the fill's end.
            const int last = int(std::floor((2 + bar->filledWidth() - 7) * factor)) - 2;
            const int top = int(std::ceil(2 * factor)) + 1;
            const int bottom = int(std::floor((bar->height() - 2) * factor)) - 2;
            for (int x = int(std::ceil(2 * factor)) + 1; x <= last; ++x)
                for (int y = top; y <= bottom; ++y)
                    QVERIFY2(
                        part.pixel(x, y) == full.pixel(x, y),
                        qPrintable(
                            QStringLiteral("position %1 at %2,%3").arg(position).arg(x).arg(y)));
        }
        bar->setValue(before);
    }

    void sliderChannels() {
        for (TrackBar* slider : window->findChildren<TrackBar*>()) {
            const int left = slider->xForValue(slider->minimum());
            const int right = slider->xForValue(slider->maximum());
            const QPalette& pal = slider->palette();
            // The thumb covers part of the channel; look at the longer side of it.
            const QRect thumb = slider->thumbRect();
            const bool leftSide = thumb.left() - left > right - thumb.right();
            const int from = leftSide ? left : thumb.right() + 2;
            const int to = leftSide ? thumb.left() - 2 : right;
            int row = 3;
            for (QPalette::ColorRole role : {QPalette::Dark, QPalette::Shadow, QPalette::Light})
                QVERIFY2(lineShows(slider, Qt::Horizontal, row++, from, to, pal.color(role)),
                         qPrintable(slider->objectName() + " " + QString::number(row - 1)));
        }
    }
};

QTEST_MAIN(TestFrames)
#include "tst_frames.moc"
