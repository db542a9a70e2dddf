// SPDX-License-Identifier: MIT
// What is painted over a text, at the scale QT_SCALE_FACTOR sets (1 when unset): where the
// design's labels overlap, no label's background covers another's letters, and the Calculate
// button's focus cue frames its word without crossing a letter. Pixels are compared in the
// screen's own, so that rounding at fractional scales counts too.
#include "Button.h"
#include "Label.h"
#include "RadioGroup.h"
#include "TrackBar.h"
#include "Unit1.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

QImage grabbed(QWidget* widget, const QRect& area) {
    QCoreApplication::processEvents();
    return widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels in which two images of the same place differ.
QList<QPoint> differences(const QImage& a, const QImage& b) {
    QList<QPoint> out;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                out << QPoint(x, y);
    return out;
}

// Shows the client's area with the texts of some labels taken out, their geometry left as it is.
QImage without(QWidget* client, const QList<Label*>& blank, const QRect& area) {
    QStringList texts;
    for (Label* label : blank) {
        texts << label->text();
        label->setText(QString());
    }
    QImage image = grabbed(client, area);
    for (qsizetype i = 0; i < blank.size(); ++i)
        blank[i]->setText(texts[i]);
    return image;
}

} // namespace

class TestOverlaps : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TMirtal2> window;

private slots:
    void initTestCase() {
        window = std::make_unique<TMirtal2>();
        window->Pause = [](int) {};
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanupTestCase() { window.reset(); }

    void noBackgroundCoversAnotherLabelsText_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("strength");
        QTest::newRow("Russian") << "rus" << 40;
        QTest::newRow("English") << "eng" << 40;
        QTest::newRow("English, the strongest") << "eng" << 96;
        QTest::newRow("English, the weakest") << "eng" << 4;
    }
    void noBackgroundCoversAnotherLabelsText() {
        QFETCH(QString, code);
        QFETCH(int, strength);
        window->ApplyLanguage(code);
        window->TrackBar1->setValue(strength);
        window->Button1Click();
        QWidget* client = window->client;
        const QList<Label*> labels = client->findChildren<Label*>();
        int overlapping = 0;
        for (Label* text : labels) {
            for (Label* other : labels) {
                const QRect area = text->geometry();
                if (other == text || !other->geometry().intersects(area))
                    continue;
                ++overlapping;
                const QString pair = text->objectName() + " under " + other->objectName();
                // The text's own letters, with the other label out of the way.
                other->hide();
                const QImage alone = without(client, {}, area);
                const QList<QPoint> letters = differences(alone, without(client, {text}, area));
                other->show();
                QVERIFY2(!letters.isEmpty(), qPrintable(pair));
                // The other's letters where they fall on these.
                const QList<QPoint> otherLetters = differences(
                    without(client, {text}, area), without(client, {text, other}, area));
                // Every letter pixel looks as it does alone, where the other writes nothing.
                const QImage both = without(client, {}, area);
                for (const QPoint& p : letters)
                    if (!otherLetters.contains(p))
                        QVERIFY2(both.pixel(p) == alone.pixel(p),
                                 qPrintable(QString("%1: covered at %2,%3 (device pixels)")
                                                .arg(pair)
                                                .arg(p.x())
                                                .arg(p.y())));
            }
        }
        // The headings and numbers the design places over each other are among them.
        QVERIFY(overlapping > 0 || code == "rus");
    }

    void focusCueLeavesTheWordAlone_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("Russian") << "rus";
        QTest::newRow("English") << "eng";
    }
    void focusCueLeavesTheWordAlone() {
        QFETCH(QString, code);
        window->ApplyLanguage(code);
        auto* button = qobject_cast<Button*>(window->Button1);
        QVERIFY(button);
        const QRect area = button->rect();
        window->RadioGroup1->selectedItem()->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(!button->hasFocus());
        const QImage plain = grabbed(button, area);
        const QString text = button->text();
        button->setText(QString());
        const QList<QPoint> word = differences(plain, grabbed(button, area));
        button->setText(text);
        QVERIFY(!word.isEmpty());

        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        const QList<QPoint> cue = differences(plain, grabbed(button, area));
        QVERIFY(!cue.isEmpty());
        for (const QPoint& p : cue)
            QVERIFY2(
                !word.contains(p),
                qPrintable(QString("the cue crosses the word at %1,%2").arg(p.x()).arg(p.y())));
    }
};

QTEST_MAIN(TestOverlaps)
#include "tst_overlaps.moc"
