// SPDX-License-Identifier: MIT
// What the sweep paints: nothing but the progress bar, and of the bar only the columns that
// change from one position to the next; the result line is painted after the command.
#include "Label.h"
#include "ProgressBar.h"
#include "Unit1.h"

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>

#include <map>
#include <memory>
#include <numeric>

namespace {

// Records every paint event of every widget, with its region.
struct PaintLog : QObject {
    bool recording = false;
    std::map<QObject*, int> paints;
    QList<QRegion> barRegions;
    QObject* bar = nullptr;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (recording && event->type() == QEvent::Paint) {
            ++paints[watched];
            if (watched == bar)
                barRegions << static_cast<QPaintEvent*>(event)->region();
        }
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

QRegion fullHeight(const QRegion& region, int height) {
    QRegion bands;
    for (const QRect& r : region)
        bands += QRect(r.left(), 0, r.width(), height);
    return bands;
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
        log.barRegions.clear();
        log.bar = window->ProgressBar1;
        qApp->installEventFilter(&log);
    }
    void cleanup() {
        qApp->removeEventFilter(&log);
        window.reset();
    }

    void onlyTheBarIsPaintedDuringTheSweep() {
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
        for (const auto& [widget, count] : log.paints)
            if (widget != window->ProgressBar1)
                QVERIFY2(count == 0, qPrintable(widget->objectName()));
        QVERIFY(log.paints[window->ProgressBar1] >= 100);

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

    // Each step paints exactly the columns whose pixels change, as a bar drawn whole shows.
    void eachStepPaintsTheColumnsThatChange() {
        const QList<QImage> looks = barLooks(window->ProgressBar1->size());

        // The regions painted for each new position: a position's paint ends where the next
        // position is set.
        QList<QRegion> paintedForPosition;
        const auto cut = [&] {
            paintedForPosition << std::accumulate(log.barRegions.cbegin(), log.barRegions.cend(),
                                                  QRegion());
            log.barRegions.clear();
        };
        window->Pause = [&](int) { log.recording = true; };
        connect(window->ProgressBar1, &QProgressBar::valueChanged, this, cut);
        window->Button1Click();
        cut();
        log.recording = false;

        // Set in turn: 0 (no change), 1 to 100, then 0 again.
        QCOMPARE(paintedForPosition.size(), 102);
        QVERIFY(paintedForPosition[0].isEmpty());
        const int height = window->ProgressBar1->height();
        for (int step = 1; step <= 101; ++step) {
            const QImage& from = looks[step - 1];
            const QImage& to = looks[step == 101 ? 0 : step];
            const QRegion expected = differingColumns(from, to);
            QVERIFY2(!expected.isEmpty(), qPrintable(QString::number(step)));
            QCOMPARE(fullHeight(paintedForPosition[step], height), expected);
        }
    }
};

QTEST_MAIN(TestSweepPaint)
#include "tst_sweep_paint.moc"
