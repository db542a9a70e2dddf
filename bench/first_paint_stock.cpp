// SPDX-License-Identifier: MIT
// A reference for the program's own overhead: the window's layout, texts and faces made of Qt's
// stock widgets (QLabel, QGroupBox with QRadioButton, QSlider, QProgressBar, QStatusBar,
// QPushButton and a menu bar), in a plain QApplication, ending after its first paint.
#include "Faces.h"
#include "FirstPaint.h"
#include "InterfaceTexts.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The view need not end in a null character, so its length is passed along. The bytes are read as
// UTF-8, which the "40°" below relies on.
QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

void label(QWidget* parent, std::string_view caption, QRect place, const QFont& font,
           const QColor& colour) {
    auto* l = new QLabel(text(caption), parent);
    l->setGeometry(place);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
}

// Makes one radio button per item and checks the one whose position, counted from 0, equals
// selected; a position outside the list leaves them all unchecked. The box is their common parent,
// which makes them exclude one another.
void group(QWidget* parent, const GroupTexts& texts, QRect place, int selected, const QFont& font) {
    auto* box = new QGroupBox(text(texts.caption), parent);
    box->setGeometry(place);
    box->setFont(font);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(6, 2, 2, 2);
    column->setSpacing(0);
    int index = 0;
    for (std::string_view item : texts.items) {
        auto* radio = new QRadioButton(text(item), box);
        // The comparison comes before the increment: with selected 1 it runs 0 == 1, then 1 == 1,
        // so the second button is checked.
        radio->setChecked(index++ == selected);
        column->addWidget(radio);
    }
}

void slider(QWidget* parent, int minimum, int maximum, int value, QRect place) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    // The range comes first because a slider holds its value within the current range: under the
    // default of 0 to 99 a value of 120 would be cut to 99.
    s->setRange(minimum, maximum);
    s->setValue(value);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(1);
    s->setGeometry(place);
}

} // namespace

int main(int argc, char* argv[]) {
    // Fonts, pixmaps and widgets need a living application, so it is made before them and, as a
    // local, outlives the window.
    QApplication application(argc, argv);
    const LanguageTexts& t = InterfaceTexts(Language::Russian);
    const FixedTexts& fixed = OneFormTexts();
    const QColor navy(0, 0, 128), red(255, 0, 0);
    const QFont au11 = FaceOf(ArialUnicodeFaces, 11), au16 = FaceOf(ArialUnicodeFaces, 16);
    const QFont mss11 = FaceOf(MsSansSerifFaces, 11), mss16 = FaceOf(MsSansSerifFaces, 16);

    QMainWindow window;
    window.setWindowTitle(text(fixed.windowCaption));
    window.setFont(mss11);
    QMenu* about = window.menuBar()->addMenu(text(fixed.aboutMenu));
    about->addAction(text(fixed.versionItem));
    about->addAction(text(fixed.thanksItem));
    about->addAction(text(fixed.warningItem));
    QMenu* language = window.menuBar()->addMenu(text(fixed.languageMenu));
    language->addAction(text(fixed.russianItem))->setCheckable(true);
    language->addAction(text(fixed.englishItem))->setCheckable(true);

    auto* client = new QWidget;
    // The central widget is fixed at 601 by 441 pixels, and the window takes its size from it
    // together with the menu bar and the status bar. No layout runs inside it: the rectangles
    // below are in its own coordinates.
    client->setFixedSize(601, 460 - 19);
    window.setCentralWidget(client);
    label(client, t.strengthHeading, {4, 4, 131, 21}, au16, navy);
    // Nothing links the sliders to these labels, so 40 is written here and again as the slider's
    // value; the same goes for 20 and 70.
    label(client, "40°", {156, 6, 23, 20}, mss16, navy);
    slider(client, 4, 96, 40, {4, 26, 165, 13});
    group(client, t.beer, {8, 56, 161, 55}, 0, au11);
    group(client, t.sex, {8, 118, 161, 59}, 0, au11);
    label(client, t.ageHeading, {5, 183, 95, 21}, au16, navy);
    label(client, "20", {114, 185, 18, 20}, mss16, navy);
    label(client, AgeWord(20), {135, 185, 28, 20}, mss16, navy);
    slider(client, 15, 90, 20, {2, 212, 169, 13});
    label(client, t.weightHeading, {4, 230, 63, 21}, au16, navy);
    label(client, "70", {115, 232, 18, 20}, mss16, navy);
    label(client, t.weightUnit, {145, 232, 19, 20}, mss16, navy);
    slider(client, 30, 180, 70, {2, 255, 170, 13});
    group(client, t.hangover, {6, 272, 163, 64}, 0, au11);
    label(client, t.resultHeading, {11, 342, 143, 21}, au16, navy);
    label(client, t.notKnownYet, {10, 366, 182, 21}, FaceOf(ArialUnicodeFaces, 16, true), red);
    group(client, t.effect, {180, 8, 189, 57}, 0, au11);
    group(client, t.snack, {179, 66, 190, 73}, 1, au11);
    group(client, t.level, {179, 140, 189, 73}, 1, au11);
    group(client, t.smoking, {179, 215, 189, 57}, 2, au11);
    group(client, t.timeSpan, {179, 274, 189, 63}, 0, mss11);
    auto* picture = new QLabel(client);
    // The picture must be linked in as a Qt resource. If it is not found the pixmap is null, and
    // the window still opens and paints without it.
    picture->setPixmap(QPixmap(QStringLiteral(":/resources/Mirtal2.jpg")));
    picture->setGeometry(378, 18, 221, 201);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    group(client, t.place, {378, 232, 215, 61}, 0, mss11);
    group(client, t.dancing, {378, 295, 215, 66}, 0, mss11);
    auto* button = new QPushButton(text(t.calculate), client);
    button->setGeometry(376, 385, 217, 36);
    button->setFont(FaceOf(ArialUnicodeFaces, 36));
    button->setDefault(true);
    auto* progress = new QProgressBar(client);
    progress->setRange(0, 100);
    progress->setValue(0);
    progress->setTextVisible(false);
    progress->setGeometry(0, 429, 603, 11);
    window.statusBar()->addWidget(new QLabel(text(fixed.versionPanel)));
    // The stretch of 1 gives this panel the width that the first one, with a stretch of 0, leaves
    // over.
    window.statusBar()->addWidget(new QLabel(text(t.homePagePanel)), 1);

    // Installed before show(), so that the first paint cannot be missed. The window owns the
    // filter and deletes it.
    new QuitAfterFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
