// SPDX-License-Identifier: MIT
#include "WindowTesting.h"

#include "Label.h"
#include "RadioGroup.h"
#include "StatusBar.h"
#include "Unit1.h"

#include <QBackingStore>
#include <QImage>
#include <QPushButton>
#include <QTest>

// Helpers for tests that drive a real window: they find its widgets, click them, copy the pixels
// it has drawn and compare its texts with a language's table. Clicks and pixel copies both go
// through the top-level window, so a widget's own coordinates are first mapped to it.
// CountingWindowFixture needs setUp before showAndActivate, which uses the window made there. A
// failed QVERIFY or QCOMPARE in a helper returns from that helper alone, so a test that must stop
// has to check for the failure itself.
std::array<RadioGroup*, 10> ChoiceGroups(const TMirtal2& w) {
    // The order of the `alone` table in EstimateCases.cpp, from effect to dancing, which puts
    // RadioGroup1 (smoking) sixth.
    return {w.RadioGroup2, w.RadioGroup3, w.RadioGroup4, w.RadioGroup5, w.RadioGroup6,
            w.RadioGroup1, w.RadioGroup7, w.RadioGroup8, w.RadioGroup9, w.RadioGroup10};
}

std::array<std::pair<RadioGroup*, const GroupTexts*>, 10>
GroupsWithTexts(const TMirtal2& window, const LanguageTexts& texts) {
    return {{
        {window.RadioGroup3, &texts.beer},
        {window.RadioGroup5, &texts.sex},
        {window.RadioGroup7, &texts.hangover},
        {window.RadioGroup2, &texts.effect},
        {window.RadioGroup4, &texts.snack},
        {window.RadioGroup6, &texts.level},
        {window.RadioGroup1, &texts.smoking},
        {window.RadioGroup9, &texts.timeSpan},
        {window.RadioGroup8, &texts.place},
        {window.RadioGroup10, &texts.dancing},
    }};
}

// Null when the window has no backing store or the store does not paint into a QImage. The image
// still belongs to the store, so callers must not delete it.
QImage* BackingStoreImage(QWidget* window) {
    QBackingStore* store = window->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
}

QImage InBackingStore(QWidget* widget) {
    QWidget* top = widget->window();
    const QImage* store = BackingStoreImage(top);
    if (!store)
        return {};
    const QRect area = QRect(widget->mapTo(top, QPoint()), widget->size()) & top->rect();
    const qreal ratio = store->devicePixelRatio();
    // The store is in device pixels: at a ratio of 1.5, a 40 by 30 widget at (10, 20) is read from
    // (15, 30) as 60 by 45.
    const QRect pixels(area.topLeft() * ratio, area.size() * ratio);
    return store->copy(pixels).convertToFormat(QImage::Format_RGB32);
}

// Sent to the native window rather than the widget, so Qt itself finds what lies under the point;
// the window must already have its handle.
void ClickAt(QWidget* widget, QPoint point) {
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, point));
}

void ClickItem(RadioGroup* group, int index) {
    QRadioButton* item = group->item(index);
    ClickAt(item, QPoint(6, item->height() / 2));
}

// Gives the first mismatch found, or an empty string when every text compared here agrees.
QString WrongText(const TMirtal2& window, Language language) {
    const LanguageTexts& texts = InterfaceTexts(language);
    const auto wrong = [](const QString& where, const QString& shown, std::string_view text) {
        return shown == QString::fromUtf8(text) ? QString()
                                                : QString("%1 reads \"%2\", not \"%3\"")
                                                      .arg(where, shown, QString::fromUtf8(text));
    };
    for (const auto& [group, groupTexts] : GroupsWithTexts(window, texts)) {
        const QString name = group->objectName();
        if (QString why = wrong(name, group->caption(), groupTexts->caption); !why.isEmpty())
            return why;
        // Checked before the items, since the loop below indexes the table by the group's own
        // count.
        if (group->count() != int(groupTexts->items.size()))
            return QString("%1 has %2 items").arg(name).arg(group->count());
        for (int i = 0; i < group->count(); ++i)
            if (QString why = wrong(QString("%1 item %2").arg(name).arg(i), group->itemText(i),
                                    groupTexts->items[std::size_t(i)]);
                !why.isEmpty())
                return why;
    }
    const std::array<std::pair<Label*, std::string_view>, 5> labels{{
        {window.Label1, texts.strengthHeading},
        {window.Label7, texts.ageHeading},
        {window.Label6, texts.weightHeading},
        {window.Label13, texts.weightUnit},
        {window.Label2, texts.resultHeading},
    }};
    for (const auto& [label, text] : labels)
        if (QString why = wrong(label->objectName(), label->text(), text); !why.isEmpty())
            return why;
    if (QString why = wrong("Button1", window.Button1->text(), texts.calculate); !why.isEmpty())
        return why;
    return wrong("the home page panel", window.StatusBar1->panelText(1), texts.homePagePanel);
}

void ShowScaledWindow(std::unique_ptr<TMirtal2>& window, qreal& factor) {
    bool ok = false;
    factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    QVERIFY2(ok && factor > 1.0, "run with QT_SCALE_FACTOR above 1");
    auto shown = std::make_unique<TMirtal2>();
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    QCOMPARE(shown->devicePixelRatioF(), factor);
    // Handed over only after every check has passed; on a failure the caller's pointer stays as it
    // was, though factor may have changed.
    window = std::move(shown);
}

void CountingWindowFixture::setUp() {
    window = std::make_unique<TMirtal2>();
    pauses = 0;
    // Replaces the window's pause with a count, so nothing waits here. The lambda holds this
    // fixture's address, so the fixture must stay in place while the window can call it.
    window->Pause = [this](int) { ++pauses; };
}

void CountingWindowFixture::showAndActivate() {
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

QWidget* FocusStopNamed(const TMirtal2& window, const QString& name) {
    for (QWidget* stop : window.focusStops()) {
        // A radio button inside a group goes by the group's name, so "RadioGroup3" finds whichever
        // of its buttons is the focus stop.
        const QString stopName = qobject_cast<RadioGroup*>(stop->parentWidget())
                                     ? stop->parentWidget()->objectName()
                                     : stop->objectName();
        if (stopName == name)
            return stop;
    }
    return nullptr;
}
