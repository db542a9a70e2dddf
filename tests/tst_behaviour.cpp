// SPDX-License-Identifier: MIT
// The window in use: the sliders, the Calculate command and its sweep, Enter from every kind of
// control, the language switch and the About messages.
#include "Estimate.h"
#include "InterfaceTexts.h"
#include "Label.h"
#include "MessageBox.h"
#include "RadioGroup.h"
#include "Sleep.h"
#include "Start.h"
#include "StatusBar.h"
#include "TrackBar.h"
#include "Unit1.h"
#include "WindowTesting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <array>
#include <memory>

namespace {

// Moves a slider with the keyboard: Home, then Right until it reaches the value.
void slideTo(TrackBar* bar, int value) {
    // Home gives a known start, so the number of Right presses is the value less the minimum: for
    // strength 55 with minimum 4 that is 51 presses. This relies on one press moving the slider by
    // one, and a value beyond the maximum would not be reached.
    QTest::keyClick(bar, Qt::Key_Home);
    for (int v = bar->minimum(); v < value; ++v)
        QTest::keyClick(bar, Qt::Key_Right);
}

} // namespace

// Each test works on the fixture's window, which starts in Russian with the designed defaults, and
// counts sweeps through runs() instead of waiting for them. Tests that replace Pause lose that
// counting unless they increase pauses themselves. QObject has to stay the first base class, as
// moc requires it.
class TestBehaviour : public QObject, private CountingWindowFixture {
    Q_OBJECT

private:
    // Builds the expected line with the program's own sentence function, so it checks that the
    // window passes on the right numbers and language. The wording itself is pinned by the literal
    // lines in other tests.
    QString result(int grams, int strength, Language language) const {
        return QString::fromUtf8(ResultSentence(Grams(grams), Strength(strength), language));
    }

    // Every switchable text of the window against the table of one language.
    void expectTexts(Language language) {
        // Holds only while no result is shown, that is, in a new window or right after a switch,
        // because Label3 must read not yet known. A failing QCOMPARE leaves only this helper: the
        // calling test is marked as failed but runs on.
        QCOMPARE(WrongText(*window, language), QString());
        QCOMPARE(window->Label3->text(), QString::fromUtf8(InterfaceTexts(language).notKnownYet));
        QCOMPARE(window->Label11->text(),
                 QString::fromUtf8(AgeText(language, window->TrackBar2->value())));
        QCOMPARE(window->currentLanguage(), language);
    }

private slots:
    void initTestCase() {
        // QTEST_MAIN creates the application itself, so the display name has to be set here. It
        // comes from the test executable's path, and aboutMessages compares the box's title with
        // it.
        QGuiApplication::setApplicationDisplayName(
            ApplicationTitle(QCoreApplication::applicationFilePath()));
    }
    // Qt Test calls init and cleanup around each data row too, so no row sees the settings,
    // language or results of the one before.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // Sliders.

    void sliderEnds_data() {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::newRow("strength at its minimum") << "TrackBar1" << int(Qt::Key_Home) << "Label8"
                                                 << "4°";
        QTest::newRow("strength at its maximum") << "TrackBar1" << int(Qt::Key_End) << "Label8"
                                                 << "96°";
        QTest::newRow("age at its minimum") << "TrackBar2" << int(Qt::Key_Home) << "Label10"
                                            << "15";
        QTest::newRow("age at its maximum") << "TrackBar2" << int(Qt::Key_End) << "Label10"
                                            << "90";
        QTest::newRow("weight at its minimum") << "TrackBar3" << int(Qt::Key_Home) << "Label12"
                                               << "30";
        QTest::newRow("weight at its maximum") << "TrackBar3" << int(Qt::Key_End) << "Label12"
                                               << "180";
    }
    void sliderEnds() {
        QFETCH(QString, slider);
        QFETCH(int, key);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        QTest::keyClick(window->findChild<TrackBar*>(slider), Qt::Key(key));
        auto* number = window->findChild<Label*>(label);
        QCOMPARE(number->text(), shown);
        // The label must be resized along with its text. With a fixed size, going from "30" to
        // "180" could cut off the third digit.
        QCOMPARE(number->size(), number->sizeHint());
    }

    void ageWordFollowsEveryAge_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("Russian") << false;
        QTest::newRow("English") << true;
    }
    void ageWordFollowsEveryAge() {
        QFETCH(bool, english);
        if (english)
            window->English1Click();
        // Steps through all 76 ages from 90 down to 15, one at a time, so every change of the
        // Russian word is crossed: 21 takes год, 20 takes лет. In English the word stays "year"
        // throughout.
        for (int age = 90; age >= 15; --age) {
            window->TrackBar2->setValue(age);
            QCOMPARE(window->Label10->text(), QString::number(age));
            QCOMPARE(window->Label11->text(),
                     english ? QString("year") : QString::fromUtf8(AgeWord(age)));
        }
    }

    void ageWordAfterARoundTrip_data() {
        // The two ages lie on either side of a change of word, while English has "year" for both.
        // On the way back the word must therefore be worked out from the slider again.
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("word");
        QTest::newRow("20 reads лет") << 20 << "лет";
        QTest::newRow("21 reads год") << 21 << "год";
    }
    void ageWordAfterARoundTrip() {
        QFETCH(int, age);
        QFETCH(QString, word);
        window->TrackBar2->setValue(age);
        window->English1Click();
        QCOMPARE(window->Label11->text(), QString("year"));
        window->Russian1Click();
        QCOMPARE(window->Label11->text(), word);
        QCOMPARE(window->Label10->text(), QString::number(age));
    }

    void ageFrom21To20() {
        window->TrackBar2->setValue(21);
        QCOMPARE(window->Label11->text(), QString("год"));
        // Moves by key rather than by setValue, so the path from a key press to both labels is
        // covered at the point where the word changes.
        QTest::keyClick(window->TrackBar2, Qt::Key_Left);
        QCOMPARE(window->Label10->text(), QString("20"));
        QCOMPARE(window->Label11->text(), QString("лет"));
    }

    // Calculate.

    void designedDefaults_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("line");
        QTest::newRow("Russian") << false << "193 граммов при крепкости напитка 40°";
        QTest::newRow("English") << true << "193 g of a beverage 40° strong";
    }
    void designedDefaults() {
        QFETCH(bool, english);
        QFETCH(QString, line);
        if (english)
            window->English1Click();
        window->Button1Click();
        QCOMPARE(window->Label3->text(), line);
        QCOMPARE(window->Label3->size(), window->Label3->sizeHint());
        QCOMPARE(window->ProgressBar1->value(), 0);
        // A second run with the same inputs must give the same line, which shows that the first
        // left nothing behind that enters the calculation.
        window->Button1Click();
        QCOMPARE(window->Label3->text(), line);
    }

    void profilesSetThroughTheControls_data() {
        // The values are positional: strength, age and weight, then the ten choices in the order
        // in which the test lists them. The first row is thus 96°, age 15, weight 30, and its
        // fourth choice, 1, is the sex group's second item.
        QTest::addColumn<DrinkingProfile>("profile");
        QTest::newRow("smallest result")
            << DrinkingProfile{96, 15, 30, 0, 0, 0, 1, 0, 2, 1, 1, 2, 0};
        QTest::newRow("largest result")
            << DrinkingProfile{4, 18, 180, 2, 1, 3, 0, 3, 1, 2, 2, 1, 2};
        QTest::newRow("every group off its default")
            << DrinkingProfile{55, 61, 95, 1, 1, 2, 1, 2, 0, 1, 1, 1, 1};
        // Level is 1 and smoking is 0 here, so taking one group's index for the other's would
        // change the profile that is calculated.
        QTest::newRow("smoking read from its own group")
            << DrinkingProfile{40, 20, 70, 2, 0, 1, 0, 1, 0, 0, 0, 0, 0};
    }
    void profilesSetThroughTheControls() {
        QFETCH(DrinkingProfile, profile);
        // The clicks below go through the shown top-level window, so it has to be visible and
        // active before ClickItem is used.
        showAndActivate();
        slideTo(window->TrackBar1, profile.strength);
        slideTo(window->TrackBar2, profile.age);
        slideTo(window->TrackBar3, profile.weight);
        // Entry i belongs to group i of ChoiceGroups. The two orders must stay the same, or a
        // click sets the wrong field while the index check in the loop still passes.
        const std::array<int, 10> choices{
            profile.effect,  profile.beer,     profile.snack, profile.sex,      profile.level,
            profile.smoking, profile.hangover, profile.place, profile.timeSpan, profile.dancing};
        const auto groups = ChoiceGroups(*window);
        for (std::size_t i = 0; i < groups.size(); ++i) {
            ClickItem(groups[i], choices[i]);
            QCOMPARE(groups[i]->itemIndex(), choices[i]);
        }
        QTest::mouseClick(window->Button1, Qt::LeftButton);
        // Exactly one sweep, so neither the slider keys nor the ten item clicks started a
        // calculation of their own.
        QCOMPARE(runs(), 1);
        // The estimate is cut to whole grams by the int conversion, not rounded, before it goes
        // into the sentence.
        QCOMPARE(window->Label3->text(),
                 result(int(EstimateGrams(profile)), profile.strength, Language::Russian));
        QCOMPARE(window->Label8->text(), QString::number(profile.strength) + "°");
        QCOMPARE(window->Label12->text(), QString::number(profile.weight));
    }

    void resultSurvivesMovesAndSelections() {
        showAndActivate();
        window->Button1Click();
        const QString line = window->Label3->text();
        // Changes inputs of both kinds after the calculation. The line has to stay as it is,
        // although it no longer matches the controls, until the next Calculate or language switch.
        QTest::keyClick(window->TrackBar1, Qt::Key_End);
        QTest::keyClick(window->TrackBar2, Qt::Key_End);
        QTest::keyClick(window->TrackBar3, Qt::Key_Home);
        ClickItem(window->RadioGroup5, 1);
        ClickItem(window->RadioGroup10, 2);
        QCOMPARE(window->Label3->text(), line);
    }

    void calculateRefreshesTheAgeNumberOnly() {
        // With its signals blocked the slider takes the new age without the window hearing of it,
        // so Label10 keeps the old number. Reading "33" afterwards can then only be the command's
        // doing.
        window->TrackBar2->blockSignals(true);
        window->TrackBar2->setValue(33);
        window->TrackBar2->blockSignals(false);
        window->Button1Click();
        QCOMPARE(window->Label10->text(), QString("33"));
        QCOMPARE(window->Label11->text(), QString("лет")); // the word is left as it was
    }

    // The command's steps in their order, seen from the sweep's pauses: the age number and the
    // not-yet-known line are in place before the first pause, the profile was read before it, so
    // that inputs changed during the sweep do not count, and the result follows the last
    // position and comes before the bar's return to 0.
    void calculateOrder() {
        // The first run leaves a result in the line. The not-yet-known text seen at the first
        // pause of the second run must then have been put back by the command itself.
        window->English1Click();
        window->Button1Click();
        QCOMPARE(window->Label3->text(), QString("193 g of a beverage 40° strong"));
        const auto setAgeQuietly = [this](int age) {
            window->TrackBar2->blockSignals(true);
            window->TrackBar2->setValue(age);
            window->TrackBar2->blockSignals(false);
        };
        setAgeQuietly(33);
        QStringList ageAtPause, lineAtPause;
        // Replaces the counting pause, so runs() says nothing from here on. At the 50th of 101
        // pauses age, weight and a choice are changed; the result must still be the 217 g that
        // belongs to age 33.
        window->Pause = [&](int) {
            ageAtPause << window->Label10->text();
            lineAtPause << window->Label3->text();
            if (ageAtPause.size() == 50) {
                setAgeQuietly(60);
                window->TrackBar3->setValue(180);
                window->RadioGroup2->setItemIndex(2);
            }
        };
        QString lineAtReset;
        // Connected after the first run, and the bar already stands at 0 when the second begins. A
        // change to 0 is therefore signalled just once, at the final reset, and the line is
        // captured at that moment.
        connect(window->ProgressBar1, &QProgressBar::valueChanged, this, [&](int value) {
            if (value == 0)
                lineAtReset = window->Label3->text();
        });
        window->Button1Click();

        QCOMPARE(ageAtPause, QStringList(101, "33"));
        QCOMPARE(lineAtPause, QStringList(101, "Not clear yet"));
        QCOMPARE(lineAtReset, QString("217 g of a beverage 40° strong"));
        QCOMPARE(window->Label3->text(), QString("217 g of a beverage 40° strong"));
        // The slider has stood at 60 since the middle of the sweep, so this also shows that the
        // number is written before the sweep and not refreshed after it.
        QCOMPARE(window->Label10->text(), QString("33"));
        QCOMPARE(window->ProgressBar1->value(), 0);
    }

    // The sweep.

    void sweepOrder() {
        // The drawing checks read the window's backing store, so the window has to be exposed
        // before the sweep starts.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QList<int> pauseLengths, positionAtPause;
        QStringList linesDuringSweep;
        QVERIFY(BackingStoreImage(window.get()));
        QList<QImage> barAtPause;
        window->Pause = [&](int ms) {
            pauseLengths << ms;
            positionAtPause << window->ProgressBar1->value();
            linesDuringSweep << window->Label3->text();
            barAtPause << InBackingStore(window->ProgressBar1);
        };
        const QSignalSpy positions(window->ProgressBar1, &QProgressBar::valueChanged);
        QString lineAtFull, lineAtReset;
        // Captures the line at the last position and at the reset. It still reads not yet known at
        // 100 and holds the result at 0, which places the writing of the result between the two.
        connect(window->ProgressBar1, &QProgressBar::valueChanged, this, [&](int value) {
            if (value == 100)
                lineAtFull = window->Label3->text();
            if (value == 0)
                lineAtReset = window->Label3->text();
        });
        window->Button1Click();

        // There are 101 pauses of 3 ms, one for each position from 0 to 100.
        QCOMPARE(pauseLengths, QList<int>(101, 3));
        // Before pause i the bar shows i - 1: each position is set after its own pause.
        QList<int> expectedAtPause{0};
        // The list becomes 0, 0, 1, up to 99: pause 0 and pause 1 both see the bar at 0. That is
        // why the comparison of drawn images below starts with pause 2.
        for (int i = 1; i <= 100; ++i)
            expectedAtPause << i - 1;
        QCOMPARE(positionAtPause, expectedAtPause);
        QList<QVariantList> expectedPositions;
        // Position 0 at the start brings no signal, as QProgressBar signals only a changed value
        // and the bar is at 0 already. What remains is 1 to 100 and the final 0.
        for (int i = 1; i <= 100; ++i)
            expectedPositions << QVariantList{i};
        expectedPositions << QVariantList{0};
        QCOMPARE(QList<QVariantList>(positions), expectedPositions);
        // Each position was drawn at once, before the next pause.
        for (int i = 2; i <= 100; ++i)
            QVERIFY2(barAtPause[i] != barAtPause[i - 1], qPrintable(QString::number(i)));

        QCOMPARE(linesDuringSweep, QStringList(101, "ПОКА НЕ ИЗВЕСТНО"));
        QCOMPARE(lineAtFull, QString("ПОКА НЕ ИЗВЕСТНО"));
        QCOMPARE(lineAtReset, QString("193 граммов при крепкости напитка 40°"));
        QCOMPARE(window->ProgressBar1->value(), 0);
    }

    void inputDuringTheSweepWaits() {
        showAndActivate();
        bool posted = false;
        int runsSeenInside = -1;
        // Stands in for the fixture's pause but goes on counting, so runs() stays usable.
        window->Pause = [&](int) {
            ++pauses;
            if (pauses == 50 && !posted) {
                posted = true;
                // Posting only queues the key press, as input arriving during the sweep would be
                // queued; sending it would deliver it at once. Qt takes ownership of a posted
                // event, so it must be allocated with new and not deleted here.
                QCoreApplication::postEvent(
                    window->RadioGroup1->selectedItem(),
                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"));
            }
            if (pauses == 101)
                runsSeenInside = runs();
        };
        window->Button1Click();
        QCOMPARE(runsSeenInside, 1); // nothing ran while the sweep held the thread
        // A run nested in the sweep would have added another 101 pauses and made this 2.
        QCOMPARE(runs(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(runs(), 2); // the waiting Enter ran the command afterwards
    }

    void realSweepTakesItsTime() {
        // The only test here that really sleeps. 101 pauses of at least 3 ms give the lower bound
        // of 303 ms; there is no upper bound, because a busy machine may take longer.
        window->Pause = SleepAtLeast;
        QElapsedTimer timer;
        timer.start();
        window->Button1Click();
        QVERIFY2(timer.elapsed() >= 303, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(window->Label3->text(), QString("193 граммов при крепкости напитка 40°"));
    }

    // Enter, Space and clicks.

    void enterRunsOnce_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Four places for the focus times two keys make eight rows. The keypad's Enter carries the
        // keypad modifier, as it does from a real keyboard.
        for (const char* focus : {"radio item", "slider", "Button1", "the window itself"}) {
            QTest::addRow("Return on %s", focus) << focus << int(Qt::Key_Return) << 0;
            QTest::addRow("keypad Enter on %s", focus)
                << focus << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        }
    }
    void enterRunsOnce() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        showAndActivate();
        if (focus == "radio item")
            window->RadioGroup6->selectedItem()->setFocus();
        else if (focus == "slider")
            window->TrackBar2->setFocus();
        else if (focus == "Button1")
            window->Button1->setFocus();
        else
            QApplication::focusWidget()->clearFocus();
        // Makes sure the focus is where the row says: no widget has it in the window's own rows,
        // and some widget has it in the others.
        QCOMPARE(QApplication::focusWidget() == nullptr, focus == "the window itself");

        // The key goes to the native window, not to a widget, so Qt itself passes it to the focus
        // widget, or to the window where there is none. A key handled by both the control and the
        // window would show as two runs.
        QTest::keyClick(window->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(runs(), 1);
        // runs() divides whole numbers and would hide a sweep that stopped halfway: 150 pauses
        // count as one run. A remainder of 0 rules that out.
        QCOMPARE(pauses % 101, 0);
        QCOMPARE(window->Label3->text(), QString("193 граммов при крепкости напитка 40°"));
        QTest::keyClick(window->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(runs(), 2);
    }

    void otherKeysDoNothing() {
        showAndActivate();
        // showAndActivate has to come first, since this needs a widget that holds the focus. With
        // the focus cleared, the keys reach the window itself and not a control.
        QApplication::focusWidget()->clearFocus();
        QTest::keyClick(window->windowHandle(), Qt::Key_A);
        QTest::keyClick(window->windowHandle(), Qt::Key_Space);
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        // Calls the handler directly with a line feed, which is character 10 and must not count as
        // Enter; only the carriage return, 13, does.
        window->FormKeyPress(QChar('\n'));
        window->FormKeyPress(QChar('a'));
        // Compares the pauses rather than runs(), which would still be 0 after an unfinished
        // sweep.
        QCOMPARE(pauses, 0);
        window->FormKeyPress(QChar(13));
        QCOMPARE(runs(), 1);
    }

    void spaceAndClickOnTheButton() {
        showAndActivate();
        window->Button1->setFocus();
        QTest::keyClick(window->windowHandle(), Qt::Key_Space);
        QCOMPARE(runs(), 1);
        QTest::mouseClick(window->Button1, Qt::LeftButton);
        QCOMPARE(runs(), 2);
    }

    // The language switch.

    void textsOfBothLanguages() {
        expectTexts(Language::Russian);
        window->English1Click();
        expectTexts(Language::English);
        window->Russian1Click();
        expectTexts(Language::Russian);
    }

    void languageCodes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<Language>("language");
        QTest::newRow("rus") << "rus" << Language::Russian;
        QTest::newRow("eng") << "eng" << Language::English;
        // The comparison is exact and case-sensitive, and these codes, the empty one included, all
        // end up as English rather than leaving the language unchanged.
        QTest::newRow("RUS is not rus") << "RUS" << Language::English;
        QTest::newRow("empty") << "" << Language::English;
        QTest::newRow("de") << "de" << Language::English;
    }
    void languageCodes() {
        QFETCH(QString, code);
        QFETCH(Language, language);
        // Starts from the opposite language, so that a call which did nothing could not pass:
        // "de", for instance, is applied to a Russian window.
        window->ApplyLanguage(language == Language::Russian ? "eng" : "rus");
        window->ApplyLanguage(code);
        expectTexts(language);
    }

    void switchKeepsWhatIsNotSwitchable() {
        showAndActivate();
        // Moves all three sliders and two of the groups first, so that a switch that reset them
        // would show up.
        slideTo(window->TrackBar1, 55);
        slideTo(window->TrackBar2, 43);
        slideTo(window->TrackBar3, 101);
        ClickItem(window->RadioGroup5, 1);
        ClickItem(window->RadioGroup4, 3);
        // Gathers what a switch must leave alone, with an asterisk for a checked menu item. The
        // age word, Label11, is left out because it does change with the language.
        const auto snapshot = [this] {
            QStringList out{window->windowTitle(), window->StatusBar1->panelText(0),
                            window->Label8->text(), window->Label10->text(),
                            window->Label12->text()};
            for (QAction* action : window->findChildren<QAction*>())
                out << action->text() + (action->isChecked() ? "*" : "");
            for (TrackBar* bar : {window->TrackBar1, window->TrackBar2, window->TrackBar3})
                out << QString::number(bar->value());
            for (RadioGroup* group : ChoiceGroups(*window))
                out << QString::number(group->itemIndex());
            return out;
        };
        const QStringList before = snapshot();
        window->English1->trigger();
        QCOMPARE(snapshot(), before);
        // The same item stays selected while its text is translated: index 1 reads "Female" here
        // and "Женский" after the switch back.
        QCOMPARE(window->RadioGroup5->selectedItem()->text(), QString("Female"));
        QCOMPARE(window->RadioGroup4->selectedItem()->text(), QString("Hot"));
        window->Russian1->trigger();
        QCOMPARE(snapshot(), before);
        QCOMPARE(window->RadioGroup5->selectedItem()->text(), QString("Женский"));
        QCOMPARE(window->Label11->text(), QString("года"));
    }

    void switchClearsTheResult_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("line");
        QTest::newRow("to English") << "eng"
                                    << "Not clear yet";
        QTest::newRow("to Russian again") << "rus"
                                          << "ПОКА НЕ ИЗВЕСТНО";
    }
    void switchClearsTheResult() {
        QFETCH(QString, code);
        QFETCH(QString, line);
        // Calculates first, so that there is a result to clear; the next check makes sure of it.
        // The "rus" row applies the language the window already has, and even that must clear the
        // line.
        window->Button1Click();
        QVERIFY(window->Label3->text() != line);
        window->ApplyLanguage(code);
        QCOMPARE(window->Label3->text(), line);
        // The settings have survived the switch, so a new calculation gives the same 193 g, now in
        // the chosen language.
        window->Button1Click();
        QCOMPARE(window->Label3->text(),
                 result(193, 40, code == "rus" ? Language::Russian : Language::English));
    }

    void everyCallRewritesAllTexts() {
        // The window is already English at the second call. Foreign text put into a heading, a
        // radio item and a status panel must be overwritten all the same, so ApplyLanguage may not
        // return early for an unchanged language.
        window->English1Click();
        window->Label2->setCaption("x");
        window->RadioGroup8->setItemText(2, "x");
        window->StatusBar1->setPanelText(1, "x");
        window->English1Click();
        expectTexts(Language::English);
    }

    void menuItemsNeverCheck() {
        // Begins with the language already in use, then switches there and back. Neither item may
        // be checked after any of the three.
        for (QAction* item : {window->Russian1, window->English1, window->Russian1}) {
            item->trigger();
            QVERIFY(!window->Russian1->isChecked());
            QVERIFY(!window->English1->isChecked());
        }
    }

    // The About messages.

    void aboutMessages_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("close");
        QTest::addColumn<bool>("english");
        // The messages exist in one form only, so the English rows expect the same texts as the
        // others.
        const FixedTexts& t = OneFormTexts();
        QTest::newRow("version, closed by Enter")
            << "texct1" << QString::fromUtf8(t.versionMessage) << "enter" << false;
        QTest::newRow("thanks, closed by Escape")
            << "N2" << QString::fromUtf8(t.thanksMessage) << "escape" << false;
        QTest::newRow("warning, closed by its button")
            << "N3" << QString::fromUtf8(t.warningMessage) << "button" << false;
        QTest::newRow("version in English mode, closed by keypad Enter")
            << "texct1" << QString::fromUtf8(t.versionMessage) << "keypad" << true;
        QTest::newRow("thanks in English mode")
            << "N2" << QString::fromUtf8(t.thanksMessage) << "button" << true;
        QTest::newRow("warning in English mode")
            << "N3" << QString::fromUtf8(t.warningMessage) << "escape" << true;
    }
    void aboutMessages() {
        QFETCH(QString, command);
        QFETCH(QString, text);
        QFETCH(QString, close);
        QFETCH(bool, english);
        // Checks the table of expected texts itself: the version message, and neither of the other
        // two, ends with the home page's address.
        QVERIFY(text.endsWith(QString::fromUtf8(HomePageAddress())) == (command == "texct1"));
        showAndActivate();
        if (english)
            window->English1Click();

        QScreen* screen = QGuiApplication::primaryScreen();
        // The width limit of 400 checked at the end is half of this screen's width, so that number
        // means something only on a screen 800 wide.
        QCOMPARE(screen->geometry().width(), 800);
        // Holds what is observed while the box is open, to be compared after it has closed. A
        // QCOMPARE failing inside the lambda would return from the lambda alone and leave the box
        // open, with the test stuck behind it.
        struct Seen {
            bool found = false;
            QString title, text;
            QStringList buttons;
            bool modal = false, isDefault = false;
            int labels = 0;
            Qt::WindowModality modality = Qt::NonModal;
            int width = 0, height = 0, lineHeight = 0;
            QPoint centre;
            Qt::TextFormat format = Qt::AutoText;
        } seen;
        // Starts as true, so that a box that was never found does not count as closed.
        bool stillOpen = true;
        // Has to be armed before the command is triggered, because the trigger does not return
        // while the box is open. The lambda then runs from the box's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<MessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen.found = QTest::qWaitForWindowExposed(box);
            seen.title = box->windowTitle();
            seen.text = box->textLabel()->text();
            seen.format = box->textLabel()->textFormat();
            for (QPushButton* b : box->findChildren<QPushButton*>())
                seen.buttons << b->text();
            seen.isDefault = box->okButton()->isDefault();
            seen.modal = box->isModal();
            seen.modality = box->windowModality();
            for (const QLabel* label : box->findChildren<QLabel*>())
                seen.labels += label->isVisible(); // the text, and no icon
            seen.width = box->textLabel()->width();
            seen.height = box->textLabel()->height();
            seen.lineHeight = box->textLabel()->fontMetrics().lineSpacing();
            seen.centre = box->frameGeometry().center();
            if (close == "enter")
                QTest::keyClick(box->okButton(), Qt::Key_Return);
            else if (close == "keypad")
                QTest::keyClick(box->okButton(), Qt::Key_Enter, Qt::KeypadModifier);
            else if (close == "escape")
                QTest::keyClick(box->okButton(), Qt::Key_Escape);
            else
                QTest::mouseClick(box->okButton(), Qt::LeftButton);
            // If the chosen way did not close the box, it is rejected here, so that the test fails
            // on stillOpen instead of hanging.
            stillOpen = box->isVisible();
            if (stillOpen)
                box->reject();
        });
        // Blocks until the lambda has closed the box, so seen is filled in by the time the next
        // line reads it.
        window->findChild<QAction*>(command)->trigger();

        QVERIFY(seen.found);
        QVERIFY2(!stillOpen, qPrintable(close));
        QCOMPARE(seen.title, QGuiApplication::applicationDisplayName());
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.buttons, QStringList{"OK"});
        QVERIFY(seen.isDefault);
        QVERIFY(seen.modal);
        QCOMPARE(seen.modality, Qt::ApplicationModal);
        QCOMPARE(seen.labels, 1);
        QVERIFY2(seen.width <= 400, qPrintable(QString::number(seen.width)));
        if (command == "N3")
            QVERIFY2(seen.height >= 2 * seen.lineHeight, "the warning should wrap");
        // Allows two pixels in all, since the centre of a rectangle with an even side falls
        // between pixels and is rounded.
        QVERIFY((seen.centre - screen->geometry().center()).manhattanLength() <= 2);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

QTEST_MAIN(TestBehaviour)
#include "tst_behaviour.moc"
