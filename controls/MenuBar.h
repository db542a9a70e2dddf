// SPDX-License-Identifier: MIT
// The window's menu bar as the common desktops' programs have it at the keyboard: F10 opens the
// first menu with its first item chosen and closes an open one, and the title that holds the
// keyboard focus (after Alt, or Escape in a menu) is highlighted as the style highlights an open
// one, since some styles, Qt's Fusion among them, draw it like any other. Its menus take its
// colours.
#pragma once

#include <QMenuBar>

class MenuBar : public QMenuBar {
    Q_OBJECT

public:
    explicit MenuBar(QWidget* parent = nullptr);

    // The menu that is open from the bar, if any.
    QMenu* openMenu() const;

    // What F10 does: leaves the bar when a menu is open or a title has the focus, otherwise
    // opens the first menu.
    void toggleFromKeyboard();

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
    void actionEvent(QActionEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leaveKeyboard();
    QPalette fixedColours() const;
};
