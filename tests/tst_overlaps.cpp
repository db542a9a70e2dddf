// SPDX-License-Identifier: MIT
// What is painted over a text, at the scale QT_SCALE_FACTOR sets (1 when unset): where the
// design's labels overlap, no label's background covers another's letters, and the Calculate
// button's focus cue frames its word without crossing a letter; the strength heading stands a
// space apart from the figure beside it, in either language. Pixels are compared in the
// screen's own, so that rounding at fractional scales counts too.
#include "Button.h"
#include "Label.h"
#include "RadioGroup.h"
#include "TrackBar.h"
#include "Unit1.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QRadioButton>
#include <QTest>

#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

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
#ifdef Q_OS_WIN
        // Windows' own styles animate the default button (a pulse of two seconds) and blend
        // between states while its window is active; with the system's client-area animations on,
        // two grabs of the same button differ in its frame. This process draws without them.
        QVERIFY(SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, nullptr, 0));
#endif
        window = std::make_unique<TMirtal2>();
        window->Pause = [](int) {};
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanupTestCase() {
        window.reset();
    }

    void noBackgroundCoversAnotherLabelsText_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("strength");
        // A heading of its own, long enough to reach under the figure beside it, as a heading
        // may in a face wider than those the window was laid out with; empty for the language's.
        QTest::addColumn<QString>("heading");
        QTest::newRow("Russian") << "rus" << 40 << QString();
        QTest::newRow("English") << "eng" << 40 << QString();
        QTest::newRow("English, the strongest") << "eng" << 96 << QString();
        QTest::newRow("English, the weakest") << "eng" << 4 << QString();
        QTest::newRow("a heading under the figure")
            << "eng" << 40 << QString("%alc. in the beverage, strong");
    }
    void noBackgroundCoversAnotherLabelsText() {
        QFETCH(QString, code);
        QFETCH(int, strength);
        QFETCH(QString, heading);
        window->ApplyLanguage(code);
        window->TrackBar1->setValue(strength);
        window->Button1Click();
        if (!heading.isEmpty())
            window->Label1->setCaption(heading);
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
        // The long heading lies over the figure.
        QVERIFY(overlapping > 0 || heading.isEmpty());
    }

    void strengthHeadingStandsApartFromTheFigure_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("strength");
        QTest::newRow("Russian") << "rus" << 40;
        QTest::newRow("English") << "eng" << 40;
        QTest::newRow("English, the strongest") << "eng" << 96;
        QTest::newRow("English, the weakest") << "eng" << 4;
        QTest::newRow("Russian after English") << "rus" << 40;
    }
    void strengthHeadingStandsApartFromTheFigure() {
        QFETCH(QString, code);
        QFETCH(int, strength);
        window->ApplyLanguage(code);
        window->TrackBar1->setValue(strength);
        QWidget* client = window->client;
        Label* heading = window->Label1;
        Label* figure = window->Label8;
        const QRect area = heading->geometry().united(figure->geometry());
        const QImage both = without(client, {}, area);
        const QList<QPoint> headingLetters = differences(both, without(client, {heading}, area));
        const QList<QPoint> figureLetters = differences(both, without(client, {figure}, area));
        QVERIFY(!headingLetters.isEmpty() && !figureLetters.isEmpty());
        int headingEnd = -1, figureStart = both.width();
        for (const QPoint& p : headingLetters)
            headingEnd = qMax(headingEnd, p.x());
        for (const QPoint& p : figureLetters)
            figureStart = qMin(figureStart, p.x());
        // At least the width of a space of the headings' face between the last letter and the
        // figure, in the screen's pixels.
        const qreal ratio = client->devicePixelRatioF();
        const int space =
            qFloor(QFontMetricsF(window->Label2->font()).horizontalAdvance(u' ') * ratio);
        const int gap = figureStart - headingEnd - 1;
        QVERIFY2(gap >= space, qPrintable(QString("%1 px between \"%2\" and \"%3\", a space is %4")
                                              .arg(gap)
                                              .arg(heading->text(), figure->text())
                                              .arg(space)));
        // Where the heading fits, it keeps the face of the other headings and its place.
        if (code == "rus")
            QCOMPARE(heading->font(), window->Label2->font());
        QCOMPARE(heading->pos(), QPoint(4, 4));
        QCOMPARE(figure->pos(), QPoint(156, 6));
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
