// SPDX-License-Identifier: MIT
// The controls under keyboard and mouse, in the window: arrows inside a radio group (with Alt or
// the logo key held, none), the
// Calculate button's focus cue, and paging on a slider's channel while the button is held.
#include "Button.h"
#include "Label.h"
#include "RadioGroup.h"
#include "TrackBar.h"
#include "Unit1.h"

#include <QApplication>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Each test function gets a new, active window from init, so that no answer, focus or slider
// position carries over from the one before.
class TestControls : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TMirtal2> window;

    // Widgets report keyboard focus only in the active window, so the focus checks below depend on
    // this wait. A failure here returns from this helper alone, but it is recorded, and Qt Test
    // then leaves out the test function.
    void showAndActivate() {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Pending events go first, so that a change of focus has taken effect before the picture is
    // taken. In RGB32 each pixel reads as opaque, as QColor::rgb() gives it, so the two can be
    // compared directly.
    QImage grabButton() {
        QCoreApplication::processEvents();
        return window->Button1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void init() {
        window = std::make_unique<TMirtal2>();
        // Lets Calculate finish without waiting, so that its result can be read right after the
        // key press.
        window->Pause = [](int) {};
        showAndActivate();
    }
    void cleanup() { window.reset(); }

    // Arrows inside a radio group.

    void arrowsMoveTheSelectionAndWrap_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        // RadioGroup2 has three items, RadioGroup4 four, RadioGroup5 two.
        QTest::newRow("down from the first") << "RadioGroup2" << 0 << int(Qt::Key_Down) << 1;
        // In a group of three, the step from 2 would lead to 3, which is past the end, and comes
        // round to 0.
        QTest::newRow("down from the last wraps") << "RadioGroup2" << 2 << int(Qt::Key_Down) << 0;
        QTest::newRow("up from the last") << "RadioGroup2" << 2 << int(Qt::Key_Up) << 1;
        QTest::newRow("up from the first wraps") << "RadioGroup2" << 0 << int(Qt::Key_Up) << 2;
        QTest::newRow("right from the middle") << "RadioGroup4" << 1 << int(Qt::Key_Right) << 2;
        QTest::newRow("right from the last wraps") << "RadioGroup4" << 3 << int(Qt::Key_Right) << 0;
        QTest::newRow("left from the middle") << "RadioGroup4" << 2 << int(Qt::Key_Left) << 1;
        // In a group of four, the step back from 0 comes round to the last index, 3.
        QTest::newRow("left from the first wraps") << "RadioGroup4" << 0 << int(Qt::Key_Left) << 3;
        // With two items either direction leads to the other one: from 1 down to 0, from 0 left to
        // 1.
        QTest::newRow("down in a pair wraps") << "RadioGroup5" << 1 << int(Qt::Key_Down) << 0;
        QTest::newRow("left in a pair wraps") << "RadioGroup5" << 0 << int(Qt::Key_Left) << 1;
    }
    void arrowsMoveTheSelectionAndWrap() {
        QFETCH(QString, group);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        auto* radios = window->findChild<RadioGroup*>(group);
        QVERIFY(radios);
        // Set before the spy exists, so that this change is not counted as the key's.
        radios->setItemIndex(start);
        radios->item(start)->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(radios->item(start)->hasFocus());
        QSignalSpy changes(radios, &RadioGroup::itemIndexChanged);

        QTest::keyClick(radios->item(start), Qt::Key(key));
        QCOMPARE(radios->itemIndex(), expected);
        QVERIFY(radios->item(expected)->hasFocus());
        // A single signal even when the selection wraps: it goes straight to the new item without
        // reporting those it passes over.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().first().toInt(), expected);
    }

    // An arrow with Alt or the logo key held is a shortcut of the desktop's or of the window
    // manager's, not a move in the group.
    void modifiedArrowsLeaveTheAnswer_data() {
        QTest::addColumn<int>("key");
        // Passed as a plain number and turned back into Qt's flags where the key is sent.
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
        QTest::newRow("Alt+Up") << int(Qt::Key_Up) << int(Qt::AltModifier);
        QTest::newRow("Alt+Right") << int(Qt::Key_Right) << int(Qt::AltModifier);
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
        // The keypad's arrows carry a flag of their own beside Alt, so a test for Alt alone as the
        // exact modifier would let this one through.
        QTest::newRow("Alt+keypad Down")
            << int(Qt::Key_Down) << int(Qt::AltModifier | Qt::KeypadModifier);
        QTest::newRow("logo+Down") << int(Qt::Key_Down) << int(Qt::MetaModifier);
        QTest::newRow("Alt+Shift+Down")
            << int(Qt::Key_Down) << int(Qt::AltModifier | Qt::ShiftModifier);
    }
    void modifiedArrowsLeaveTheAnswer() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // Tries every group of the window, in turn, from the answer it has at the start.
        for (RadioGroup* radios : window->findChildren<RadioGroup*>()) {
            const int before = radios->itemIndex();
            // The key goes to the widget with focus, so each group must have an item selected to
            // receive it.
            QRadioButton* selected = radios->selectedItem();
            selected->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(selected->hasFocus());
            QSignalSpy changes(radios, &RadioGroup::itemIndexChanged);
            // As the platform hands keys over, so that whatever takes a key first has it.
            qt_handleKeyEvent(window->windowHandle(), QEvent::KeyPress, key,
                              Qt::KeyboardModifiers(modifiers));
            // The release follows, so that no key is left held down for the next group.
            qt_handleKeyEvent(window->windowHandle(), QEvent::KeyRelease, key,
                              Qt::KeyboardModifiers(modifiers));
            // Whatever the key press has put in the queue must run before the checks that nothing
            // changed.
            QCoreApplication::processEvents();
            QCOMPARE(radios->itemIndex(), before);
            QCOMPARE(changes.count(), 0);
            // Focus must stay too, as an arrow can move the focus without changing the answer; the
            // message names the group where it went.
            QVERIFY2(selected->hasFocus(), qPrintable(radios->objectName()));
        }
    }

    void keypadArrowsMoveTooAndHomeDoesNot() {
        RadioGroup* radios = window->RadioGroup6; // four items, the second selected
        radios->item(1)->setFocus(Qt::OtherFocusReason);
        // From the second item, index 1, to index 2: the keypad flag alone must not count as a
        // modifier that blocks the move.
        QTest::keyClick(radios->item(1), Qt::Key_Down, Qt::KeypadModifier);
        QCOMPARE(radios->itemIndex(), 2);
        QTest::keyClick(radios->item(2), Qt::Key_Home);
        QCOMPARE(radios->itemIndex(), 2);
    }

    // The focus cue on the Calculate button.

    void focusCueShowsOnlyWhileTheButtonHasFocus() {
        // The cast gives access to focusCueRect, and is null if the button is of another class.
        auto* button = qobject_cast<Button*>(window->Button1);
        QVERIFY(button);
        // Needed for the comparison: had the button focus already, the picture meant to be without
        // the cue would show it.
        QVERIFY(!button->hasFocus());
        const QImage unfocused = grabButton();

        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        const QImage focused = grabButton();

        // The cue: every other pixel along a rectangle inside the frame, in the text's colour.
        const QRgb ink = button->palette().color(QPalette::ButtonText).rgb();
        const QRect cue = button->focusCueRect();
        // The points expected in ink, starting at the left and top edges in steps of two: a
        // rectangle with left 5 and right 15 gives x = 5, 7, 9, 11, 13, 15 on both horizontal
        // sides. A corner can be in the list twice, which does no harm, as the total counts it
        // twice as well.
        QList<QPoint> ring;
        for (int x = cue.left(); x <= cue.right(); x += 2)
            ring << QPoint(x, cue.top()) << QPoint(x, cue.bottom());
        for (int y = cue.top(); y <= cue.bottom(); y += 2)
            ring << QPoint(cue.left(), y) << QPoint(cue.right(), y);
        int inked = 0, inkedBefore = 0;
        for (const QPoint& p : ring) {
            inked += focused.pixel(p) == ink;
            inkedBefore += unfocused.pixel(p) == ink;
        }
        // Every point of the ring has the text's colour with focus, and none had it before, so the
        // ink comes from the cue and not from the frame or the caption.
        QCOMPARE(inked, int(ring.size()));
        QCOMPARE(inkedBefore, 0);
        // Nothing else changes.
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                if (focused.pixel(x, y) != unfocused.pixel(x, y))
                    QVERIFY2(ring.contains(QPoint(x, y)),
                             qPrintable(QString("%1,%2").arg(x).arg(y)));

        // Leaving the button takes the cue away.
        window->RadioGroup1->selectedItem()->setFocus(Qt::BacktabFocusReason);
        QTRY_VERIFY(!button->hasFocus());
        // The whole picture, not just the ring, must be as it was before the button had focus.
        QCOMPARE(grabButton(), unfocused);
    }

    void returnOnTheFocusedButtonStillCalculates() {
        window->Button1->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(window->Button1->hasFocus());
        QTest::keyClick(window->Button1, Qt::Key_Return);
        // Nothing was moved or switched, so this is the sentence for the starting answers in the
        // starting language. It can be read at once because the sweep does not wait.
        QCOMPARE(window->Label3->text(), QString("193 граммов при крепкости напитка 40°"));
    }

    // Holding the mouse button on a slider's channel.

    void holdingOnTheChannelPagesToThePointer_data() {
        QTest::addColumn<QString>("slider");
        // True puts the pointer on the side of the higher values, false on that of the lower ones.
        QTest::addColumn<bool>("towardsTheEnd");
        QTest::newRow("strength, right of the thumb") << "TrackBar1" << true;
        QTest::newRow("strength, left of the thumb") << "TrackBar1" << false;
        QTest::newRow("weight, right of the thumb") << "TrackBar3" << true;
        QTest::newRow("age, right of the thumb") << "TrackBar2" << true;
    }
    void holdingOnTheChannelPagesToThePointer() {
        QFETCH(QString, slider);
        QFETCH(bool, towardsTheEnd);
        auto* bar = window->findChild<TrackBar*>(slider);
        QVERIFY(bar);
        const int start = bar->value();
        // A point on the channel fifteen pages away from the thumb.
        const int target = start + (towardsTheEnd ? 30 : -30);
        // The target is 30 values from the thumb, which at fifteen pages makes a page of 2. For
        // the strength, starting at 40, that is 70 or 10, both inside its range of 4 to 96.
        const QPoint pointer(bar->xForValue(target), bar->height() / 2);
        QSignalSpy moves(bar, &QSlider::valueChanged);

        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, pointer);
        QCOMPARE(moves.count(), 1); // one page at once
        // The first page comes with the press itself and not after the repeat delay: from 40 to
        // 42, or to 38 towards the start.
        QCOMPARE(bar->value(), start + (towardsTheEnd ? 1 : -1) * bar->pageStep());
        // Then page after page until the thumb is under the pointer.
        QTRY_VERIFY2_WITH_TIMEOUT(bar->thumbRect().contains(pointer),
                                  qPrintable(QString::number(bar->value())), 20000);
        // More than two changes show that the thumb came page by page and did not jump to the
        // pointer.
        QVERIFY(moves.count() > 2);
        const int reached = bar->value();
        // There it stops, though the button is still down.
        const int movesAtTarget = int(moves.count());
        // Long enough for several more pages, had the repeating not stopped under the pointer.
        QTest::qWait(4 * TrackBar::pageRepeatInterval);
        QCOMPARE(bar->value(), reached);
        QCOMPARE(int(moves.count()), movesAtTarget);
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, pointer);
        QCOMPARE(bar->value(), reached);
    }

    void releasingStopsThePaging() {
        TrackBar* bar = window->TrackBar3; // 30 to 180, at 70
        // The far end, so that the thumb is still on its way when the button is released.
        const QPoint farRight(bar->xForValue(bar->maximum()), bar->height() / 2);
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, farRight);
        // The press gives one page, so three of them, from 70 to 76 with a page of 2, need the
        // repeating to have begun.
        QTRY_VERIFY(bar->value() >= 70 + 3 * bar->pageStep()); // repeating
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, farRight);
        const int released = bar->value();
        // At the maximum the slider would stand still anyway, and the wait below would show
        // nothing about the release.
        QVERIFY(released < bar->maximum());
        // Created after the release, so that it counts late moves only.
        QSignalSpy moves(bar, &QSlider::valueChanged);
        QTest::qWait(4 * TrackBar::pageRepeatInterval);
        QCOMPARE(moves.count(), 0);
    }

    void aQuickClickPagesOnce() {
        TrackBar* bar = window->TrackBar1; // 4 to 96, at 40
        // Far from the thumb, so that stopping after one page cannot come from having reached the
        // pointer.
        const QPoint farLeft(bar->xForValue(bar->minimum()), bar->height() / 2);
        QSignalSpy moves(bar, &QSlider::valueChanged);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, farLeft);
        QCOMPARE(bar->value(), 40 - bar->pageStep());
        // Waits past the delay before the first repeat and two intervals more, by which time a
        // timer still running after the release would have moved the thumb again.
        QTest::qWait(TrackBar::pageRepeatDelay + 2 * TrackBar::pageRepeatInterval);
        QCOMPARE(moves.count(), 1);
    }

    void draggingTheThumbStillWorks() {
        TrackBar* bar = window->TrackBar1;
        // Taking the thumb by its centre keeps the grip from adding an offset, so that the drag to
        // the place of 60 is expected to give exactly 60.
        const QPoint thumb = bar->thumbRect().center();
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, thumb);
        QTest::mouseMove(bar, QPoint(bar->xForValue(60), thumb.y()));
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier,
                            QPoint(bar->xForValue(60), thumb.y()));
        QCOMPARE(bar->value(), 60);
    }
};

// Makes the QApplication that the window, its focus and the timed paging all depend on.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
