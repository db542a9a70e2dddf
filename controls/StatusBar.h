// SPDX-License-Identifier: MIT
// A status bar of sunken text panels laid out left to right: each has a fixed width except the
// last, which stretches to the right edge. Panels are addressed by index.
#pragma once

#include <QLabel>
#include <QList>
#include <QWidget>

class StatusBar : public QWidget {
    Q_OBJECT

public:
    explicit StatusBar(QWidget* parent = nullptr);

    void addPanel(int width, const QString& text);
    int panelCount() const { return int(panels_.size()); }
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);
    QLabel* panel(int index) const { return panels_.value(index).label; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Panel {
        int width;
        QLabel* label;
    };
    void arrangePanels();

    QList<Panel> panels_;
};
