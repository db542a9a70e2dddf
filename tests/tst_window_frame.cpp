// SPDX-License-Identifier: MIT
// The frame code where no window manager is needed: the frame read from the numbers of X11's
// _NET_FRAME_EXTENTS, where the window then goes on screens of several sizes, and the watch that
// waits for the window's frame, which takes none that encloses nothing.
#include "WindowFrame.h"

#include <QTest>
#include <QWidget>

#include <array>

using Extents = std::array<quint32, 4>;
Q_DECLARE_METATYPE(Extents)

namespace {

// The window's client area, menu bar included, at its designed place.
const QRect designedClient(145, 22, 601, 482);

QString describe(const QMargins& m) {
    return QString("left %1, top %2, right %3, bottom %4")
        .arg(m.left())
        .arg(m.top())
        .arg(m.right())
        .arg(m.bottom());
}

} // namespace

class TestWindowFrame : public QObject {
    Q_OBJECT

private slots:
    void marginsFromExtents_data() {
        QTest::addColumn<Extents>("extents");
        QTest::addColumn<QMargins>("margins");
        QTest::newRow("every side its own") << Extents{1, 2, 3, 4} << QMargins(1, 3, 2, 4);
        QTest::newRow("openbox's title bar") << Extents{1, 1, 22, 1} << QMargins(1, 22, 1, 1);
        QTest::newRow("a frame with only a title bar")
            << Extents{0, 0, 29, 0} << QMargins(0, 29, 0, 0);
        QTest::newRow("no frame") << Extents{0, 0, 0, 0} << QMargins();
    }
    void marginsFromExtents() {
        QFETCH(Extents, extents);
        QFETCH(QMargins, margins);
        QCOMPARE(describe(MarginsFromFrameExtents(extents)), describe(margins));
    }

    // Given the window manager's extents, the window goes where its title bar and frame are on
    // the screen, by the least move.
    void placementFromExtents_data() {
        QTest::addColumn<Extents>("extents");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("client");
        QTest::newRow("room enough, the title bar brought down")
            << Extents{4, 4, 24, 4} << QRect(0, 0, 1024, 768) << QPoint(145, 24);
        QTest::newRow("640x480, too low for the frame")
            << Extents{4, 4, 24, 4} << QRect(0, 0, 640, 480) << QPoint(35, 24);
        QTest::newRow("640x480, a thin frame")
            << Extents{1, 1, 20, 1} << QRect(0, 0, 640, 480) << QPoint(38, 20);
        QTest::newRow("a thick left edge")
            << Extents{30, 2, 24, 2} << QRect(0, 0, 640, 480) << QPoint(37, 24);
        QTest::newRow("a second screen to the right")
            << Extents{4, 4, 24, 4} << QRect(1024, 0, 800, 600) << QPoint(1028, 24);
    }
    void placementFromExtents() {
        QFETCH(Extents, extents);
        QFETCH(QRect, screen);
        QFETCH(QPoint, client);
        const QMargins frame = MarginsFromFrameExtents(extents);
        const QPoint placed = KeptInside(designedClient, frame, screen);
        QCOMPARE(placed, client);
        // The title bar, above the client area by the extents' top, is on the screen.
        QVERIFY(placed.y() - int(extents[2]) >= screen.top());
        QVERIFY(placed.x() - int(extents[0]) >= screen.left());
    }

    // A frameless window has a frame that encloses nothing: the watch keeps waiting for one.
    void watchWaitsForAFrame() {
        QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
        window.resize(200, 100);
        int arrived = 0;
        WhenFrameArrives(&window, [&] { ++arrived; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(FrameMargins(&window).isNull());
        window.move(window.pos() + QPoint(10, 10));
        window.activateWindow();
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QCOMPARE(arrived, 0);
    }

    // A window with a frame: the watch calls once, when the frame is first known.
    void watchTakesTheFirstFrame() {
        QWidget window;
        window.resize(200, 100);
        int arrived = 0;
        QMargins seen;
        WhenFrameArrives(&window, [&] {
            ++arrived;
            seen = FrameMargins(&window);
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.move(window.pos() + QPoint(10, 10));
        QTRY_COMPARE(arrived, 1);
        QVERIFY(!seen.isNull());
        window.move(window.pos() + QPoint(10, 10));
        QCoreApplication::processEvents();
        QCOMPARE(arrived, 1);
    }
};

QTEST_MAIN(TestWindowFrame)
#include "tst_window_frame.moc"
