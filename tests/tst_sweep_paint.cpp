// SPDX-License-Identifier: MIT
// What the sweep paints: nothing but the progress bar, and of the bar only the columns that
// change from one position to the next, drawn straight into the window's backing store without a
// paint event; the result line is painted after the command. A part of the bar painted alone
// looks as it does in the whole bar, at every density.
#include "Label.h"
#include "ProgressBar.h"
#include "Unit1.h"
#include "WindowTesting.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <map>
#include <memory>
#include <numeric>

namespace {

// Records every paint event of every widget.
struct PaintLog : QObject {
    bool recording = false;
    std::map<QObject*, int> paints;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (recording && event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
};

// The columns of two pictures of the bar that differ anywhere, as full-height bands.
QRegion differingColumns(const QImage& a, const QImage& b) {
    QRegion columns;
    for (int x = 0; x < a.width(); ++x)
        for (int y = 0; y < a.height(); ++y)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                columns += QRect(x, 0, 1, a.height());
                break;
            }
    return columns;
}

// The bar at every position from 0 to 100, as a bar painted whole shows it.
QList<QImage> barLooks(QSize size) {
    ProgressBar reference;
    reference.resize(size);
    reference.setRange(0, 100);
    reference.setTextVisible(false);
    QList<QImage> looks;
    for (int position = 0; position <= 100; ++position) {
        reference.setValue(position);
        looks << reference.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    return looks;
}

} // namespace

class TestSweepPaint : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TMirtal2> window;
    PaintLog log;

private slots:
    void init() {
        window = std::make_unique<TMirtal2>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        log.paints.clear();
        qApp->installEventFilter(&log);
    }
    void cleanup() {
        qApp->removeEventFilter(&log);
        window.reset();
    }

    void noWidgetIsPaintedDuringTheSweep() {
        int pauses = 0;
        QList<int> label3PaintsAtPause;
        QList<std::size_t> otherWidgetsAtPause;
        window->Pause = [&](int) {
            if (++pauses == 1)
                log.recording = true;
            label3PaintsAtPause << log.paints[window->Label3];
            std::size_t others = 0;
            for (const auto& [widget, count] : log.paints)
                if (widget != window->ProgressBar1 && count > 0)
                    ++others;
            otherWidgetsAtPause << others;
        };
        window->Button1Click();
        log.recording = false;

        QCOMPARE(pauses, 101);
        QCOMPARE(label3PaintsAtPause, QList<int>(101, 0));
        QCOMPARE(otherWidgetsAtPause, QList<std::size_t>(101, 0));
        QCOMPARE(log.paints[window->Label3], 0); // nor when the bar went back to empty
        // The bar draws its steps itself, without a paint event that could take others along.
        for (const auto& [widget, count] : log.paints)
            QVERIFY2(count == 0, qPrintable(widget->objectName()));

        // The result line is painted, with its new text, once the event loop runs.
        log.recording = true;
        QTRY_VERIFY(log.paints[window->Label3] > 0);
        QCOMPARE(window->Label3->text(), QString("193 граммов при крепкости напитка 40°"));
    }

    // The bar draws only what reaches into the part it is asked for; whatever it draws there is
    // what the whole bar shows, and it leaves none of the part undrawn.
    void aPartPaintedAloneLooksAsInTheWholeBar_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QRect>("part");
        QTest::addColumn<qreal>("ratio");
        // The window's bar: 603 x 11, its channel from x = 2 to 600, 5.99 pixels a position.
        const struct {
            const char* name;
            int position;
            QRect part;
        } cases[] = {
            {"empty bar, one column of the channel", 0, {100, 2, 1, 7}},
            {"a fill ending inside a block", 1, {2, 2, 8, 7}},
            {"a fill ending on a gap it fills", 6, {33, 2, 4, 7}},
            {"the gap column after such a fill", 7, {35, 2, 1, 7}},
            {"one column, the last of a block", 50, {300, 2, 1, 7}},
            {"one column, the first of a gap", 50, {301, 2, 1, 7}},
            {"a part across the fill's end", 50, {290, 2, 20, 7}},
            {"a part ending on a block's first column", 100, {2, 2, 8, 7}},
            {"the frame's corner and the first block", 50, {0, 0, 9, 11}},
            {"the frame's bottom edge alone", 50, {100, 10, 200, 1}},
            {"the right end of a full bar", 100, {590, 0, 13, 11}},
            {"a full bar, whole", 100, {0, 0, 603, 11}},
        };
        for (const qreal ratio : {1.0, 1.25, 1.5, 2.0})
            for (const auto& c : cases)
                QTest::addRow("%s, at %g", c.name, ratio) << c.position << c.part << ratio;
    }
    void aPartPaintedAloneLooksAsInTheWholeBar() {
        QFETCH(int, position);
        QFETCH(QRect, part);
        QFETCH(qreal, ratio);
        ProgressBar bar;
        bar.resize(603, 11);
        bar.setRange(0, 100);
        bar.setTextVisible(false);
        bar.setValue(position);
        const QRgb marker = qRgb(255, 0, 255);
        const auto painted = [&](const QRegion& region) {
            QImage image((QSizeF(bar.size()) * ratio).toSize(), QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(marker);
            bar.render(&image, region.boundingRect().topLeft(), region);
            return image;
        };
        const QImage whole = painted(QRegion(bar.rect()));
        const QImage alone = painted(QRegion(part));
        // The screen pixels whose centres lie inside the part, not on its edge.
        const QRectF scaled(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio);
        const auto inside = [&scaled](int x, int y) {
            return x + 0.5 > scaled.left() && x + 0.5 < scaled.right() && y + 0.5 > scaled.top() &&
                   y + 0.5 < scaled.bottom();
        };
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x) {
                const QRgb pixel = alone.pixel(x, y);
                const QString where = QString("%1,%2").arg(x).arg(y);
                QVERIFY2(whole.pixel(x, y) != marker, qPrintable(where));
                if (pixel == marker)
                    QVERIFY2(!inside(x, y), qPrintable("left undrawn at " + where));
                else
                    QVERIFY2(pixel == whole.pixel(x, y), qPrintable("differs at " + where));
            }
    }

    // The screen keeps the old result line until the sweep is over, and shows each position.
    void theScreenShowsTheBarAlone() {
        window->Label3->setCaption("old");
        QCoreApplication::processEvents();
        const auto grabScreen = [&] {
            return window->screen()->grabWindow(window->winId()).toImage();
        };
        const QRect line(window->Label3->mapTo(window.get(), QPoint()), QSize(182, 21));
        const QImage lineBefore = grabScreen().convertToFormat(QImage::Format_RGB32).copy(line);
        const QRect barArea(window->ProgressBar1->mapTo(window.get(), QPoint()),
                            window->ProgressBar1->size());
        // The bar is two pixels wider than the window.
        const QRect barRect = barArea & window->rect();
        QList<QImage> looks = barLooks(barArea.size());
        for (QImage& look : looks)
            look = look.copy(QRect(QPoint(), barRect.size()));
        QList<bool> lineUnchanged;
        QList<QImage> barOnScreen;
        window->Pause = [&](int) {
            const QImage screen = grabScreen().convertToFormat(QImage::Format_RGB32);
            lineUnchanged << (screen.copy(line) == lineBefore);
            barOnScreen << screen.copy(barRect);
        };
        window->Button1Click();
        QCOMPARE(lineUnchanged, QList<bool>(101, true));
        // Before pause i (counted from 0) the bar was set to i - 1.
        QCOMPARE(barOnScreen.size(), 101);
        for (int i = 1; i <= 100; ++i)
            QVERIFY2(barOnScreen[i] == looks[i - 1], qPrintable(QString::number(i - 1)));
        QCOMPARE(grabScreen().convertToFormat(QImage::Format_RGB32).copy(barRect), looks[0]);
        QTRY_VERIFY(grabScreen().convertToFormat(QImage::Format_RGB32).copy(line) != lineBefore);
    }

    // Each step paints exactly the columns whose pixels change, as a bar drawn whole shows them.
    // Before each new position the bar's part of the backing store is painted over in a colour
    // the bar never has; what is left of that colour after the step is what the step left alone.
    void eachStepPaintsTheColumnsThatChange() {
        ProgressBar* bar = window->ProgressBar1;
        const QList<QImage> looks = barLooks(bar->size());
        QImage* store = BackingStoreImage(window.get());
        QVERIFY(store);
        QCOMPARE(store->devicePixelRatio(), 1.0);
        const QRect visible =
            QRect(bar->mapTo(window.get(), QPoint()), bar->size()) & window->rect();
        const QRect inBar = visible.translated(-bar->mapTo(window.get(), QPoint()));
        const QRgb marker = qRgb(255, 0, 255);

        QList<QImage> afterStep; // afterStep[k]: what the k-th position set left
        const auto cover = [&] { QPainter(store).fillRect(visible, QColor(marker)); };
        const auto take = [&] {
            afterStep << store->copy(visible).convertToFormat(QImage::Format_RGB32);
        };
        bool started = false;
        window->Pause = [&](int) {
            if (!started) {
                started = true;
                cover();
            }
        };
        // A position is set before it is drawn: what the one before drew is there to see.
        connect(bar, &QProgressBar::valueChanged, this, [&] {
            take();
            cover();
        });
        window->Button1Click();
        take();

        // Set in turn: 0 (unchanged, so not set again), 1 to 100, then 0 again. afterStep[0] is
        // what setting 0 at the start drew: nothing.
        QCOMPARE(afterStep.size(), 102);
        QImage untouched(visible.size(), QImage::Format_RGB32);
        untouched.fill(marker);
        QCOMPARE(afterStep[0], untouched);
        for (int step = 1; step <= 101; ++step) {
            const QImage from = looks[step - 1].copy(inBar);
            const QImage to = looks[step == 101 ? 0 : step].copy(inBar);
            const QImage& left = afterStep[step];
            const QRegion expected = differingColumns(from, to);
            QVERIFY2(!expected.isEmpty(), qPrintable(QString::number(step)));
            QRegion painted;
            for (int x = 0; x < left.width(); ++x)
                for (int y = 0; y < left.height(); ++y) {
                    const QRgb pixel = left.pixel(x, y);
                    if (pixel == marker) {
                        // Left alone: the step must not have had to change it.
                        QVERIFY2(from.pixel(x, y) == to.pixel(x, y),
                                 qPrintable(QString("step %1 at %2,%3").arg(step).arg(x).arg(y)));
                        continue;
                    }
                    QVERIFY2(pixel == to.pixel(x, y),
                             qPrintable(QString("step %1 at %2,%3").arg(step).arg(x).arg(y)));
                    painted += QRect(x, 0, 1, left.height());
                }
            QCOMPARE(painted, expected);
        }
    }
};

QTEST_MAIN(TestSweepPaint)
#include "tst_sweep_paint.moc"
