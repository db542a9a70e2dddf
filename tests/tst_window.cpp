// SPDX-License-Identifier: MIT
// The window as it opens: every control where the layout puts it, the menu, the picture, the
// icons and the tab order.
#include "Bevel.h"
#include "BuildInfo.h"
#include "Faces.h"
#include "Icons.h"
#include "Label.h"
#include "LazyFrames.h"
#include "LightPalette.h"
#include "ProgressBar.h"
#include "RadioGroup.h"
#include "StatusBar.h"
#include "TrackBar.h"
#include "Unit1.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>

namespace {

const QColor navy(0, 0, 128);
const QColor red(255, 0, 0);
// This constant is also a selector: checkFace compares the designed face with it and treats any
// other name as belonging to the MS Sans Serif list, so a third face would need its own branch
// there.
const QString au = "Arial Unicode MS";
const QString mss = "MS Sans Serif";

// The text colour a control was given, from the role its kind paints text with.
QColor textColour(const QWidget* widget) {
    // A push button paints its text in ButtonText, the other controls in WindowText. Reading the
    // wrong role would compare a colour that the text is not drawn in.
    const auto role =
        qobject_cast<const QPushButton*>(widget) ? QPalette::ButtonText : QPalette::WindowText;
    return widget->palette().color(role);
}

// A font asks for the first family of its designed list that this system has, and is drawn with
// it; where the system has none of them, it asks for the whole list.
void checkFace(const QFont& font, const QString& designedFace) {
    const QStringList& designed = designedFace == au ? ArialUnicodeFaces : MsSansSerifFaces;
    // value(0) gives an empty string for an empty list instead of stopping the program, so a lost
    // list fails here with a readable message. It also fixes the order: the designed face must
    // head its own list of substitutes.
    QCOMPARE(designed.value(0), designedFace);
    // QFontInfo tells which family the system really matched, whereas the font itself only knows
    // what was asked for. The two branches below depend on that difference.
    const QString resolved = QFontInfo(font).family();
    if (designed.contains(resolved)) {
        QCOMPARE(font.families(), QStringList{resolved});
        const QStringList installed = QFontDatabase::families();
        // The families before the resolved one must not be installed, or the choice skipped a
        // better match. If the third family was resolved, the first two are looked up; if the
        // first was, mid(0, 0) is empty and nothing is checked.
        for (const QString& earlier : designed.mid(0, designed.indexOf(resolved)))
            QVERIFY2(!installed.contains(earlier), qPrintable(earlier));
    } else {
        QCOMPARE(font.families(), designed);
    }
}

// Names a tab stop. An item inside a radio group answers with its group's name, so the tab order
// can be written as a list of groups without knowing which item takes the focus. A null widget,
// meaning that nothing has the focus, gives "(none)" rather than a crash.
QString stopName(const QWidget* widget) {
    if (!widget)
        return "(none)";
    if (qobject_cast<const RadioGroup*>(widget->parentWidget()))
        return widget->parentWidget()->objectName();
    return widget->objectName();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. Most tests read the window before it is shown, which is enough for
// geometry, texts and ranges; those that need painting, focus or the final size show it first and
// wait.
class TestWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TMirtal2> window;

    struct Row {
        const char* name;
        const char* kind;
        QRect geometry;
        QString family;
        int pixels;
        QColor colour;
        QVariant content; // text, items, or a range and position
    };

private slots:
    // Runs before each test and before each data row, so a test may move sliders, change captions
    // or select items without affecting the next one.
    void init() { window = std::make_unique<TMirtal2>(); }
    void cleanup() { window.reset(); }

    // One row for each control, named after the object name that control() looks up. Fields that
    // do not apply are left empty, and control() skips the matching check: an empty family skips
    // font, pixel size and weight, and an invalid colour skips the colour.
    void control_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QList<int>>("rangeAndPosition");

        // The last list means different things by kind: for a radio group it holds the selected
        // index alone, for a track bar or the progress bar it holds minimum, maximum and position.
        // So {4, 96, 40} is a slider from 4 to 96 standing at 40.
        const auto row = [](const char* name, const char* kind, QRect geometry, QString family,
                            int pixels, bool bold, QColor colour, QString text,
                            QStringList items = {}, QList<int> range = {}) {
            // The values must be streamed in the order in which the columns were added above, and
            // with exactly their types, since Qt Test checks each one against its column.
            QTest::newRow(name) << QString(name) << QByteArray(kind) << geometry << family << pixels
                                << bold << colour << text << items << range;
        };
        // A default QColor is invalid, which is how a row says that its text colour is not
        // checked.
        const QColor none;
        // Labels size themselves to their text: only their top-left corner is fixed.
        row("Bevel1", "Bevel", {0, 0, 601, 9}, {}, 0, false, none, {});
        // A width and height of 0 make the rectangle empty, and control() then compares the
        // position alone and expects the size to be the label's own size hint.
        row("Label1", "Label", {4, 4, 0, 0}, au, 16, false, navy, "Крепость напитка");
        row("Label8", "Label", {156, 6, 0, 0}, mss, 16, false, navy, "40°");
        row("TrackBar1", "TrackBar", {4, 26, 165, 13}, {}, 0, false, none, {}, {}, {4, 96, 40});
        row("RadioGroup3", "RadioGroup", {8, 56, 161, 55}, au, 11, false, none,
            "Пивом запивать будем ?", {"Будем", "Не будем"}, {0});
        row("RadioGroup5", "RadioGroup", {8, 118, 161, 59}, au, 11, false, none, "Ваш пол",
            {"Мужской", "Женский"}, {0});
        row("Label7", "Label", {5, 183, 0, 0}, au, 16, false, navy, "Ваш возраст");
        row("Label10", "Label", {114, 185, 0, 0}, mss, 16, false, navy, "20");
        row("Label11", "Label", {135, 185, 0, 0}, mss, 16, false, navy, "лет");
        row("TrackBar2", "TrackBar", {2, 212, 169, 13}, {}, 0, false, none, {}, {}, {15, 90, 20});
        row("Label6", "Label", {4, 230, 0, 0}, au, 16, false, navy, "Ваш вес");
        row("Label12", "Label", {115, 232, 0, 0}, mss, 16, false, navy, "70");
        row("Label13", "Label", {145, 232, 0, 0}, mss, 16, false, navy, "кг.");
        row("TrackBar3", "TrackBar", {2, 255, 170, 13}, {}, 0, false, none, {}, {}, {30, 180, 70});
        row("RadioGroup7", "RadioGroup", {6, 272, 163, 64}, au, 11, false, none, "Похмелье",
            {"Бывает", "Бывает часто", "Не бывает"}, {0});
        row("Label2", "Label", {11, 342, 0, 0}, au, 16, false, navy, "Вы можете выпить:");
        row("Label3", "Label", {10, 366, 0, 0}, au, 16, true, red, "ПОКА НЕ ИЗВЕСТНО");
        row("RadioGroup2", "RadioGroup", {180, 8, 189, 57}, au, 11, false, none, "Желаемый эффект",
            {"Расслабиться", "Напиться", "Напиться до поросячего визга"}, {0});
        row("RadioGroup4", "RadioGroup", {179, 66, 190, 73}, au, 11, false, none, "Закуска",
            {"Без закуски", "Запивать", "Холодная", "Горячая"}, {1});
        row("RadioGroup6", "RadioGroup", {179, 140, 189, 73}, au, 11, false, none, "Ваш уровень",
            {"Начинающий", "Любитель", "Проффи", "Мастер!"}, {1});
        row("RadioGroup1", "RadioGroup", {179, 215, 189, 57}, au, 11, false, none, "Курю ли я",
            {"Да, ну и что ?", "Нет, на фиг надо...", "Ну, когда выпью."}, {2});
        row("RadioGroup9", "RadioGroup", {179, 274, 189, 63}, mss, 11, false, none,
            "За какое время", {"За вечер", "За сутки", "Одним махом"}, {0});
        row("Bevel2", "Bevel", {375, 14, 220, 209}, {}, 0, false, none, {});
        row("Image2", "QLabel", {378, 18, 221, 201}, {}, 0, false, none, {});
        row("RadioGroup8", "RadioGroup", {378, 232, 215, 61}, mss, 11, false, none,
            "Где будем пить", {"Дома", "На улице", "На природе"}, {0});
        row("RadioGroup10", "RadioGroup", {378, 295, 215, 66}, mss, 11, false, none,
            "Танцевать после будем ?", {"Нет уж, увольте..", "Будем.", "Будем, да под частушки."},
            {0});
        row("Button1", "Button", {376, 385, 217, 36}, au, 36, false, navy, "РАСЧЕТ");
        // The bar is 603 pixels wide in a window of 601, so its last two columns lie beyond the
        // window's edge.
        row("ProgressBar1", "ProgressBar", {0, 429, 603, 11}, {}, 0, false, none, {}, {},
            {0, 100, 0});
        // The first panel's text is compared whole, with the version joined to it at compile time;
        // the second text is only the beginning of what the panel shows.
        row("StatusBar1", "StatusBar", {0, 441, 601, 19}, {}, 0, false, none, {},
            {"Mirtal2 version " MIRTAL2_VERSION, "Новые версии программы на http"});
    }
    void control() {
        QFETCH(QString, name);
        QFETCH(QByteArray, kind);
        QFETCH(QRect, geometry);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(QColor, colour);
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QFETCH(QList<int>, rangeAndPosition);

        // The search goes through the whole tree of children, so the next check makes sure that
        // the control sits directly in the central widget. The designed coordinates are relative
        // to that widget and would mean something else under another parent.
        auto* widget = window->findChild<QWidget*>(name);
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->parentWidget(), window->centralWidget());
        // The class name must match exactly. A plain base class in place of the program's own
        // control would still pass the casts further down, but not this line.
        QCOMPARE(QByteArray(widget->metaObject()->className()), kind);

        if (geometry.isEmpty()) {
            QCOMPARE(widget->pos(), geometry.topLeft());
            QCOMPARE(widget->size(), widget->sizeHint());
        } else {
            QCOMPARE(widget->geometry(), geometry);
        }
        if (!family.isEmpty()) {
            checkFace(widget->font(), family);
            // A failed check inside checkFace returns from checkFace alone, so the failure has to
            // be asked for here to stop this test as well.
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(widget->font().pixelSize(), pixels);
            QCOMPARE(widget->font().bold(), bold);
        }
        if (colour.isValid())
            QCOMPARE(textColour(widget), colour);

        // Image2 is a QLabel too, but its row has no text because it shows a picture, so the test
        // for an empty text keeps it out of this branch.
        if (auto* label = qobject_cast<QLabel*>(widget); label && !text.isEmpty()) {
            QCOMPARE(label->text(), text);
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), text);
            QVERIFY(button->isDefault());
        }
        if (auto* group = qobject_cast<RadioGroup*>(widget)) {
            QCOMPARE(group->caption(), text);
            // The count has to be compared before the loop: a mismatch ends the test here, so
            // items[i] cannot run past the expected list.
            QCOMPARE(group->count(), int(items.size()));
            for (int i = 0; i < group->count(); ++i)
                QCOMPARE(group->itemText(i), items[i]);
            QCOMPARE(group->itemIndex(), rangeAndPosition.value(0));
            int checked = 0;
            // The buttons are counted one by one, apart from what itemIndex() reports, so a group
            // that names an index but shows no button or two buttons checked is noticed.
            for (int i = 0; i < group->count(); ++i)
                checked += group->item(i)->isChecked() ? 1 : 0;
            QCOMPARE(checked, 1);
        }
        if (auto* slider = qobject_cast<QSlider*>(widget)) {
            QCOMPARE(slider->orientation(), Qt::Horizontal);
            QCOMPARE(slider->tickPosition(), QSlider::TicksBelow);
            QCOMPARE(slider->tickInterval(), 1);
            // The extra parentheses keep the commas inside the braces from being taken as
            // separators between the macro's arguments.
            QCOMPARE((QList<int>{slider->minimum(), slider->maximum(), slider->value()}),
                     rangeAndPosition);
        }
        if (auto* bar = qobject_cast<QProgressBar*>(widget))
            QCOMPARE((QList<int>{bar->minimum(), bar->maximum(), bar->value()}), rangeAndPosition);
        if (auto* status = qobject_cast<StatusBar*>(widget)) {
            QCOMPARE(status->panelCount(), 2);
            QCOMPARE(status->panelText(0), items[0]);
            QCOMPARE(status->panel(0)->width(), 110);
            QVERIFY(status->panelText(1).startsWith(items[1]));
            // right() of a QRect is the last column inside it, not the one after. On a bar 601
            // pixels wide the last panel must therefore end at 600.
            QCOMPARE(status->panel(1)->geometry().right(), status->width() - 1);
            // The window has not been shown, so isVisible() would be false for all of its
            // children. isVisibleTo() asks instead whether the panel would appear once the bar
            // does.
            for (int i = 0; i < status->panelCount(); ++i)
                QVERIFY(status->panel(i)->isVisibleTo(status));
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
        }
        if (qobject_cast<QProgressBar*>(widget))
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    }

    // The panels stand 2 pixels apart and 2 below the bar's top, the bar's face showing between
    // them; the last reaches the right edge.
    void statusPanelsKeepTheirGap() {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        StatusBar* status = window->StatusBar1;
        QCOMPARE(status->panel(0)->geometry(), QRect(0, 2, 110, 17));
        // The second panel starts at 110 + 2 = 112 and is 601 - 112 = 489 pixels wide, so it
        // covers the columns up to 600. Both panels are 17 high and start at 2, which fills the
        // bar's height of 19.
        QCOMPARE(status->panel(1)->geometry(), QRect(112, 2, 601 - 112, 17));
        QCoreApplication::processEvents();
        const QImage bar = status->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = bar.devicePixelRatio();
        const QRgb face = status->palette().color(QPalette::Window).rgb();
        // Takes a position in logical pixels and looks up the device pixel under its centre, so
        // the test holds on a scaled screen. At a ratio of 1.5, column 110 becomes 110.5 * 1.5 =
        // 165.75 and pixel 165 is read.
        const auto faceShows = [&](int x, int y) {
            return bar.pixel(QPoint(qFloor((x + 0.5) * ratio), qFloor((y + 0.5) * ratio))) == face;
        };
        // The first panel covers columns 0 to 109 and the second begins at 112, which leaves 110
        // and 111 for the gap. The loop starts at row 2, where the panels start.
        for (int y = 2; y < status->height(); ++y)
            for (int x : {110, 111})
                QVERIFY2(faceShows(x, y),
                         qPrintable(QString("not the bar's face at %1,%2").arg(x).arg(y)));
        // The panels' own sunken edges on either side of the gap.
        QVERIFY(!faceShows(109, 10) || !faceShows(112, 10));
    }

    // The bar drawn at a position: filled from the left in the highlight colour up to its share
    // of the channel, the rest left as the channel's face.
    void progressBarFill_data() {
        QTest::addColumn<int>("position");
        QTest::newRow("empty") << 0;
        QTest::newRow("one step") << 1;
        QTest::newRow("half") << 50;
        QTest::newRow("full") << 100;
    }
    void progressBarFill() {
        QFETCH(int, position);
        ProgressBar bar;
        bar.setRange(0, 100);
        bar.resize(603, 11);
        bar.setValue(position);
        const QImage image = bar.grab().toImage();
        const QColor fill = bar.palette().color(QPalette::Highlight);
        // The frame takes 2 pixels on each side, so the channel is 603 - 4 = 599 wide and runs
        // from x = 2 to 600. With integer division, position 1 fills 599 / 100 = 5 pixels,
        // position 50 fills 299 and position 100 all 599.
        const int inner = bar.width() - 4;
        QCOMPARE(bar.filledWidth(), inner * position / 100);
        const int y = bar.height() / 2;
        // The first pixel of the channel, and the last one any fill reaches.
        QCOMPARE(QColor(image.pixel(2, y)) == fill, position > 0);
        QCOMPARE(QColor(image.pixel(2 + inner - 1, y)) == fill, position == 100);
        // Looks at the first pixel to the right of the fill: x = 7 at position 1 and x = 301 at
        // position 50. An empty bar had its first pixel checked above, and a full one has no
        // channel left to look at.
        if (position > 0 && position < 100)
            QVERIFY(QColor(image.pixel(2 + bar.filledWidth(), y)) != fill);
    }

    void tintedLabels() {
        for (const Label* label : {window->Label1, window->Label8})
            QCOMPARE(label->background(), QColor(212, 208, 200));
        // This covers the tinted labels too: their tint is kept in background(), and Qt's own
        // filling of the widget stays off for all of them.
        for (const Label* label : window->findChildren<Label*>())
            QVERIFY2(!label->autoFillBackground(), qPrintable(label->objectName()));
    }

    void bevelShapes() {
        QCOMPARE(window->Bevel1->shape(), Bevel::Shape::TopLine);
        QCOMPARE(window->Bevel2->shape(), Bevel::Shape::Frame);
    }

    void labelsFollowTheirText() {
        const QSize before = window->Label3->size();
        // This caption is much longer than the opening one, so the label must grow by itself when
        // the text is set. Its top-left corner has to stay where the design put it.
        window->Label3->setCaption("19336 граммов при крепкости напитка 96°");
        QVERIFY(window->Label3->width() > before.width());
        QCOMPARE(window->Label3->size(), window->Label3->sizeHint());
        QCOMPARE(window->Label3->pos(), QPoint(10, 366));
    }

    void radioItemsSpreadEvenly() {
        for (RadioGroup* group : window->findChildren<RadioGroup*>()) {
            QVERIFY(group->count() >= 2);
            // The distance between the first two items serves as the measure for the whole group,
            // which is why the group must have at least two items.
            const int step = group->item(1)->y() - group->item(0)->y();
            // Every item has room for its round indicator.
            const int indicator = group->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight,
                                                              nullptr, group->item(0));
            QVERIFY2(step >= indicator, qPrintable(group->objectName()));
            for (int i = 0; i < group->count(); ++i) {
                // Item i must lie exactly i steps below the first and be one step high, so the
                // items touch without gaps or overlaps. In a group of four with a step of 14, for
                // example, the offsets would be 0, 14, 28 and 42.
                QCOMPARE(group->item(i)->y() - group->item(0)->y(), i * step);
                QCOMPARE(group->item(i)->height(), step);
                QCOMPARE(group->item(i)->x(), group->item(0)->x());
                QVERIFY(group->item(i)->isVisibleTo(group));
            }
            QVERIFY(group->item(group->count() - 1)->geometry().bottom() < group->height());
        }
    }

    void trackBarThumbFitsItsHeight() {
        for (TrackBar* bar : window->findChildren<TrackBar*>()) {
            QCOMPARE(bar->thumbRect().height(), TrackBar::thumbLength);
            QVERIFY(bar->rect().contains(bar->thumbRect()));
            // The thumb is tested at both ends of the range as well as at the opening position,
            // since the ends are where it would first stick out of the control.
            bar->setValue(bar->minimum());
            QVERIFY(bar->rect().contains(bar->thumbRect()));
            bar->setValue(bar->maximum());
            QVERIFY(bar->rect().contains(bar->thumbRect()));
        }
        QVERIFY(window->TrackBar1->minimumHeight() >= 10);
    }

    void theWindow() {
        QCOMPARE(window->windowTitle(), QString("Mirtal2"));
        // The position is read before the window is shown, because showing it may move it to fit
        // the screen.
        QCOMPARE(window->pos(), QPoint(145, 22));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->centralWidget()->size(), QSize(601, 460));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->size(), window->minimumSize());
        // The central widget begins right under the menu bar, so the window is taller than the
        // form's 460 pixels by the height of that bar, whatever the platform's menu font makes it.
        QCOMPARE(window->centralWidget()->y(), window->menuBar()->height());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        // The form is drawn in the face of its buttons, whatever the desktop's theme offers (a
        // desktop's palette, such as GNOME's through Qt's GTK theme, would not carry the navy
        // and red texts).
        QCOMPARE(window->palette().color(QPalette::Window),
                 window->palette().color(QPalette::Button));
        QCOMPARE(window->palette().color(QPalette::Window), LightPalette().color(QPalette::Window));
        checkFace(window->font(), mss);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(window->font().pixelSize(), 11);
    }

    void pictureDecodesAndSitsTopLeft() {
        // Asked first, so that an installation without the plugin fails with its own message and
        // not with a picture that seems damaged.
        QVERIFY2(QImageReader::supportedImageFormats().contains("jpeg"),
                 "Qt's JPEG image plugin is missing");
        QImageReader reader(":/resources/Mirtal2.jpg");
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage picture = reader.read();
        QVERIFY2(!picture.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(picture.size(), QSize(213, 198));

        QLabel* image = window->Image2;
        // The picture is 213 x 198 in a control of 221 x 201. Unscaled and aligned to the top
        // left, it leaves 8 columns free at the right and 3 rows at the bottom; centring it or
        // stretching it would both change what is seen.
        QCOMPARE(image->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QVERIFY(!image->hasScaledContents());
        const QPixmap shown = image->pixmap();
        QCOMPARE(shown.size(), QSize(213, 198));

        // What the control draws: the picture pixel for pixel from its top-left corner.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QImage drawn = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(drawn.copy(0, 0, 213, 198), picture.convertToFormat(QImage::Format_RGB32));
    }

    void iconsLoad_data() {
        QTest::addColumn<bool>("windowsOwn");
        QTest::newRow("window icon") << true;
        QTest::newRow("application icon") << false;
    }
    void iconsLoad() {
        QFETCH(bool, windowsOwn);
        const QIcon icon = windowsOwn ? window->windowIcon() : ApplicationIcon();
        // The same test runs for both icons, and each time the opposite one is kept for the last
        // check, which would notice both being built from the same frames.
        const QIcon other = windowsOwn ? ApplicationIcon() : window->windowIcon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(256, 256)})
            QVERIFY2(sizes.contains(size), qPrintable(QString::number(size.width())));

        // The 32-pixel frame, in 16 colours, and not the other icon's.
        const QImage frame = icon.pixmap(QSize(32, 32), 1.0).toImage();
        QCOMPARE(frame.size(), QSize(32, 32));
        std::set<QRgb> colours;
        // Fully transparent pixels are left out, since their colour is not seen. Setting the alpha
        // of the others to full makes one colour count once even if it occurs with different
        // transparency.
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (qAlpha(frame.pixel(x, y)) > 0)
                    colours.insert(frame.pixel(x, y) | 0xff000000u);
        QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));
        // The lower bound catches a frame that loaded but came out blank or in nearly one colour,
        // which the upper bound would accept.
        QVERIFY(colours.size() >= 4);
        QVERIFY(frame != other.pixmap(QSize(32, 32), 1.0).toImage());
    }

    // The Windows executable's icon holds the frames that the program shows as its own.
    void executableIconHasTheApplicationsFrames() {
        QImageReader reader(QStringLiteral(MIRTAL2_EXECUTABLE_ICON));
        QCOMPARE(reader.imageCount(), 4);
        const QIcon shown = ApplicationIcon();
        for (int i = 0; i < reader.imageCount(); ++i) {
            // The reader must be moved to a frame before read() is called, so that each pass
            // compares the frame it means to.
            QVERIFY(reader.jumpToImage(i));
            const QImage frame = reader.read().convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!frame.isNull(), qPrintable(reader.errorString()));
            // Both pictures are brought to the same pixel format, because QImage treats pictures
            // of different formats as unequal even when they look the same.
            const QImage own =
                shown.pixmap(frame.size(), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(own == frame, qPrintable(QString::number(frame.width())));
        }
    }

    // Where the program reads the icons' frames itself, its icon gives what Qt's own icon of the
    // frames gives, for every size up to past the largest frame, in every mode.
    void iconOfFramesMatchesQtsIcon_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("window icon") << "window";
        QTest::newRow("application icon") << "mainicon";
    }
    void iconOfFramesMatchesQtsIcon() {
        if (!FramesReadByTheProgram())
            QSKIP("This Qt reads the frames only when they are drawn: the icon is Qt's own");
        QFETCH(QString, name);
        QList<std::pair<QString, int>> frames;
        QIcon qts;
        for (const int side : {16, 32, 48, 256}) {
            // For the name "window" and the side 16 this gives :/resources/icons/window-16.png.
            // The same path goes to both icons, so a difference between them can come only from
            // how they handle the frames.
            const QString path = QStringLiteral(":/resources/icons/%1-%2.png").arg(name).arg(side);
            frames.append({path, side});
            qts.addFile(path, QSize(side, side));
        }
        QVERIFY(!IconOfFrames(frames).isNull());
        for (const QIcon::Mode mode :
             {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            QCOMPARE(IconOfFrames(frames).availableSizes(mode), qts.availableSizes(mode));
            // Small sizes are tried one by one up to 64, then in steps of 7 to save time: 64, 71
            // and so on to 295. The steps pass from 253 to 260, so sizes on both sides of the
            // largest frame are covered.
            for (int side = 1; side <= 300; side += side < 64 ? 1 : 7) {
                // A new icon each time, its frames read for this size first.
                const QIcon mine = IconOfFrames(frames);
                const QSize size(side, side);
                QCOMPARE(mine.actualSize(size, mode), qts.actualSize(size, mode));
                // A ratio multiplies the pixels wanted: side 32 at 1.5 asks for 48. The choice of
                // frame can thus differ from that at ratio 1, and the ratio stored in the pixmap
                // is compared as well because it decides the size at which it is drawn.
                for (const qreal ratio : {1.0, 1.5, 2.0}) {
                    const QPixmap a = mine.pixmap(size, ratio, mode);
                    const QPixmap b = qts.pixmap(size, ratio, mode);
                    QVERIFY2(
                        a.toImage() == b.toImage() && a.devicePixelRatio() == b.devicePixelRatio(),
                        qPrintable(
                            QStringLiteral("%1 px at %2, mode %3").arg(side).arg(ratio).arg(mode)));
                }
            }
        }
    }

    // No frame is read before the icon is first drawn: a frame whose file is gone by then is not
    // drawn.
    void framesAreReadWhenDrawn() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QList<std::pair<QString, int>> frames;
        for (const int side : {16, 32, 48, 256}) {
            const QString path = folder.filePath(QStringLiteral("frame-%1.png").arg(side));
            QVERIFY(QFile::copy(QStringLiteral(":/resources/icons/window-%1.png").arg(side), path));
            // A copy of a resource is read-only, which Windows will not delete.
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
            frames.append({path, side});
        }
        const QIcon icon = IconOfFrames(frames);
        // The order matters: the icon is made while all four files exist, and the 256-pixel one is
        // removed before anything is drawn. Had the icon read its frames when it was made, the
        // last check would still get a picture 256 wide.
        QVERIFY(QFile::remove(frames[3].first));
        QCOMPARE(icon.pixmap(QSize(16, 16), 1.0).size(), QSize(16, 16));
        QVERIFY(icon.pixmap(QSize(256, 256), 1.0).width() < 256);
    }

    void menu() {
        QStringList titles;
        for (QAction* action : window->MainMenu1->actions())
            titles << action->text();
        QCOMPARE(titles, (QStringList{"О программе", "Language"}));
        QCOMPARE(window->N1->title(), QString("О программе"));
        QCOMPARE(window->fff->title(), QString("Language"));

        // Joins each action's object name to its text, so that one comparison covers the order,
        // the names and the captions of a menu.
        const auto texts = [](QMenu* menu) {
            QStringList out;
            for (QAction* action : menu->actions())
                out << action->objectName() + '=' + action->text();
            return out;
        };
        QCOMPARE(texts(window->N1),
                 (QStringList{"texct1=Версия", "N2=Благодарности", "N3=ВАЖНО !!!"}));
        QCOMPARE(texts(window->fff), (QStringList{"Russian1=Русский", "English1=English"}));

        // The search also finds the actions that stand for the menus themselves in the menu bar,
        // so the titles are held to the same rules as the entries.
        for (QAction* action : window->findChildren<QAction*>()) {
            QVERIFY2(!action->isCheckable(), qPrintable(action->objectName()));
            QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->objectName()));
            QVERIFY2(QKeySequence::mnemonic(action->text()).isEmpty(),
                     qPrintable(action->objectName()));
        }

        // The menu bar is drawn with the platform's menu font; in its family, if that has the
        // menus' letters and the system has it (tst_letters checks the face drawn has them).
        const QFontInfo shown(window->MainMenu1->font());
        const QFontInfo platform(QApplication::font("QMenuBar"));
        QFont platformFamily(platform.family());
        // Without this flag Qt may borrow missing letters from other fonts, and the metrics would
        // then report letters that the platform's family does not have.
        platformFamily.setStyleStrategy(QFont::NoFontMerging);
        const QFontMetrics platformMetrics(platformFamily);
        bool hasLetters = true;
        QStringList menuTexts = titles;
        for (QMenu* menu : {window->N1, window->fff})
            for (QAction* action : menu->actions())
                menuTexts << action->text();
        // The text is split into whole code points so that a character outside the basic plane is
        // looked up as one. A single missing letter turns the flag off for good, and the family is
        // then not compared, though the pixel size still is.
        for (const QString& text : menuTexts)
            for (const char32_t c : text.toUcs4())
                hasLetters = hasLetters && (QChar::isSpace(c) || platformMetrics.inFontUcs4(c));
        if (hasLetters) {
            QCOMPARE(shown.family(), platform.family());
            QCOMPARE(shown.styleName(), platform.styleName());
        }
        QCOMPARE(shown.pixelSize(), platform.pixelSize());
    }

    void tabOrder() {
        window->show();
        window->activateWindow();
        // Keyboard focus belongs to the active window, so focusWidget() could be null and the key
        // presses would have no target before this wait succeeds.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), window->RadioGroup1->selectedItem());

        QStringList forward;
        // There are ten radio groups, three track bars and one button, so 14 presses go once round
        // the whole cycle and must end on RadioGroup1, where it began. A group that took more than
        // one stop would shift the list.
        for (int i = 0; i < 14; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward << stopName(QApplication::focusWidget());
        }
        QCOMPARE(forward, (QStringList{"RadioGroup2", "RadioGroup3", "RadioGroup4", "RadioGroup5",
                                       "RadioGroup6", "RadioGroup7", "RadioGroup8", "Button1",
                                       "RadioGroup9", "TrackBar1", "TrackBar2", "TrackBar3",
                                       "RadioGroup10", "RadioGroup1"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(stopName(QApplication::focusWidget()), QString("RadioGroup10"));
    }

    void tabLandsOnTheSelectedItem() {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->RadioGroup4->setItemIndex(3);
        // Focus is put on an item that is not the selected one, and by a reason other than Tab.
        // This must not select it: the way back below has to arrive at item 0, which is still the
        // group's choice.
        window->RadioGroup3->item(1)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // RadioGroup4 opens with item 1 selected, so arriving at item 3 shows that the tab stop
        // follows the selection made above and is not fixed when the window is built.
        QCOMPARE(QApplication::focusWidget(), window->RadioGroup4->item(3));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), window->RadioGroup3->item(0));
    }
};

// The macro supplies main(), with the QApplication that widgets need. The moc file is included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
