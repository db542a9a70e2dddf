// SPDX-License-Identifier: MIT
// A long random session with the whole window: clicks on items, the button, sliders and menus,
// keys at the sliders and wherever the focus is, language switches and the three About boxes,
// in any order, with the window's invariants checked after every action.
// Every run uses the same seed unless MIRTAL2_SOAK_SEED names another, or "random" for a fresh
// one (the seed is printed first, to repeat it); MIRTAL2_SOAK_ACTIONS sets the run's length,
// 20,000 actions unless given.
#include "Estimate.h"
#include "InterfaceTexts.h"
#include "Label.h"
#include "MessageBox.h"
#include "RadioGroup.h"
#include "Start.h"
#include "StatusBar.h"
#include "TrackBar.h"
#include "Unit1.h"
#include "WindowTesting.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>

namespace {

constexpr qulonglong defaultSeed = 20261222;

enum class Action {
    ClickItem,
    ClickButton,
    ClickSlider,
    KeyAtSlider,
    KeyAtFocus,
    Tab,
    Enter,
    SwitchLanguage,
    AboutBox,
    DismissMenu,
};

// The name is also the key in `tally` and `spent`, so two rows with the same name would be counted
// as one.
struct Weighted {
    Action action;
    const char* name;
    int weight;
};
// The weights add up to 100, so each reads as a percentage. The draw in soak() sums them itself,
// so they may change freely, but an Action without a row here is never drawn.
constexpr Weighted actions[] = {
    {Action::ClickItem, "click an item", 24},
    {Action::ClickButton, "click Calculate", 4},
    {Action::ClickSlider, "click a slider", 6},
    {Action::KeyAtSlider, "key at a slider", 20},
    {Action::KeyAtFocus, "key at focus", 16},
    {Action::Tab, "Tab", 10},
    {Action::Enter, "Enter", 6},
    {Action::SwitchLanguage, "switch language", 6},
    {Action::AboutBox, "About box", 5},
    {Action::DismissMenu, "dismiss a menu", 3},
};

// Space is left out because on the focused button it starts Calculate. KeyAtFocus adds it
// separately and counts the run it causes.
constexpr std::array<Qt::Key, 8> movementKeys{Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,
                                              Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                              Qt::Key_Home, Qt::Key_End};

// The offscreen platform says, at every menu and message box, that it cannot grab the keyboard
// or raise a window; over a long run that would drown everything else the run prints.
QtMessageHandler previousHandler = nullptr;
// Other messages go on to previousHandler, which is called without a null check, so initTestCase
// stores it when it installs this function.
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith("This plugin does not support"))
        return;
    previousHandler(type, context, message);
}

QString keyName(Qt::Key key) {
    return QKeySequence(key).toString();
}

} // namespace

// Keeps a small model of what the window should show and compares the two after each action. act()
// drives the window and updates the model, the Pause hook set in soak() observes the sweeps, and
// broken() does the comparing.
class TestSoak : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TMirtal2> window;
    // The one source for the choices of the session. Adding, removing or reordering a pick changes
    // what follows it, so an old seed then no longer repeats its old session.
    std::mt19937_64 random;

    // What the user has done, as the driver saw it.
    Language language = Language::Russian;
    // Taken by the Pause hook, not after the action, and kept while sliders and items move on,
    // since the result line must go on describing the profile it was calculated from.
    std::optional<DrinkingProfile> calculated; // the profile at the last Calculate
    bool resultShown = false;                  // a Calculate since the last switch
    // Counts calls of the window's Pause over the whole run and is not reset; sweeps() and the
    // remainder check in broken() both derive from it.
    long long pauses = 0;
    // The Pause hook runs deep inside the window's command and cannot end the test from there, so
    // it leaves its complaint here for the loop in soak() to pick up.
    QString sweepFault;
    std::deque<QString> recent;
    // Counts only actions that passed their checks. In a run of 1000 actions or more, its size
    // must equal the number of rows in `actions`.
    std::map<QString, long long> tally;
    std::map<QString, qint64> spent; // nanoseconds per kind of action

    // Gives 0 to bound - 1, so bound must be at least 1. The standard does not fix the algorithm
    // of uniform_int_distribution, so a seed is sure to repeat its session only with the same
    // standard library.
    int pick(int bound) { return int(std::uniform_int_distribution<int>(0, bound - 1)(random)); }
    bool chance(int percent) { return pick(100) < percent; }
    // One sweep pauses 101 times. The division counts only finished sweeps: 250 pauses make 2, and
    // the 48 left over are reported by broken() as a sweep that stopped.
    long long sweeps() const { return pauses / 101; }

    std::array<TrackBar*, 3> sliders() const {
        return {window->TrackBar1, window->TrackBar2, window->TrackBar3};
    }

    // The values are matched to the fields of DrinkingProfile by position: strength, age and
    // weight from the sliders, then the ten groups in the order of ChoiceGroups. A change in
    // either order would give an estimate for another profile.
    DrinkingProfile profileOnScreen() const {
        const auto g = ChoiceGroups(*window);
        return {window->TrackBar1->value(), window->TrackBar2->value(), window->TrackBar3->value(),
                g[0]->itemIndex(),          g[1]->itemIndex(),          g[2]->itemIndex(),
                g[3]->itemIndex(),          g[4]->itemIndex(),          g[5]->itemIndex(),
                g[6]->itemIndex(),          g[7]->itemIndex(),          g[8]->itemIndex(),
                g[9]->itemIndex()};
    }

    // Called before the action is carried out, so when something fails, the last line of the trail
    // is the action that caused it. Twelve steps are kept.
    void note(const QString& what) {
        recent.push_back(what);
        if (recent.size() > 12)
            recent.pop_front();
    }

    // Menus are clicked where a user would: on the title, and on an entry in its middle.
    bool openMenu(QMenu* menu) {
        ClickAt(window->MainMenu1, window->MainMenu1->actionGeometry(menu->menuAction()).center());
        return menu->isVisible();
    }
    void clickEntry(QMenu* menu, QAction* entry) {
        ClickAt(menu, menu->actionGeometry(entry).center());
    }

    // One random action; returns how many Calculate runs it should start, or -1 on a fault
    // (described in `why`).
    int act(Action action, QString& why) {
        switch (action) {
        // The item already selected may be drawn as well; clicking it must leave it selected.
        case Action::ClickItem: {
            const auto groups = ChoiceGroups(*window);
            RadioGroup* group = groups[std::size_t(pick(int(groups.size())))];
            const int index = pick(group->count());
            note(QString("click %1 item %2").arg(group->objectName()).arg(index));
            ClickItem(group, index);
            if (group->itemIndex() != index) {
                why = "the clicked item is not selected";
                return -1;
            }
            return 0;
        }
        case Action::ClickButton:
            note("click Button1");
            ClickAt(window->Button1, window->Button1->rect().center());
            // Calculate has to run to its end inside the click, since soak() counts the sweeps as
            // soon as act() returns.
            return 1;
        case Action::ClickSlider: {
            TrackBar* bar = sliders()[std::size_t(pick(3))];
            // The click may land anywhere along the width, from 0 to width - 1. No particular
            // value is expected here; broken() only requires the labels to agree with the value
            // the slider took.
            const QPoint at(pick(bar->width()), bar->height() / 2);
            note(QString("click %1 at %2").arg(bar->objectName()).arg(at.x()));
            ClickAt(bar, at);
            return 0;
        }
        case Action::KeyAtSlider: {
            TrackBar* bar = sliders()[std::size_t(pick(3))];
            const Qt::Key key = movementKeys[std::size_t(pick(int(movementKeys.size())))];
            note(QString("%1 at %2").arg(keyName(key), bar->objectName()));
            // Sent straight to the slider, whether or not it has the focus. KeyAtFocus goes
            // through the window instead, and so tests the focus handling too.
            QTest::keyClick(bar, key);
            return 0;
        }
        case Action::KeyAtFocus: {
            const bool space = chance(15);
            const Qt::Key key =
                space ? Qt::Key_Space : movementKeys[std::size_t(pick(int(movementKeys.size())))];
            // Read before the key is sent, because the key itself may move the focus, and the
            // expected count depends on who had it when Space was pressed.
            QWidget* focused = window->focusWidget();
            note(QString("%1 at focus (%2)")
                     .arg(keyName(key), focused ? focused->objectName() : QString("none")));
            QTest::keyClick(window->windowHandle(), key);
            return space && focused == window->Button1 ? 1 : 0;
        }
        case Action::Tab: {
            const bool back = chance(30);
            note(back ? "Shift+Tab" : "Tab");
            QTest::keyClick(window->windowHandle(), Qt::Key_Tab,
                            back ? Qt::ShiftModifier : Qt::NoModifier);
            return 0;
        }
        case Action::Enter: {
            const bool keypad = chance(50);
            note(keypad ? "keypad Enter" : "Return");
            QTest::keyClick(window->windowHandle(), keypad ? Qt::Key_Enter : Qt::Key_Return,
                            keypad ? Qt::KeypadModifier : Qt::NoModifier);
            // One run is expected wherever the focus is, unlike Space, which counts only on the
            // button.
            return 1;
        }
        case Action::SwitchLanguage: {
            const bool russian = chance(50);
            note(russian ? "menu Language > Russian" : "menu Language > English");
            if (!openMenu(window->fff)) {
                why = "the Language menu did not open";
                return -1;
            }
            clickEntry(window->fff, russian ? window->Russian1 : window->English1);
            language = russian ? Language::Russian : Language::English;
            // Cleared even when the language chosen is the current one. resultLineBroken() then
            // accepts only the blank line, so choosing the same language again must blank the
            // result as well.
            resultShown = false;
            return 0;
        }
        case Action::AboutBox:
            return openAboutBox(why);
        case Action::DismissMenu: {
            QMenu* menu = chance(50) ? window->N1 : window->fff;
            const bool byEscape = chance(50);
            note(QString("open %1, leave it by %2")
                     .arg(menu->objectName(), byEscape ? "Escape twice" : "its title"));
            if (!openMenu(menu)) {
                why = "the menu did not open";
                return -1;
            }
            if (byEscape) {
                // The first Escape closes the menu, the second leaves the menu bar.
                QTest::keyClick(menu, Qt::Key_Escape);
                QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
            } else {
                // A second click on the title of an open menu closes it; broken() then checks that
                // no popup is left.
                ClickAt(window->MainMenu1,
                        window->MainMenu1->actionGeometry(menu->menuAction()).center());
            }
            return 0;
        }
        }
        return 0;
    }

    // Opens one of the three About boxes from the menu, sometimes tries the window behind it,
    // and closes it by Return, keypad Enter, Escape or its button.
    int openAboutBox(QString& why) {
        const FixedTexts& t = OneFormTexts();
        const std::array<std::pair<QAction*, std::string_view>, 3> entries{{
            {window->texct1, t.versionMessage},
            {window->N2, t.thanksMessage},
            {window->N3, t.warningMessage},
        }};
        const auto& [entry, message] = entries[std::size_t(pick(3))];
        const int close = pick(4);
        const bool poke = chance(30);
        const char* closeNames[] = {"Return", "keypad Enter", "Escape", "OK"};
        note(QString("menu About > %1, %2close by %3")
                 .arg(entry->objectName(), poke ? "poke the window, " : "", closeNames[close]));

        bool seen = false;
        QString text, fault;
        long long pausesInside = 0;
        // The box runs its own event loop inside clickEntry(), which does not return until the box
        // is closed. The box must therefore be handled from within that loop, by a timer that
        // fires whenever the loop has nothing else to do.
        QTimer poll;
        poll.setInterval(0);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<MessageBox*>(QApplication::activeModalWidget());
            // The box may not exist or not be shown yet; the timer simply tries again on its next
            // turn.
            if (!box || !box->isVisible())
                return;
            // Stopped before anything is sent, because the clicks and keys below process events
            // and could otherwise enter this handler a second time.
            poll.stop();
            seen = true;
            text = box->textLabel()->text();
            if (poke) {
                // The box is modal: neither a click nor Enter reaches the window behind it.
                const long long before = pauses;
                ClickAt(window->Button1, window->Button1->rect().center());
                QTest::keyClick(window->windowHandle(), Qt::Key_Return);
                pausesInside = pauses - before;
            }
            switch (close) {
            case 0:
                QTest::keyClick(box->windowHandle(), Qt::Key_Return);
                break;
            case 1:
                QTest::keyClick(box->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
                break;
            case 2:
                QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
                break;
            default:
                ClickAt(box->okButton(), box->okButton()->rect().center());
                break;
            }
            // A key click on a window processes events after the press and again after the
            // release. On Windows, when the press has closed the box, the first of these takes
            // the box's request to end its loop and the second the message meant to wake that
            // loop, which then waits for the next message; on the offscreen platform none comes.
            // Real input would wake it; so does this.
            QCoreApplication::eventDispatcher()->wakeUp();
            // Closing the box by force ends its loop, so the run can report the fault instead of
            // hanging in clickEntry().
            if (box->isVisible()) {
                fault = QString("the box stayed open after %1").arg(closeNames[close]);
                box->reject();
            }
        });
        // Has to be running before the entry is clicked, since nothing after that click is
        // executed while the box is open.
        poll.start();
        if (!openMenu(window->N1)) {
            why = "the About menu did not open";
            return -1;
        }
        clickEntry(window->N1, entry);
        // Still active if no box appeared; `seen` then tells that case apart.
        poll.stop();

        if (!seen)
            why = "no message box opened";
        else if (!fault.isEmpty())
            why = fault;
        else if (text != QString::fromUtf8(message))
            why = "the box showed " + text;
        else if (pausesInside != 0)
            why = "the window behind the box ran Calculate";
        return why.isEmpty() ? 0 : -1;
    }

    // The invariants; returns the first that fails, or an empty string.
    QString broken() const {
        // Checked first, because the texts below are compared in the model's language, and a
        // missed switch would otherwise show up as a wrong word somewhere else.
        if (window->currentLanguage() != language)
            return "the window is in the other language";
        if (window->Label8->text() != QString::number(window->TrackBar1->value()) + u'°')
            return "Label8 " + window->Label8->text() + " does not show the strength";
        if (window->Label10->text() != QString::number(window->TrackBar2->value()))
            return "Label10 " + window->Label10->text() + " does not show the age";
        if (window->Label12->text() != QString::number(window->TrackBar3->value()))
            return "Label12 " + window->Label12->text() + " does not show the weight";
        // The Russian word depends on the age and is asked of AgeWord() for the slider's value; in
        // English the label stays "year" at any age.
        const QString ageWord = language == Language::Russian
                                    ? QString::fromUtf8(AgeWord(window->TrackBar2->value()))
                                    : QString("year");
        if (window->Label11->text() != ageWord)
            return "Label11 reads " + window->Label11->text() + ", not " + ageWord;

        if (QString why = WrongText(*window, language); !why.isEmpty())
            return why;
        for (RadioGroup* group : ChoiceGroups(*window)) {
            int selected = 0;
            for (int i = 0; i < group->count(); ++i)
                selected += group->item(i)->isChecked() ? 1 : 0;
            // Counts the checked buttons and also asks the group for its selected item, so a group
            // whose record disagrees with its buttons is caught even when exactly one is checked.
            if (selected != 1 || !group->selectedItem() || !group->selectedItem()->isChecked())
                return QString("%1 has %2 items selected").arg(group->objectName()).arg(selected);
        }

        if (QString why = resultLineBroken(); !why.isEmpty())
            return why;
        // These labels change their text while the program runs, so a new text without a new size
        // would be cut off or leave spare room.
        for (Label* label :
             {window->Label3, window->Label8, window->Label10, window->Label11, window->Label12})
            if (label->size() != label->sizeHint())
                return label->objectName() + " is not the size of its text";
        if (window->ProgressBar1->value() != 0)
            return QString("the bar is at %1").arg(window->ProgressBar1->value());
        // Between actions the remainder must be 0; 101 * 5 + 40 pauses, for example, would mean
        // that a sixth sweep broke off after 40.
        if (pauses % 101 != 0)
            return QString("a sweep stopped after %1 pauses").arg(pauses % 101);
        // The search among the window's children also finds a box that is hidden but was not
        // destroyed, which would otherwise pile up over a long run.
        if (QApplication::activeModalWidget() || !window->findChildren<MessageBox*>().isEmpty())
            return "a message box is still open";
        if (QApplication::activePopupWidget())
            return "a menu is still open";
        if (QApplication::activeWindow() != window.get())
            return "the window is not the active one";
        return {};
    }

    // Judges the line against the model: blank is right only while resultShown is false, and a
    // sentence only while it is true. The numbers in a sentence must then belong to the profile in
    // `calculated`, not to the one now on screen.
    QString resultLineBroken() const {
        const QString line = window->Label3->text();
        const QString notYet = QString::fromUtf8(InterfaceTexts(language).notKnownYet);
        if (line == notYet) {
            if (resultShown)
                return "the result line went blank without a language switch";
            return {};
        }
        // Both patterns take plain digits from the start of the line to its end, so a grouped
        // number such as "19 336" does not match.
        static const QRegularExpression russian("^(\\d+) граммов при крепкости напитка (\\d+)°$");
        static const QRegularExpression english("^(\\d+) g of a beverage (\\d+)° strong$");
        const QRegularExpressionMatch match =
            (language == Language::Russian ? russian : english).match(line);
        if (!match.hasMatch())
            return "the result line reads " + line;
        if (!resultShown || !calculated)
            return "a result is shown before any Calculate: " + line;
        const int grams = match.captured(1).toInt();
        if (grams < 24 || grams > 19336)
            return "the result is out of range: " + line;
        // The conversion to int drops the fraction, so an estimate of 193.7 has to be shown as
        // 193, not 194.
        if (grams != int(EstimateGrams(*calculated)))
            return QString("%1 is not the estimate %2 of the profile at Calculate")
                .arg(line)
                .arg(EstimateGrams(*calculated));
        if (match.captured(2).toInt() != calculated->strength)
            return line + " names another strength than at Calculate";
        return {};
    }

private slots:
    void initTestCase() {
        previousHandler = qInstallMessageHandler(quietPlatform);
        QGuiApplication::setApplicationDisplayName(
            ApplicationTitle(QCoreApplication::applicationFilePath()));
    }

    void soak() {
        const QString asked = qEnvironmentVariable("MIRTAL2_SOAK_SEED");
        // toULongLong sets `given` only when the whole text is a number that fits. An empty
        // variable leaves it false too, hence the separate test for empty below.
        bool given = false;
        const qulonglong seed = asked.toULongLong(&given);
        if (!asked.isEmpty() && !given && asked != "random")
            QFAIL("MIRTAL2_SOAK_SEED is neither a number nor \"random\"");
        // For "random", two draws are joined into 64 bits, the first as the upper half: 1 and 5
        // give 4294967301.
        const qulonglong used =
            given             ? seed
            : asked.isEmpty() ? defaultSeed
                              : std::random_device{}() * 4294967296ULL + std::random_device{}();
        bool sized = false;
        const int length = qEnvironmentVariableIntValue("MIRTAL2_SOAK_ACTIONS", &sized);
        // A length that is missing, unreadable, zero or negative falls back to 20000.
        const int count = sized && length > 0 ? length : 20000;
        qInfo("seed %llu, %d actions (repeat with MIRTAL2_SOAK_SEED=%llu)", used, count, used);
        random.seed(used);

        window = std::make_unique<TMirtal2>();
        // Takes the place of the real wait, so a sweep costs no waiting time, and it gives the
        // test a look inside the running command.
        window->Pause = [this](int milliseconds) {
            // True only at the first pause of a sweep, as the count goes up afterwards: the third
            // sweep starts at 202. The profile is thus read while Calculate is running, before a
            // later action can change it.
            if (pauses % 101 == 0)
                calculated = profileOnScreen();
            ++pauses;
            if (milliseconds != 3)
                sweepFault = QString("a pause of %1 ms").arg(milliseconds);
            // Uses the model's language, so an old result, or a placeholder in the other language,
            // counts as a fault.
            if (window->Label3->text() != QString::fromUtf8(InterfaceTexts(language).notKnownYet))
                sweepFault = "the result line was not cleared during the sweep";
        };
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The untouched window must already satisfy the invariants: Russian, with no result and
        // the bar at 0. A fault here is not blamed on the first action.
        QCOMPARE(broken(), QString());

        int totalWeight = 0;
        for (const Weighted& w : actions)
            totalWeight += w.weight;
        QElapsedTimer timer;
        timer.start();
        for (int n = 1; n <= count; ++n) {
            // Walks down the table, taking off each weight passed. A roll of 30 becomes 6 after
            // the 24 of the first row and 2 after the 4 of the second, and stops at "click a
            // slider", whose 6 is larger. The roll is below the total, so the walk ends within the
            // table.
            int roll = pick(totalWeight);
            const Weighted* chosen = actions;
            while (roll >= chosen->weight)
                roll -= (chosen++)->weight;

            const long long before = sweeps();
            QString why;
            const qint64 start = timer.nsecsElapsed();
            const int expected = act(chosen->action, why);
            // What a window manager does once a menu or a box has closed: the main window is
            // active again. The offscreen platform leaves that to the program.
            if (!QApplication::activeWindow() && !QApplication::activeModalWidget() &&
                !QApplication::activePopupWidget()) {
                window->activateWindow();
                if (!QTest::qWaitForWindowActive(window.get()))
                    why = "the window cannot be activated again";
            }
            spent[chosen->name] += timer.nsecsElapsed() - start;
            // Has to come before broken(), which would take the new sentence for a result without
            // a Calculate if the model still said none was shown.
            if (expected > 0 && sweeps() == before + expected)
                resultShown = true;
            // A count of -1 is skipped, since act() has already described that fault. From here on
            // each check runs only while `why` is empty, so the first fault found is the one
            // reported.
            if (why.isEmpty() && expected >= 0 && sweeps() - before != expected)
                why =
                    QString("%1 Calculate runs instead of %2").arg(sweeps() - before).arg(expected);
            if (why.isEmpty())
                why = sweepFault;
            if (why.isEmpty())
                why = broken();
            if (!why.isEmpty()) {
                QString trail;
                for (const QString& step : recent)
                    trail += "\n    " + step;
                QFAIL(qPrintable(QString("action %1 of seed %2: %3\n  last actions:%4")
                                     .arg(n)
                                     .arg(used)
                                     .arg(why, trail)));
            }
            ++tally[chosen->name];
        }
        // Names in `tally` have at least one action behind them, so the average below does not
        // divide by zero; dividing by 1e6 turns nanoseconds into milliseconds.
        QString summary;
        for (const auto& [name, times] : tally)
            summary += QString("%1 %2 (%3 ms each), ")
                           .arg(name)
                           .arg(times)
                           .arg(spent[name] / 1e6 / double(times), 0, 'f', 2);
        qInfo("%s%lld Calculate runs, in %.1f s", qPrintable(summary), sweeps(),
              timer.elapsed() / 1000.0);
        // A long run that never reached a kind of action would prove little.
        if (count >= 1000)
            QCOMPARE(int(tally.size()), int(std::size(actions)));
    }

    void cleanupTestCase() {
        // Destroyed before the handler is put back, so platform messages from closing the window
        // are still filtered. This also runs after a failed soak(), which returns with the window
        // open.
        window.reset();
        qInstallMessageHandler(previousHandler);
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
