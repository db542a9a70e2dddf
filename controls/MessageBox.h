// SPDX-License-Identifier: MIT
// The program's message box: a modal box titled with the application's title, with no icon,
// the plain text wrapped to at most half the screen's width and one "OK" button that Enter and
// Escape press as well. ShowMessage shows one and returns when it is closed.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class MessageBox : public QDialog {
    Q_OBJECT

public:
    explicit MessageBox(const QString& text, QWidget* parent = nullptr);

    QLabel* textLabel() const { return text_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void centreOnScreen();

    QLabel* text_;
    QPushButton* ok_;
};

void ShowMessage(const QString& text);
