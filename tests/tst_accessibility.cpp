// SPDX-License-Identifier: MIT
// What a screen reader hears: the names of the sliders, groups, items, button, result lines,
// picture and progress bar, in both languages.
#include "InterfaceTexts.h"
#include "Label.h"
#include "RadioGroup.h"
#include "TrackBar.h"
#include "Unit1.h"

#include <QAccessible>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Asks Qt's accessibility layer rather than the widget, so the answer is what assistive software
// would be given. A widget without an interface yields a readable marker, and the comparison then
// fails with it instead of dereferencing null.
QString spokenName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString("(no interface)");
}

QAccessible::Role roleOf(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->role() : QAccessible::NoRole;
}

} // namespace

// One test runs once per language on a window of its own. It compares names and roles first after
// a language switch, then again for the result line after a calculation.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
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
        // Goes to the other language first, so that the names checked below must come from a
        // switch. A name set once and not rewritten would still be in the other language and fail.
        window->ApplyLanguage(code == "rus" ? "eng" : "rus");
        window->ApplyLanguage(code);
        const LanguageTexts& t = InterfaceTexts(language);

        QCOMPARE(spokenName(window->TrackBar1), QString::fromUtf8(t.strengthHeading));
        QCOMPARE(spokenName(window->TrackBar2), QString::fromUtf8(t.ageHeading));
        QCOMPARE(spokenName(window->TrackBar3), QString::fromUtf8(t.weightHeading));
        for (TrackBar* bar : window->findChildren<TrackBar*>())
            QCOMPARE(roleOf(bar), QAccessible::Slider);

        // The loop ties each spoken name to the text the widget itself holds. The two checks after
        // it tie one group and one item to the language table.
        for (RadioGroup* group : window->findChildren<RadioGroup*>()) {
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
        QCOMPARE(spokenName(window->Label3), QString::fromUtf8(t.notKnownYet));

        // The controls without a text of their own.
        QCOMPARE(roleOf(window->Image2), QAccessible::Graphic);
        QCOMPARE(spokenName(window->Image2), QString::fromUtf8(t.pictureName));
        QCOMPARE(roleOf(window->ProgressBar1), QAccessible::ProgressBar);
        QCOMPARE(spokenName(window->ProgressBar1), QString::fromUtf8(t.progressName));
        const LanguageTexts& other =
            InterfaceTexts(language == Language::Russian ? Language::English : Language::Russian);
        // Each of the two is compared with both names of the other language, so neither a stale
        // name nor a swapped one passes.
        for (QWidget* nameless :
             {static_cast<QWidget*>(window->Image2), static_cast<QWidget*>(window->ProgressBar1)}) {
            QVERIFY2(!spokenName(nameless).isEmpty(), qPrintable(nameless->objectName()));
            QVERIFY(spokenName(nameless) != QString::fromUtf8(other.pictureName));
            QVERIFY(spokenName(nameless) != QString::fromUtf8(other.progressName));
        }

        window->Pause = [](int) {};
        window->Button1Click();
        // The spoken name has to follow the label's new text, not stay at the not-yet-known line.
        // Only the leading "193 " is fixed here, as both languages' result lines begin with it.
        QCOMPARE(spokenName(window->Label3), window->Label3->text());
        QVERIFY(spokenName(window->Label3).startsWith("193 "));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
