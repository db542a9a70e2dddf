// SPDX-License-Identifier: MIT
// What a screen reader hears: the names of the sliders, groups, items, button, result lines,
// picture and progress bar, in both languages; and what Calculate tells it: the result, and the
// sweep as one busy spell rather than each of its positions. The events are heard where Qt's
// bridge to the platform would take them.
#include "Estimate.h"
#include "InterfaceTexts.h"
#include "Label.h"
#include "ProgressBar.h"
#include "RadioGroup.h"
#include "TrackBar.h"
#include "Unit1.h"

#include <QAccessible>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// An accessibility event as the platform's bridge would have received it.
struct Heard {
    QAccessible::Event type;
    // Kept only to be compared with a widget's address; nothing is read through it, so it need not
    // outlive the object it points to.
    QObject* source;
    // Filled for announcements alone, and so only where Qt is 6.8 or later; empty for the rest.
    QString message;
    // Tells that the busy state flipped, not which way: the start and the end of a sweep both set
    // it.
    bool busyChanged;
};
// Global because Qt takes the update handler as a plain function pointer, which can carry no
// object of its own. Listening empties it at its start, and eventsAreHeard empties it again after
// its probe.
QList<Heard> heard;

// Copies out what the tests ask about, since the event belongs to its sender and may be gone once
// the call returns.
void hear(QAccessibleEvent* event) {
    Heard h{event->type(), event->object(), {}, false};
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The announcement event class came with Qt 6.8, so older versions could not compile the cast.
    if (event->type() == QAccessible::Announcement)
        h.message = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
    // The type has to be tested before the cast: a StateChanged event is the one that carries the
    // set of changed states.
    if (event->type() == QAccessible::StateChanged)
        h.busyChanged = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().busy;
    heard << h;
}

// Hears every accessibility event while it lives.
class Listening {
public:
    // Qt hands back the handler it replaces, which is kept for the destructor. The list is emptied
    // after the handler is in place, so events from an earlier test do not count in this one.
    Listening() : previous_(QAccessible::installUpdateHandler(&hear)) { heard.clear(); }
    ~Listening() { QAccessible::installUpdateHandler(previous_); }
    // A copy would put the previous handler back a second time, and too early, when the first of
    // the two was destroyed.
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    QAccessible::UpdateHandler previous_;
};

// Whether events reach the listener while no assistive technology is on: Qt 6.4 passes on none
// then, Qt 6.8 every one.
bool eventsAreHeard(QWidget* widget) {
    // Sends an event of a type that no test counts, by way of Qt's own dispatch, and looks whether
    // it arrived. The list is emptied again so that a caller starts its counts from nothing.
    QAccessibleEvent probe(widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&probe);
    const bool any = !heard.isEmpty();
    heard.clear();
    return any;
}

const char* const notHeard = "Qt passes on no accessibility event while no assistive technology "
                             "is on; the desktop test result-announced hears them";

// Both the type and the source must match, so the same kind of event from another widget does not
// count.
qsizetype countOf(QAccessible::Event type, QObject* source) {
    return std::count_if(heard.begin(), heard.end(),
                         [&](const Heard& h) { return h.type == type && h.source == source; });
}

// A missing interface gives a text of its own, which a failed comparison then prints and which
// cannot be mistaken for an empty name.
QString spokenName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString("(no interface)");
}

QAccessible::Role roleOf(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->role() : QAccessible::NoRole;
}

} // namespace

// The names are read straight from the accessibility interfaces and need no events. The other two
// tests install a Listening and skip where eventsAreHeard finds that nothing comes through.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    // Run where a screen reader has turned assistive technology on (on-xvfb.sh with
    // MIRTAL2_SCREEN_READER=1), Qt's bridge is up before any test, and Qt 6.4 passes events on.
    void initTestCase() {
        if (qEnvironmentVariable("MIRTAL2_SCREEN_READER") == "1") {
            // A throwaway window, shown so that the platform has something to start its bridge
            // for; the wait fails the run if assistive technology does not become active.
            QWidget probe;
            probe.show();
            QTRY_VERIFY(QAccessible::isActive());
        }
    }

    void names_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<Language>("language");
        QTest::newRow("Russian") << "rus" << Language::Russian;
        QTest::newRow("English") << "eng" << Language::English;
    }
    void names() {
        QFETCH(QString, code);
        QFETCH(Language, language);
        auto window = std::make_unique<TMirtal2>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Goes through the other language first, so that the names checked come from a switch and
        // not from what the constructor set. For "rus" the order is eng, then rus.
        window->ApplyLanguage(code == "rus" ? "eng" : "rus");
        window->ApplyLanguage(code);
        const LanguageTexts& t = InterfaceTexts(language);

        QCOMPARE(spokenName(window->TrackBar1), QString::fromUtf8(t.strengthHeading));
        QCOMPARE(spokenName(window->TrackBar2), QString::fromUtf8(t.ageHeading));
        QCOMPARE(spokenName(window->TrackBar3), QString::fromUtf8(t.weightHeading));
        for (TrackBar* bar : window->findChildren<TrackBar*>())
            QCOMPARE(roleOf(bar), QAccessible::Slider);

        for (RadioGroup* group : window->findChildren<RadioGroup*>()) {
            // Compares the spoken name with what the group itself shows. That alone would not
            // notice a text in the wrong language, which is why one group is compared with the
            // table after the loop.
            QCOMPARE(spokenName(group), group->caption());
            QCOMPARE(roleOf(group), QAccessible::Grouping);
            for (int i = 0; i < group->count(); ++i) {
                QCOMPARE(spokenName(group->item(i)), group->itemText(i));
                QCOMPARE(roleOf(group->item(i)), QAccessible::RadioButton);
            }
        }
        QCOMPARE(spokenName(window->RadioGroup5), QString::fromUtf8(t.sex.caption));
        QCOMPARE(spokenName(window->RadioGroup5->item(1)), QString::fromUtf8(t.sex.items[1]));

        QCOMPARE(spokenName(window->Button1), QString::fromUtf8(t.calculate));
        QCOMPARE(roleOf(window->Button1), QAccessible::Button);
        QCOMPARE(spokenName(window->Label2), QString::fromUtf8(t.resultHeading));
        // Holds before the first Calculate; the end of the test checks the name again once there
        // is a result.
        QCOMPARE(spokenName(window->Label3), QString::fromUtf8(t.notKnownYet));

        // The controls without a text of their own.
        QCOMPARE(roleOf(window->Image2), QAccessible::Graphic);
        QCOMPARE(spokenName(window->Image2), QString::fromUtf8(t.pictureName));
        QCOMPARE(roleOf(window->ProgressBar1), QAccessible::ProgressBar);
        QCOMPARE(spokenName(window->ProgressBar1), QString::fromUtf8(t.progressName));
        // The table of the language not under test, to catch a name that stayed behind at the
        // switch.
        const LanguageTexts& other =
            InterfaceTexts(language == Language::Russian ? Language::English : Language::Russian);
        for (QWidget* nameless :
             {static_cast<QWidget*>(window->Image2), static_cast<QWidget*>(window->ProgressBar1)}) {
            // An empty entry in the table would equal an empty name in the comparisons above, so
            // emptiness is checked on its own.
            QVERIFY2(!spokenName(nameless).isEmpty(), qPrintable(nameless->objectName()));
            QVERIFY(spokenName(nameless) != QString::fromUtf8(other.pictureName));
            QVERIFY(spokenName(nameless) != QString::fromUtf8(other.progressName));
        }

        // The sweep calls Pause between its steps; an empty one lets it run without waiting.
        window->Pause = [](int) {};
        window->Button1Click();
        QCOMPARE(spokenName(window->Label3), window->Label3->text());
        QVERIFY(spokenName(window->Label3).startsWith("193 "));
    }

    void calculateTellsTheResultOnce_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<Language>("language");
        // With 2, the second Calculate gives the sentence the line already shows, so a result told
        // only when the text changes would be missed the second time.
        QTest::addColumn<int>("calculations");
        QTest::newRow("Russian, once") << "rus" << Language::Russian << 1;
        QTest::newRow("English, once") << "eng" << Language::English << 1;
        QTest::newRow("Russian, the same result again") << "rus" << Language::Russian << 2;
        QTest::newRow("English, the same result again") << "eng" << Language::English << 2;
    }
    void calculateTellsTheResultOnce() {
        QFETCH(QString, code);
        QFETCH(Language, language);
        QFETCH(int, calculations);
        auto window = std::make_unique<TMirtal2>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->ApplyLanguage(code);
        const QString sentence =
            QString::fromUtf8(ResultSentence(Grams(193), Strength(40), language));
        QList<int> positions;
        // Notes the bar's position at each pause, which gives one entry for each step of the
        // sweep.
        window->Pause = [&](int) { positions << window->ProgressBar1->value(); };

        // Installed after the language is applied, so the name changes of the switch are not among
        // the events counted.
        const Listening listening;
        if (!eventsAreHeard(window.get()))
            QSKIP(notHeard);
        for (int i = 0; i < calculations; ++i)
            window->Button1Click();

        // The sweep ran, unheard: its start and end only, each Calculate.
        QCOMPARE(positions.size(), 101 * calculations);
        QCOMPARE(countOf(QAccessible::ValueChanged, window->ProgressBar1), 0);
        const qsizetype busyChanges =
            std::count_if(heard.begin(), heard.end(), [&](const Heard& h) {
                return h.busyChanged && h.source == window->ProgressBar1;
            });
        // Busy goes on and off once for each Calculate: 2 changes for one, 4 for two. As the
        // events do not tell the direction, the bar is then asked whether it ended up idle.
        QCOMPARE(busyChanges, 2 * calculations);
        QVERIFY(!window->ProgressBar1->isBusy());
        // The result line's new name, and nothing else of the window's that the sweep did.
        QVERIFY(countOf(QAccessible::NameChanged, window->Label3) >= 1);
        QCOMPARE(spokenName(window->Label3), sentence);

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QStringList announced;
        for (const Heard& h : heard)
            if (h.type == QAccessible::Announcement) {
                QCOMPARE(h.source, window->Label3);
                announced << h.message;
            }
        // One sentence for each Calculate, so two calculations must give the same sentence twice,
        // not once and not three times.
        QCOMPARE(announced, QStringList(calculations, sentence));
        // Announced once the line says it, after the sweep's end.
        const auto last = std::find_if(heard.rbegin(), heard.rend(), [](const Heard& h) {
            return h.type != QAccessible::Announcement;
        });
        // Searching from the back, the first event that is no announcement must be a busy change,
        // so nothing but announcements came after it. Reaching rend would mean that no other event
        // was heard.
        QVERIFY(last != heard.rend() && last->busyChanged);
#else
        // The checks above have already run by now, and a failure there would have ended the test
        // first; only the announcement itself goes unchecked.
        QSKIP("Qt before 6.8 has no announcement event; the program sends the AT-SPI signal "
              "itself, which the desktop test result-announced hears");
#endif
    }

    void languageSwitchAnnouncesNothing() {
        auto window = std::make_unique<TMirtal2>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->Pause = [](int) {};
        // Calculates before listening starts, so that the line holds a result to translate and the
        // events of this sweep are not heard.
        window->Button1Click();
        const Listening listening;
        if (!eventsAreHeard(window.get()))
            QSKIP(notHeard);
        window->ApplyLanguage("eng");
        // Exactly one, so the line's text is replaced in a single step, with no intermediate text
        // in between.
        QVERIFY(countOf(QAccessible::NameChanged, window->Label3) == 1);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        for (const Heard& h : heard)
            QVERIFY(h.type != QAccessible::Announcement);
#endif
        // No busy change either: translating the result must not run the sweep again.
        QCOMPARE(countOf(QAccessible::StateChanged, window->ProgressBar1), 0);
    }
};

// Makes the QApplication that the widgets need before any test runs. The moc file is included
// below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
