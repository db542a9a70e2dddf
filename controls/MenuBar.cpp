// SPDX-License-Identifier: MIT
#include "MenuBar.h"

#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QStyleOptionMenuItem>

namespace {

bool isF10(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier;
}

} // namespace

MenuBar::MenuBar(QWidget* parent) : QMenuBar(parent) {
    // Reaches the bar from every control of its window; an open menu takes its keys itself.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setContext(Qt::WindowShortcut);
    f10->setAutoRepeat(false);
    connect(f10, &QShortcut::activated, this, &MenuBar::toggleFromKeyboard);
}

QMenu* MenuBar::openMenu() const {
    const QAction* current = activeAction();
    QMenu* menu = current ? current->menu() : nullptr;
    return menu && menu->isVisible() ? menu : nullptr;
}

void MenuBar::toggleFromKeyboard() {
    if (QMenu* open = openMenu()) {
        open->hide();
        leaveKeyboard();
        return;
    }
    if (hasFocus()) {
        leaveKeyboard();
        return;
    }
    for (QAction* action : actions()) {
        if (action->isVisible() && action->isEnabled() && action->menu()) {
            setActiveAction(action);
            // With its first item chosen, as a menu opened from the keyboard is.
            for (QAction* item : action->menu()->actions())
                if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
                    action->menu()->setActiveAction(item);
                    break;
                }
            return;
        }
    }
}

// Escape is how the bar lets go of the focus and gives it back to the control that had it.
void MenuBar::leaveKeyboard() {
    if (!hasFocus())
        return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &escape);
}

void MenuBar::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenuBar::initStyleOption(option, action);
    if (hasFocus() && action && action == activeAction())
        option->state |= QStyle::State_Sunken;
}

void MenuBar::actionEvent(QActionEvent* event) {
    QMenuBar::actionEvent(event);
    if (event->type() != QEvent::ActionAdded)
        return;
    if (QMenu* menu = event->action()->menu()) {
        menu->setPalette(fixedColours());
        menu->installEventFilter(this);
    }
}

// A menu is a window of its own, which its bar's colours do not reach by themselves.
void MenuBar::changeEvent(QEvent* event) {
    QMenuBar::changeEvent(event);
    if (event->type() != QEvent::PaletteChange)
        return;
    for (QAction* action : actions())
        if (QMenu* menu = action->menu())
            menu->setPalette(fixedColours());
}

// The bar's colours, every role of them set: a theme's own colours for menus would otherwise
// fill in those the bar only inherits.
QPalette MenuBar::fixedColours() const {
    QPalette colours = palette();
    colours.setResolveMask(~QPalette::ResolveMask(0));
    return colours;
}

bool MenuBar::eventFilter(QObject* watched, QEvent* event) {
    if (isF10(event) && qobject_cast<QMenu*>(watched)) {
        toggleFromKeyboard();
        return true;
    }
    return QMenuBar::eventFilter(watched, event);
}
