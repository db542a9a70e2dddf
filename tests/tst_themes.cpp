// SPDX-License-Identifier: MIT
// Every text of the window, its menus and its message boxes reads under a dark desktop theme, and
// looks as under a light one: the design's navy and red need the light faces they were chosen for.
// A dark theme reaches widgets as the application's palette, before the window opens or while it
// runs.
#include "InterfaceTexts.h"
#include "Label.h"
#include "LightPalette.h"
#include "MessageBox.h"
#include "RadioGroup.h"
#include "StatusBar.h"
#include "Unit1.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

#include <array>
#include <cmath>
#include <memory>

namespace {

// The relative luminance of a colour, as the Web Content Accessibility Guidelines define it.
double luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// From 1 (no contrast) to 21 (black on white).
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour that covers most of an image but the ink's: what a text in it stands on.
QColor commonest(const QImage& image, const QColor& ink) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb pixel = image.pixel(x, y) | 0xff000000u; pixel != ink.rgb())
                ++counts[pixel];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor(best);
}

// A dark theme's colours, those of KDE's Breeze Dark.
QPalette darkPalette() {
    const QColor text(239, 240, 241);
    const QColor face(49, 54, 59);
    QPalette palette(text, face, face.lighter(150), face.darker(150), face.darker(120), text,
                     Qt::white, QColor(35, 38, 41), face);
    palette.setColor(QPalette::Highlight, QColor(61, 174, 233));
    palette.setColor(QPalette::HighlightedText, text);
    return palette;
}

// The WCAG's least contrast for text. The result line is the design's bold red, which reaches
// 3.5 on the light face; the dark inks on the dark face, the fault this guards against, reach
// about 1.3.
constexpr double leastContrast = 4.5;
constexpr double leastContrastOfTheRedLine = 3.0;

struct Text {
    QString where;
    QColor ink;
    QColor ground;
    double least = leastContrast;
};

// A text in the colour of a role of a control's palette, on what the window shows inside the
// control's frame.
Text textOf(const QString& where, QWidget* widget, QPalette::ColorRole role) {
    const QColor ink = widget->palette().color(role);
    QWidget* top = widget->window();
    constexpr int frame = 3;
    const QRect area = QRect(widget->mapTo(top, QPoint(0, 0)), widget->size())
                           .adjusted(frame, frame, -frame, -frame);
    return {where, ink, commonest(top->grab(area).toImage(), ink)};
}

} // namespace

class TestThemes : public QObject {
    Q_OBJECT

private:
    QPalette original;
    QList<QPalette> originals;

    // A theme gives its colours to the application and, where it has some of their own, to these
    // kinds of widget.
    static constexpr std::array themedClasses{
        "QToolButton",      "QAbstractButton", "QCheckBox",
        "QRadioButton",     "QHeaderView",     "QAbstractItemView",
        "QMessageBoxLabel", "QTabBar",         "QLabel",
        "QGroupBox",        "QMenu",           "QMenuBar",
        "QTextEdit",        "QTextControl",    "QLineEdit"};

    static void setDarkTheme() {
        QApplication::setPalette(darkPalette());
        for (const char* name : themedClasses)
            QApplication::setPalette(darkPalette(), name);
    }

    static QList<Text> windowTexts(TMirtal2& window) {
        QList<Text> texts;
        for (Label* label : window.findChildren<Label*>()) {
            Text text = textOf(label->objectName(), label, QPalette::WindowText);
            if (label == window.Label3)
                text.least = leastContrastOfTheRedLine;
            texts << text;
        }
        for (RadioGroup* group : window.findChildren<RadioGroup*>()) {
            texts << textOf(group->objectName(), group, QPalette::WindowText);
            for (int i = 0; i < group->count(); ++i)
                texts << textOf(QString("%1 item %2").arg(group->objectName()).arg(i),
                                group->item(i), QPalette::WindowText);
        }
        texts << textOf("Button1", window.Button1, QPalette::ButtonText);
        for (QLabel* panel : window.StatusBar1->findChildren<QLabel*>())
            texts << textOf("status panel " + panel->text(), panel, QPalette::WindowText);
        texts << textOf("the menu bar", window.MainMenu1, QPalette::ButtonText);
        for (QMenu* menu : {window.N1, window.fff}) {
            menu->popup(window.mapToGlobal(QPoint(0, 0)));
            if (!QTest::qWaitForWindowExposed(menu))
                return texts;
            texts << textOf("menu " + menu->objectName(), menu, QPalette::Text);
            menu->hide();
        }
        return texts;
    }

    static QList<Text> boxTexts(QWidget* owner) {
        MessageBox box(QString::fromUtf8(OneFormTexts().warningMessage), owner);
        box.show();
        if (!QTest::qWaitForWindowExposed(&box))
            return {};
        return {textOf("the box's text", box.textLabel(), QPalette::WindowText),
                textOf("the box's button", box.okButton(), QPalette::ButtonText)};
    }

    static void checkTexts(const QList<Text>& texts) {
        QVERIFY(!texts.isEmpty());
        for (const Text& text : texts) {
            const double ratio = contrast(text.ink, text.ground);
            QVERIFY2(ratio >= text.least,
                     qPrintable(QString("%1: %2 on %3 has a contrast of %4")
                                    .arg(text.where, text.ink.name(), text.ground.name())
                                    .arg(ratio, 0, 'f', 2)));
        }
    }

private slots:
    void initTestCase() {
        original = QApplication::palette();
        for (const char* name : themedClasses)
            originals << QApplication::palette(name);
    }
    void cleanup() {
        QApplication::setPalette(original);
        for (qsizetype i = 0; i < originals.size(); ++i)
            QApplication::setPalette(originals[i], themedClasses[std::size_t(i)]);
    }

    // Under Qt's generic theme the fixed colours are those the window had anyway, so it looks as
    // it always did.
    void lightPaletteIsTheGenericOne() {
        if (QApplication::style()->name().compare("fusion", Qt::CaseInsensitive) != 0)
            QSKIP("the platform's own style is in use");
        const QPalette light = LightPalette();
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                if (role == QPalette::NoRole)
                    continue;
                const auto g = QPalette::ColorGroup(group);
                const auto r = QPalette::ColorRole(role);
                QVERIFY2(light.color(g, r) == original.color(g, r),
                         qPrintable(QString("group %1 role %2: %3, not %4")
                                        .arg(group)
                                        .arg(role)
                                        .arg(light.color(g, r).name(QColor::HexArgb),
                                             original.color(g, r).name(QColor::HexArgb))));
            }
    }

    void everyTextReads_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("darkFirst");
        QTest::addColumn<bool>("calculated");
        QTest::newRow("light theme") << "rus" << false << false;
        QTest::newRow("dark theme before the window opens, Russian") << "rus" << true << false;
        QTest::newRow("dark theme before the window opens, English") << "eng" << true << true;
        QTest::newRow("dark theme while the window runs, Russian") << "rus" << false << true;
    }
    void everyTextReads() {
        QFETCH(QString, code);
        QFETCH(bool, darkFirst);
        QFETCH(bool, calculated);
        const bool dark = darkFirst || QByteArray(QTest::currentDataTag()).contains("dark");
        // The texts of a window shown in the language, under the light theme or a dark one.
        const auto textsUnder = [&](bool darkTheme) {
            QList<Text> texts;
            if (darkTheme && darkFirst)
                setDarkTheme();
            auto window = std::make_unique<TMirtal2>();
            window->Pause = [](int) {};
            window->show();
            if (!QTest::qWaitForWindowExposed(window.get()))
                return texts;
            if (darkTheme && !darkFirst)
                setDarkTheme();
            window->ApplyLanguage(code);
            if (calculated)
                window->Button1Click();
            QCoreApplication::processEvents();
            texts = windowTexts(*window) + boxTexts(window.get());
            cleanup();
            return texts;
        };
        const QList<Text> texts = textsUnder(dark);
        checkTexts(texts);
        if (QTest::currentTestFailed() || !dark)
            return;

        // And each looks as it does under the light theme: the same ink on the same ground.
        const QList<Text> light = textsUnder(false);
        QCOMPARE(texts.size(), light.size());
        for (qsizetype i = 0; i < texts.size(); ++i) {
            QCOMPARE(texts[i].where, light[i].where);
            QVERIFY2(
                texts[i].ink == light[i].ink && texts[i].ground == light[i].ground,
                qPrintable(QString("%1: %2 on %3, under the light theme %4 on %5")
                               .arg(texts[i].where, texts[i].ink.name(), texts[i].ground.name(),
                                    light[i].ink.name(), light[i].ground.name())));
        }
    }
};

QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
