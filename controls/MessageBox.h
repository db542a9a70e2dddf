// SPDX-License-Identifier: MIT
// The program's message box: Qt's own, modal, titled with the application's title, with no icon,
// the plain text wrapped to at most half the screen's width and one "OK" button that Enter and
// Escape press as well; it belongs to the window it is shown over and opens in the middle of the
// screen. ShowMessage shows one and returns when it is closed.
#pragma once

#include <QMessageBox>

class QLabel;
class QPushButton;

class MessageBox : public QMessageBox {
    Q_OBJECT

public:
    explicit MessageBox(const QString& text, QWidget* parent = nullptr);

    QLabel* textLabel() const;
    QPushButton* okButton() const { return ok_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void centreOnScreen();

    QPushButton* ok_;
};

// Shows the text over the given window, or over the active one.
void ShowMessage(const QString& text, QWidget* window = nullptr);

// The title every message box bears; until one is given, the application's display name.
void SetMessageTitle(const QString& title);
QString MessageTitle();
