// SPDX-License-Identifier: MIT
// What the window's tests share: its radio groups in the profile's order and paired with their
// texts, clicks delivered as the system delivers them, and a check of every switchable text.
#pragma once

#include "InterfaceTexts.h"
#include "Language.h"

#include <QPoint>
#include <QString>

class QImage;

#include <array>
#include <memory>
#include <utility>

class QWidget;
class RadioGroup;
class TMirtal2;

// The ten choices in the order of the profile's fields.
std::array<RadioGroup*, 10> ChoiceGroups(const TMirtal2& window);

// Each radio group with its entry in one language's texts. The pairing is written out here
// rather than taken from the window, so that the tests check the window's.
std::array<std::pair<RadioGroup*, const GroupTexts*>, 10>
GroupsWithTexts(const TMirtal2& window, const LanguageTexts& texts);

// A left click at a point of a widget, delivered to its shown top-level window, so that whatever
// lies there gets it and nothing behind a modal box does.
void ClickAt(QWidget* widget, QPoint point);

// Clicks a radio item where a user would: on its indicator, at the left.
void ClickItem(RadioGroup* group, int index);

// The focus stop named as the window's tab order names it: a radio group by the group's name,
// or nullptr.
QWidget* FocusStopNamed(const TMirtal2& window, const QString& name);

// The window's backing store as Qt's offscreen platform keeps it: the image the window's widgets
// are drawn into, whether by their paint events or straight, and that the screen shows; nullptr
// where the store is no image. At a scale above 1 Qt hands out another image after each paint.
QImage* BackingStoreImage(QWidget* window);

// The part of a widget that its window's backing store holds, as RGB32 pixels; a null image
// where the store is no image.
QImage InBackingStore(QWidget* widget);

// The first switchable text the window shows otherwise than the language's table has it (the
// groups, headings, unit, button and home page panel), or an empty string.
QString WrongText(const TMirtal2& window, Language language);

// A new window for each test function, whose sweep counts its pauses instead of sleeping. A test
// class derives from it besides QObject and calls setUp from init and tearDown from cleanup.
class CountingWindowFixture {
protected:
    void setUp();
    void tearDown() { window.reset(); }
    // How many whole sweeps ran.
    int runs() const { return pauses / 101; }
    // Shows the window and waits until it is active; the test fails where it is not.
    void showAndActivate();

    std::unique_ptr<TMirtal2> window;
    int pauses = 0;
};

// Shows a new window at the scale QT_SCALE_FACTOR sets for the run, which must be above 1, and
// checks that the window drew at it; the test has failed where the window is left empty.
void ShowScaledWindow(std::unique_ptr<TMirtal2>& window, qreal& factor);
