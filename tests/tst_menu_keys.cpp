// SPDX-License-Identifier: MIT
// The menu bar at the keyboard, with keys as the platform delivers them: F10 opens the first menu
// at its first item from every focus stop and closes it again, Enter then opens the Version box,
// arrows move through the menus and change no answer, and after Alt the title that holds the
// focus is highlighted.
#include "InterfaceTexts.h"
#include "Label.h"
#include "MenuBar.h"
#include "RadioGroup.h"
#include "TrackBar.h"
#include "Unit1.h"
#include "WindowTesting.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

void send(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
    const QString text = key == Qt::Key_Escape ? "\x1b" : QString();
    qt_handleKeyEvent(window, type, key, modifiers, text);
    QCoreApplication::processEvents();
}

void press(QWindow* window, int key) {
    send(window, QEvent::KeyPress, key, {});
    send(window, QEvent::KeyRelease, key, {});
}

// Alt pressed and released alone, as a user calls the menu bar. Like X11, the platform gives
// each event the modifiers held before it.
void tapAlt(QWindow* window) {
    send(window, QEvent::KeyPress, Qt::Key_Alt, {});
    send(window, QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
}

// Every answer the window holds; no key given to the menus may change one.
QString answers(const TMirtal2& w) {
    QStringList out;
    for (const RadioGroup* group : w.findChildren<RadioGroup*>())
        out << group->objectName() + '=' + QString::number(group->itemIndex());
    for (const TrackBar* bar : w.findChildren<TrackBar*>())
        out << bar->objectName() + '=' + QString::number(bar->value());
    return out.join(',');
}

} // namespace

class TestMenuKeys : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TMirtal2> window;
    MenuBar* bar = nullptr;

    QWindow* handle() const { return window->windowHandle(); }

    void showAndActivate() {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // How the bar draws one title now.
    QImage title(QMenu* menu) const {
        return bar->grab(bar->actionGeometry(menu->menuAction())).toImage();
    }

    void focusStop(const QString& name) {
        QWidget* stop = FocusStopNamed(*window, name);
        QVERIFY2(stop, qPrintable("no focus stop " + name));
        stop->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), stop);
    }

private slots:
    void init() {
        window = std::make_unique<TMirtal2>();
        window->Pause = [](int) {};
        bar = qobject_cast<MenuBar*>(window->MainMenu1);
        QVERIFY(bar);
    }
    void cleanup() { window.reset(); }

    void f10OpensTheFirstMenu_data() {
        QTest::addColumn<QString>("focus");
        for (const char* stop :
             {"RadioGroup1", "RadioGroup2", "RadioGroup3", "RadioGroup4", "RadioGroup5",
              "RadioGroup6", "RadioGroup7", "RadioGroup8", "Button1", "RadioGroup9", "TrackBar1",
              "TrackBar2", "TrackBar3", "RadioGroup10"})
            QTest::addRow("F10 on %s", stop) << QString(stop);
    }
    void f10OpensTheFirstMenu() {
        QFETCH(QString, focus);
        showAndActivate();
        focusStop(focus);
        QWidget* focused = QApplication::focusWidget();
        const QString before = answers(*window);

        press(handle(), Qt::Key_F10);
        QCOMPARE(bar->openMenu(), window->N1);
        QVERIFY(QTest::qWaitForWindowExposed(window->N1));
        // Right goes on to the next menu, Down and Up walk its items.
        press(handle(), Qt::Key_Right);
        QCOMPARE(bar->openMenu(), window->fff);
        press(handle(), Qt::Key_Down);
        press(handle(), Qt::Key_Down);
        press(handle(), Qt::Key_Up);
        QVERIFY(window->fff->activeAction());
        press(handle(), Qt::Key_Left);
        QCOMPARE(bar->openMenu(), window->N1);
        QCOMPARE(answers(*window), before);

        // F10 once more closes the menu and gives the focus back.
        press(handle(), Qt::Key_F10);
        QCOMPARE(bar->openMenu(), nullptr);
        QVERIFY(!window->N1->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(answers(*window), before);
        QCOMPARE(window->Label3->text(), QString("ПОКА НЕ ИЗВЕСТНО"));
    }

    // F10 opens the first menu at its first item, so that Enter then opens the Version box.
    void f10ThenEnterOpensTheVersionBox() {
        showAndActivate();
        focusStop("RadioGroup1");
        const QString before = answers(*window);
        press(handle(), Qt::Key_F10);
        QCOMPARE(bar->openMenu(), window->N1);
        QVERIFY(QTest::qWaitForWindowExposed(window->N1));
        QCOMPARE(window->N1->activeAction(), window->texct1);

        QString shown;
        QTimer::singleShot(0, this, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown = box->text();
            box->accept();
        });
        press(window->N1->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(!shown.isEmpty());
        QCOMPARE(shown, QString::fromUtf8(OneFormTexts().versionMessage));
        QCOMPARE(answers(*window), before);
        QCOMPARE(window->Label3->text(), QString("ПОКА НЕ ИЗВЕСТНО"));
    }

    // Escape from the menu leaves the title focused, a second one leaves the bar.
    void escapeStepsBack() {
        showAndActivate();
        focusStop("RadioGroup10");
        QWidget* focused = QApplication::focusWidget();
        const QString before = answers(*window);
        press(handle(), Qt::Key_F10);
        QCOMPARE(bar->openMenu(), window->N1);
        press(handle(), Qt::Key_Escape);
        QCOMPARE(bar->openMenu(), nullptr);
        QVERIFY(bar->hasFocus());
        QCOMPARE(bar->activeAction(), window->N1->menuAction());
        press(handle(), Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(answers(*window), before);
    }

    void altHighlightsTheFocusedTitle() {
        showAndActivate();
        focusStop("RadioGroup10");
        QWidget* focused = QApplication::focusWidget();
        const QImage plainAbout = title(window->N1);
        const QImage plainLanguage = title(window->fff);

        tapAlt(handle());
        QVERIFY(bar->hasFocus());
        QCOMPARE(bar->activeAction(), window->N1->menuAction());
        QCOMPARE(bar->openMenu(), nullptr);
        QVERIFY2(title(window->N1) != plainAbout, "the focused title looks like any other");
        QCOMPARE(title(window->fff), plainLanguage);

        press(handle(), Qt::Key_Right);
        QCOMPARE(bar->activeAction(), window->fff->menuAction());
        QCOMPARE(title(window->N1), plainAbout);
        QVERIFY2(title(window->fff) != plainLanguage, "the focused title looks like any other");

        // F10 leaves the bar as well.
        press(handle(), Qt::Key_F10);
        QTRY_COMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(bar->openMenu(), nullptr);
        QCOMPARE(title(window->N1), plainAbout);
        QCOMPARE(title(window->fff), plainLanguage);
    }
};

QTEST_MAIN(TestMenuKeys)
#include "tst_menu_keys.moc"
