// SPDX-License-Identifier: MIT
// The program's one window. It reads the sliders and radio groups, asks the estimate and the
// texts for what to show, and writes the answers into its labels; the rules live elsewhere.
#pragma once

#include "Language.h"
#include "ProgressBar.h"

#include <QFont>
#include <QMainWindow>

#include <functional>

class Bevel;
class KeyRepeat;
class Label;
class RadioGroup;
class StatusBar;
class TrackBar;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

class TMirtal2 : public QMainWindow {
    Q_OBJECT

public:
    explicit TMirtal2(QWidget* parent = nullptr);

    static constexpr int ClientWidth = 601;
    static constexpr int ClientHeight = 460;
    // Where the window opens when the screen has room for it there.
    static constexpr QPoint DesignedPosition{145, 22};

    Language currentLanguage() const { return currentLanguage_; }

    // "rus" selects Russian, any other code English; rewrites every switchable text.
    void ApplyLanguage(const QString& code);

    // Handlers.
    void FormKeyPress(QChar key);
    void Button1Click();
    void TrackBar1Change();
    void TrackBar2Change();
    void TrackBar3Change();
    void texct1Click();
    void N2Click();
    void N3Click();
    void Russian1Click();
    void English1Click();

    // How the progress sweep pauses between its steps, in milliseconds.
    std::function<void(int milliseconds)> Pause;

    // The widgets that take focus, in tab order; a radio group stands for its selected item.
    QList<QWidget*> focusStops() const;

    QWidget* client = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* N1 = nullptr;
    QAction* texct1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N3 = nullptr;
    QMenu* fff = nullptr;
    QAction* Russian1 = nullptr;
    QAction* English1 = nullptr;

    Bevel* Bevel1 = nullptr;
    Label* Label1 = nullptr;
    Label* Label8 = nullptr;
    TrackBar* TrackBar1 = nullptr;
    RadioGroup* RadioGroup3 = nullptr;
    RadioGroup* RadioGroup5 = nullptr;
    Label* Label7 = nullptr;
    Label* Label10 = nullptr;
    Label* Label11 = nullptr;
    TrackBar* TrackBar2 = nullptr;
    Label* Label6 = nullptr;
    Label* Label12 = nullptr;
    Label* Label13 = nullptr;
    TrackBar* TrackBar3 = nullptr;
    RadioGroup* RadioGroup7 = nullptr;
    Label* Label2 = nullptr;
    Label* Label3 = nullptr;
    RadioGroup* RadioGroup2 = nullptr;
    RadioGroup* RadioGroup4 = nullptr;
    RadioGroup* RadioGroup6 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;
    RadioGroup* RadioGroup9 = nullptr;
    Bevel* Bevel2 = nullptr;
    QLabel* Image2 = nullptr;
    RadioGroup* RadioGroup8 = nullptr;
    RadioGroup* RadioGroup10 = nullptr;
    QPushButton* Button1 = nullptr;
    ProgressBar* ProgressBar1 = nullptr;
    StatusBar* StatusBar1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void createMenu();
    void createControls();
    void bindHandlers();
    void updatePicture();
    void keepOnScreen(const QMargins& frame);
    void setStrengthHeading(const QString& text);

    Language currentLanguage_ = Language::Russian;
    // The face of the headings, which the strength heading is set tighter than where it would
    // run into the figure beside it, down to this share of its letters' spacing (percent).
    QFont headingFace_;
    static constexpr int minimumHeadingSpacing = 90;
    bool watchingScreen_ = false;
    bool shown_ = false;
    KeyRepeat* enterKeys_ = nullptr;
    // Where the window's client area opened, kept on the screen.
    QPoint place_ = DesignedPosition;
};

// The program's main window while it runs.
extern TMirtal2* Mirtal2;
