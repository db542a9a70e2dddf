// SPDX-License-Identifier: MIT
// A captioned group of radio items in one column, spread evenly over the group's height.
// Items are addressed by index; exactly one is always selected (itemIndex), and replacing an
// item's text keeps the selection. On an item, each arrow key selects the next or previous item,
// wrapping around at the ends.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QList>
#include <QRadioButton>
#include <QStringList>

class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit RadioGroup(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const;

    // Replaces all items; the selection stays where it was if that index still exists.
    void setItems(const QStringList& items);
    void setItemText(int index, const QString& text);
    QString itemText(int index) const;
    int count() const { return int(items_.size()); }

    int itemIndex() const;
    void setItemIndex(int index);

    QRadioButton* item(int index) const { return items_.value(index); }
    QRadioButton* selectedItem() const { return item(itemIndex()); }

signals:
    void itemIndexChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void arrangeItems();

    QButtonGroup buttons_;
    QList<QRadioButton*> items_;
};
