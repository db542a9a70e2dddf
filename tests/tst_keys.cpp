// SPDX-License-Identifier: MIT
// Enter, held keys and Space as the platform delivers them to the window, from every focus stop
// and under whichever platform theme the environment chose before the application started.
#include "KeyRepeat.h"
#include "Label.h"
#include "RadioGroup.h"
#include "TrackBar.h"
#include "Unit1.h"
#include "WindowTesting.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {

// A key pressed or released through the window, the way the platform hands keys over.
void send(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
          bool autoRepeat = false) {
    const QString text = key == Qt::Key_Space ? " " : (key == Qt::Key_A ? "a" : "\r");
    qt_handleKeyEvent(window, type, key, modifiers, text, autoRepeat);
    QCoreApplication::processEvents();
}

void press(QWindow* window, int key, Qt::KeyboardModifiers modifiers = {}) {
    send(window, QEvent::KeyPress, key, modifiers);
    send(window, QEvent::KeyRelease, key, modifiers);
}

// How a held key's repeats reach the window.
enum class Repeats {
    // Each a release and a press, both flagged as repeats, as Qt makes them on Wayland and on
    // X11 when it finds the pair in its queue.
    Flagged,
    // Each a press alone, not flagged, as an X server sends them with XKB's detectable
    // auto-repeat, which the window asks for.
    PressesAlone,
};

// A key held down: one press, the repeats the platform makes of it, one release.
void hold(QWindow* window, int key, int repeats, Repeats how = Repeats::Flagged) {
    send(window, QEvent::KeyPress, key, {});
    for (int i = 0; i < repeats; ++i) {
        if (how == Repeats::Flagged)
            send(window, QEvent::KeyRelease, key, {}, true);
        send(window, QEvent::KeyPress, key, {}, how == Repeats::Flagged);
    }
    send(window, QEvent::KeyRelease, key, {});
}

// What the focused control holds: a selection or a position, which Enter must leave alone.
QString stateOf(const TMirtal2& w) {
    QStringList out;
    for (const RadioGroup* group : w.findChildren<RadioGroup*>())
        out << QString::number(group->itemIndex());
    for (const TrackBar* bar : w.findChildren<TrackBar*>())
        out << QString::number(bar->value());
    return out.join(',');
}

} // namespace

class TestKeys : public QObject, private CountingWindowFixture {
    Q_OBJECT

private:
    void focusStop(const QString& name) {
        if (name == "the window itself") {
            QApplication::focusWidget()->clearFocus();
            QCOMPARE(QApplication::focusWidget(), nullptr);
            return;
        }
        QWidget* stop = FocusStopNamed(*window, name);
        QVERIFY2(stop, qPrintable("no focus stop " + name));
        stop->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), stop);
    }

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // The environment's theme is really in effect: under GNOME's, a focused button presses
    // itself on Return. Checked when the test is registered with what to expect.
    void themeIsInEffect() {
        const QByteArray expected = qgetenv("MIRTAL2_RETURN_PRESSES_BUTTONS");
        if (expected.isEmpty())
            QSKIP("no theme expectation given");
        QWidget other;
        auto* radio = new QRadioButton("other", &other);
        (new QVBoxLayout(&other))->addWidget(radio);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        radio->setFocus();
        QSignalSpy pressed(radio, &QAbstractButton::pressed);
        press(other.windowHandle(), Qt::Key_Return);
        QCOMPARE(pressed.count() > 0, expected == "1");
    }

    void enterRunsOncePerPress_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const QStringList stops{"RadioGroup1", "RadioGroup2",  "RadioGroup3",      "RadioGroup4",
                                "RadioGroup5", "RadioGroup6",  "RadioGroup7",      "RadioGroup8",
                                "Button1",     "RadioGroup9",  "TrackBar1",        "TrackBar2",
                                "TrackBar3",   "RadioGroup10", "the window itself"};
        for (const QString& stop : stops) {
            QTest::addRow("Return on %s", qPrintable(stop)) << stop << int(Qt::Key_Return) << 0;
            QTest::addRow("keypad Enter on %s", qPrintable(stop))
                << stop << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        }
    }
    void enterRunsOncePerPress() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        showAndActivate();
        focusStop(focus);
        QWidget* focused = QApplication::focusWidget();
        const QString before = stateOf(*window);

        press(window->windowHandle(), key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(pauses, 101);
        QCOMPARE(window->Label3->text(), QString("193 граммов при крепкости напитка 40°"));
        press(window->windowHandle(), key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(pauses, 2 * 101);
        QCOMPARE(stateOf(*window), before);
        QCOMPARE(QApplication::focusWidget(), focused);
    }

    // A radio group's items made anew after the window was built take Enter like the first ones.
    // Elsewhere the group passes Enter on to the window anyway; under a theme whose focused
    // buttons press themselves on Return (the x11 GNOME runs) a new item would keep it.
    void enterOnItemsMadeLater_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("focused");
        QTest::newRow("the same two items again") << "RadioGroup3" << QStringList{"да", "нет"} << 1;
        QTest::newRow("four items where there were three")
            << "RadioGroup1" << QStringList{"a", "b", "c", "d"} << 3;
        QTest::newRow("two items where there were four")
            << "RadioGroup4" << QStringList{"a", "b"} << 0;
    }
    void enterOnItemsMadeLater() {
        QFETCH(QString, group);
        QFETCH(QStringList, items);
        QFETCH(int, focused);
        auto* radioGroup = window->findChild<RadioGroup*>(group);
        QVERIFY(radioGroup);
        const QPointer<QRadioButton> first = radioGroup->item(0);
        radioGroup->setItems(items);
        QVERIFY(first.isNull()); // the items are new ones
        radioGroup->setItemIndex(focused);
        showAndActivate();
        QRadioButton* item = radioGroup->item(focused);
        item->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), item);

        press(window->windowHandle(), Qt::Key_Return);
        QCOMPARE(pauses, 101);
        QCOMPARE(radioGroup->itemIndex(), focused);
        QCOMPARE(QApplication::focusWidget(), item);
    }

    void heldEnterRunsOnce_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<Repeats>("how");
        const std::pair<const char*, QString> stops[]{{"a radio item", "RadioGroup1"},
                                                      {"the button", "Button1"},
                                                      {"a slider", "TrackBar2"},
                                                      {"the window itself", "the window itself"}};
        for (const auto& [where, stop] : stops) {
            QTest::addRow("Return held on %s, flagged repeats", where)
                << stop << int(Qt::Key_Return) << Repeats::Flagged;
            QTest::addRow("Return held on %s, repeats as presses alone", where)
                << stop << int(Qt::Key_Return) << Repeats::PressesAlone;
        }
        QTest::newRow("keypad Enter held, repeats as presses alone")
            << "RadioGroup4" << int(Qt::Key_Enter) << Repeats::PressesAlone;
    }
    void heldEnterRunsOnce() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(Repeats, how);
        showAndActivate();
        focusStop(focus);
        QWindow* handle = window->windowHandle();
        hold(handle, key, 25, how);
        QCOMPARE(pauses, 101);
        press(handle, key);
        QCOMPARE(pauses, 2 * 101);
        hold(handle, key, 3, how);
        QCOMPARE(pauses, 3 * 101);
    }

    // Return and keypad Enter are two keys: the second pressed while the first is held is a
    // press of its own.
    void enterPressedWhileReturnIsHeldRuns() {
        showAndActivate();
        QWindow* handle = window->windowHandle();
        send(handle, QEvent::KeyPress, Qt::Key_Return, {});
        send(handle, QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(pauses, 2 * 101);
        send(handle, QEvent::KeyRelease, Qt::Key_Enter, Qt::KeypadModifier);
        send(handle, QEvent::KeyRelease, Qt::Key_Return, {});
    }

    // A key released while another window has the keyboard is released all the same: the next
    // press back in the window runs the command. The release reaches the program where the
    // other window is its own, and never where it is another program's.
    void pressAfterAReleaseElsewhereRuns_data() {
        QTest::addColumn<bool>("releaseReachesTheProgram");
        QTest::newRow("released in another window of the program") << true;
        QTest::newRow("released in another program's window") << false;
    }
    void pressAfterAReleaseElsewhereRuns() {
        QFETCH(bool, releaseReachesTheProgram);
        showAndActivate();
        send(window->windowHandle(), QEvent::KeyPress, Qt::Key_Return, {});
        QCOMPARE(pauses, 101);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        if (releaseReachesTheProgram)
            send(other.windowHandle(), QEvent::KeyRelease, Qt::Key_Return, {});
        other.hide();
        showAndActivate();
        press(window->windowHandle(), Qt::Key_Return);
        QCOMPARE(pauses, 2 * 101);
    }

    // On X11 the window has the server send a held key's repeats as presses alone, so that no
    // repeat can come as a release and a new press, however busy the machine.
    void xServerSendsRepeatsAsPressesAlone() {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("not on X11");
        QVERIFY(KeyRepeat::detectableAutoRepeat());
    }

    // Keys given while the sweep holds the thread wait in the queue; afterwards each press runs
    // the command once more and the repeats of a held key run nothing.
    void pressesDuringTheSweepRunAfterIt() {
        showAndActivate();
        focusStop("RadioGroup4");
        QWidget* focused = QApplication::focusWidget();
        const auto post = [focused](QEvent::Type type, bool autoRepeat) {
            QCoreApplication::postEvent(focused,
                                        new QKeyEvent(type, Qt::Key_Return, {}, "\r", autoRepeat));
        };
        int runsInside = -1;
        window->Pause = [&](int) {
            ++pauses;
            if (pauses == 50) {
                post(QEvent::KeyPress, false);
                for (int i = 0; i < 10; ++i) {
                    post(QEvent::KeyRelease, true);
                    post(QEvent::KeyPress, true);
                }
                post(QEvent::KeyRelease, false);
                post(QEvent::KeyPress, false);
                post(QEvent::KeyRelease, false);
            }
            if (pauses == 101)
                runsInside = runs();
        };
        QTest::mouseClick(window->Button1, Qt::LeftButton);
        QCOMPARE(runsInside, 1);
        QCOMPARE(pauses, 101);
        QCoreApplication::processEvents();
        QCOMPARE(pauses, 3 * 101);
    }

    void spaceActsOnTheFocusedControl() {
        showAndActivate();
        QWindow* handle = window->windowHandle();

        focusStop("Button1");
        press(handle, Qt::Key_Space);
        QCOMPARE(pauses, 101);

        // Space on an item that is not selected selects it and runs nothing.
        QRadioButton* other = window->RadioGroup3->item(1);
        other->setFocus(Qt::TabFocusReason);
        press(handle, Qt::Key_Space);
        QCOMPARE(window->RadioGroup3->itemIndex(), 1);
        QCOMPARE(pauses, 101);

        focusStop("TrackBar1");
        press(handle, Qt::Key_Space);
        QCOMPARE(window->TrackBar1->value(), 40);
        QCOMPARE(pauses, 101);
    }

    void heldSpaceOnTheButtonClicksOnce() {
        showAndActivate();
        focusStop("Button1");
        hold(window->windowHandle(), Qt::Key_Space, 10);
        QCOMPARE(pauses, 101);
    }

    void otherKeysOnTheWindowRunNothing() {
        showAndActivate();
        focusStop("the window itself");
        press(window->windowHandle(), Qt::Key_A);
        press(window->windowHandle(), Qt::Key_Space);
        QCOMPARE(pauses, 0);
    }
};

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
