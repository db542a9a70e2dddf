// SPDX-License-Identifier: MIT
// Records what the window shows, so that two builds can be compared pixel for pixel: the window
// as it opens and after a calculation in each language, the face every text of it is drawn
// with, and every frame of both icons; on X11 also the window as the server has it and the icon
// the window manager is given (_NET_WM_ICON).
//   look OUTDIR
#include "InterfaceTexts.h"
#include "MessageBox.h"
#include "Start.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRawFont>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QTextStream>

#include <cstdio>

namespace {

// The faces a text is shaped with, run by run, as "family style pixels".
QString facesOf(const QString& text, const QFont& font) {
    // Shapes the text as a widget would, but on one line with no width set, so wrapping plays no
    // part. A glyph run has a single font, so characters that the asked-for font lacks show up as
    // a further face after " + ".
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        faces << QStringLiteral("%1 %2 %3")
                     .arg(raw.familyName(), raw.styleName())
                     .arg(raw.pixelSize());
    }
    return faces.join(QStringLiteral(" + "));
}

// Collects the texts by the widget's Qt base class. A widget that derives from none of the five
// classes tried here gives an empty list, and writeFaces then records only its font.
QStringList textsOf(const QWidget* widget) {
    QStringList texts;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        texts << label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        texts << button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        texts << group->title();
    if (const auto* bar = qobject_cast<const QMenuBar*>(widget))
        for (const QAction* action : bar->actions())
            texts << action->text();
    if (const auto* menu = qobject_cast<const QMenu*>(widget))
        for (const QAction* action : menu->actions())
            texts << action->text();
    // Separators and captions left blank have nothing to shape.
    texts.removeAll(QString());
    return texts;
}

// Walks up from the widget to its topmost parent, prepending each step, so the path reads from the
// top down. The index tells unnamed siblings apart: an unnamed QLabel that is its parent's fourth
// child ends the path as "QLabel#:3". It counts all child objects, not just widgets, so inserting
// a child changes the paths of those after it.
QString pathOf(const QWidget* widget) {
    QStringList names;
    for (const QObject* o = widget; o; o = o->parent()) {
        const int index = o->parent() ? int(o->parent()->children().indexOf(o)) : 0;
        names.prepend(QStringLiteral("%1#%2:%3")
                          .arg(o->metaObject()->className(), o->objectName())
                          .arg(index));
    }
    return names.join(u'/');
}

void writeFaces(QWidget& window, QTextStream& out) {
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren searches all levels below the window but leaves out the window itself.
    widgets.prepend(&window);
    for (const QWidget* widget : widgets) {
        // QFontInfo reports the font that was matched, which can differ from the one requested;
        // the indented lines then give the faces each text really uses.
        const QFontInfo info(widget->font());
        out << pathOf(widget) << ": " << info.family() << ' ' << info.styleName() << ' '
            << info.pixelSize() << (info.bold() ? " bold" : "") << '\n';
        for (const QString& text : textsOf(widget))
            out << "    " << text << ": " << facesOf(text, widget->font()) << '\n';
    }
}

// Saves eight sizes in two modes, 16 pictures per icon, and goes on after a failure, returning
// false at the end. The prefix is a path: it begins the picture file names as well as the lines of
// the list.
bool writeIcon(const QIcon& icon, const QString& prefix, QTextStream& out) {
    bool ok = true;
    out << prefix << " sizes:";
    for (const QSize size : icon.availableSizes())
        out << ' ' << size.width() << 'x' << size.height();
    out << '\n';
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        for (const auto& [mode, modeName] :
             {std::pair{QIcon::Normal, "normal"}, std::pair{QIcon::Disabled, "disabled"}}) {
            // The pixmap may come back smaller than the size asked for, so its real size is
            // written down beside it.
            const QPixmap pixmap = icon.pixmap(QSize(side, side), mode);
            out << prefix << ' ' << side << ' ' << modeName << ": " << pixmap.width() << 'x'
                << pixmap.height() << '\n';
            // The save stands to the left of && so that it still runs once ok is false; the same
            // order is used throughout main.
            ok = pixmap.save(QStringLiteral("%1-%2-%3.png").arg(prefix).arg(side).arg(modeName)) &&
                 ok;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    // Read before the application is given argc and argv, so the directory must come ahead of any
    // Qt option.
    const QString directory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const std::unique_ptr<QApplication> application = StartApplication(argc, argv);
    QDir().mkpath(directory);
    const QString in = directory + u'/';
    const bool x11 = QGuiApplication::platformName() == u"xcb";

    TMirtal2 window;
    Mirtal2 = &window;
    // The calculation waits through this hook between its steps; an empty one makes it run without
    // delay.
    window.Pause = [](int) {};
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "The window was not shown.\n");
        return 1;
    }
    // Runs the event loop for a moment so that pending layout and drawing are done before the
    // first picture.
    QTest::qWait(50);

    bool ok = true;
    // grab() has the widget paint itself into a pixmap, on any platform. On X11 the same moment is
    // also read back from the server, giving "screen-open.png" beside "open.png".
    const auto shoot = [&](const QString& name) {
        ok = window.grab().save(in + name + QStringLiteral(".png")) && ok;
        if (x11)
            ok = window.screen()
                     ->grabWindow(window.winId())
                     .save(in + QStringLiteral("screen-") + name + QStringLiteral(".png")) &&
                 ok;
    };
    shoot(QStringLiteral("open"));
    for (const char* code : {"rus", "eng"}) {
        window.ApplyLanguage(code);
        window.Button1Click();
        QTest::qWait(50);
        shoot(QString::fromLatin1(code));
    }
    // Everything recorded from here on is in Russian, whatever language the loop ended with.
    window.ApplyLanguage("rus");

    QFile faces(in + QStringLiteral("faces.txt"));
    ok = faces.open(QIODevice::WriteOnly | QIODevice::Text) && ok;
    // Stays open for the message boxes further down. It is declared after its file, so it is
    // destroyed first and can still flush into it.
    QTextStream out(&faces);
    writeFaces(window, out);

    // The menus as they drop down, and the three message boxes.
    for (QMenu* menu : window.MainMenu1->findChildren<QMenu*>()) {
        // popup() returns at once, where exec() would block until the menu closed.
        menu->popup(window.mapToGlobal(QPoint(0, 0)));
        ok = QTest::qWaitForWindowExposed(menu) && ok;
        QTest::qWait(50);
        // The object name makes the file name, so two menus with the same name would overwrite
        // each other's picture.
        ok = menu->grab().save(in + QStringLiteral("menu-") + menu->objectName() +
                               QStringLiteral(".png")) &&
             ok;
        menu->hide();
    }
    const FixedTexts& texts = OneFormTexts();
    int boxNumber = 0;
    for (std::string_view text :
         {texts.versionMessage, texts.thanksMessage, texts.warningMessage}) {
        MessageBox box(QString::fromUtf8(text), &window);
        // show() does not block, so the box can be grabbed and hidden without anyone answering it.
        box.show();
        ok = QTest::qWaitForWindowExposed(&box) && ok;
        QTest::qWait(50);
        ok = box.grab().save(in + QStringLiteral("box-%1.png").arg(++boxNumber)) && ok;
        writeFaces(box, out);
        box.hide();
    }

    QFile icons(in + QStringLiteral("icons.txt"));
    ok = icons.open(QIODevice::WriteOnly | QIODevice::Text) && ok;
    QTextStream iconsOut(&icons);
    ok = writeIcon(window.windowIcon(), in + QStringLiteral("window-icon"), iconsOut) && ok;
    ok = writeIcon(QApplication::windowIcon(), in + QStringLiteral("application-icon"), iconsOut) &&
         ok;
    if (x11) {
        QProcess xprop;
        // Every number, not xprop's drawing of the icon.
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("-f"),
                     QStringLiteral("_NET_WM_ICON"), QStringLiteral("32c"), QStringLiteral(" $0+"),
                     QStringLiteral("_NET_WM_ICON")});
        // If xprop cannot be started, waitForFinished() returns false, so on X11 the tool has to
        // be installed for a status of 0.
        ok = xprop.waitForFinished() && xprop.exitCode() == 0 && ok;
        QFile icon(in + QStringLiteral("net-wm-icon.txt"));
        // Empty output makes write() return 0, which counts as a failure too.
        ok = icon.open(QIODevice::WriteOnly) && icon.write(xprop.readAllStandardOutput()) > 0 && ok;
    }
    Mirtal2 = nullptr;
    return ok ? 0 : 1;
}
