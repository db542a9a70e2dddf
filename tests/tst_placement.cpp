// SPDX-License-Identifier: MIT
// Where the window opens on the screen the platform offers, and how it answers the window
// manager's requests to maximise it or to make it fill the screen.
#include "Unit1.h"

#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>

class TestPlacement : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TMirtal2> window;

    static QString describe(const QRect& r) {
        return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    void showAndWait() {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

private slots:
    void init() { window = std::make_unique<TMirtal2>(); }
    void cleanup() { window.reset(); }

    // On a screen with room the window opens at its designed place; otherwise it moves, along
    // each axis where it sticks out, just onto the screen's available area, frame included. A
    // window longer than the area keeps its title bar and menu on it.
    void opensOnTheScreen() {
        showAndWait();
        const QRect area = window->screen()->availableGeometry();
        const QRect client = window->geometry();
        const QRect frame = window->frameGeometry();
        const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                               frame.right() - client.right(), frame.bottom() - client.bottom());
        // The designed position is the frame's; a platform that learns the frame only once the
        // window shows puts the client area there instead.
        const QRect designed(TMirtal2::DesignedPosition, frame.size());
        const QString seen = "area " + describe(area) + ", frame " + describe(frame) +
                             ", designed " + describe(designed);
        qInfo("%s", qPrintable(seen));

        if (area.contains(designed.marginsAdded(margins))) {
            QVERIFY2(frame.topLeft() == TMirtal2::DesignedPosition ||
                         client.topLeft() == TMirtal2::DesignedPosition,
                     qPrintable(seen));
            return;
        }
        const auto axis = [&](int start, int end, int low, int high, int designedStart,
                              int designedEnd) {
            if (end - start > high - low)
                return start == low;
            if (designedStart < low)
                return start == low;
            if (designedEnd > high)
                return end == high;
            return start == designedStart;
        };
        QVERIFY2(axis(frame.left(), frame.right(), area.left(), area.right(), designed.left(),
                      designed.right()),
                 qPrintable(seen));
        QVERIFY2(axis(frame.top(), frame.bottom(), area.top(), area.bottom(), designed.top(),
                      designed.bottom()),
                 qPrintable(seen));
    }

    void sizeAndPlaceRequestsAreTurnedDown_data() {
        QTest::addColumn<int>("state");
        QTest::newRow("maximise") << int(Qt::WindowMaximized);
        QTest::newRow("full screen") << int(Qt::WindowFullScreen);
        QTest::newRow("maximise and full screen")
            << int(Qt::WindowMaximized | Qt::WindowFullScreen);
    }
    void sizeAndPlaceRequestsAreTurnedDown() {
        QFETCH(int, state);
        showAndWait();
        window->move(window->pos() + QPoint(7, 5));
        QTRY_COMPARE(window->windowHandle()->position(), window->geometry().topLeft());
        const QRect before = window->geometry();

        // Through the platform's window, as a window manager's change of state arrives.
        window->windowHandle()->setWindowStates(Qt::WindowStates(state));
        QCoreApplication::processEvents();

        QCOMPARE(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen),
                 Qt::WindowStates());
        QCOMPARE(window->windowHandle()->windowStates() &
                     (Qt::WindowMaximized | Qt::WindowFullScreen),
                 Qt::WindowStates());
        QCOMPARE(describe(window->geometry()), describe(before));
        QCOMPARE(describe(window->windowHandle()->geometry()), describe(before));
    }

    void minimisingStillWorks() {
        showAndWait();
        window->windowHandle()->setWindowStates(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        QVERIFY(window->windowState() & Qt::WindowMinimized);
    }
};

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
