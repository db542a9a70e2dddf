// SPDX-License-Identifier: MIT
// What the sweep paints: nothing but the progress bar, and of the bar only the columns that
// change from one position to the next, drawn straight into the window's backing store without a
// paint event; the result line is painted after the command.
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
