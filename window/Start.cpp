// SPDX-License-Identifier: MIT
#include "Start.h"

#include "DesktopFrame.h"
#include "DesktopIdentity.h"
#include "Faces.h"
#include "FrameCallbacks.h"
#include "Icons.h"
#include "MessageBox.h"

std::unique_ptr<QApplication> StartApplication(int argc, char* argv[]) {
    // The program takes no options: Qt sees only the program's name, so that none of its own
    // command-line options (-style, -stylesheet, -platform, ...) takes effect. QApplication keeps
    // referring to its arguments, so they outlive it.
    static char fallbackName[] = "Mirtal2";
    static int qtArgc = 1;
    static char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};

    // Framed by the desktop where a Wayland compositor would leave the frame to Qt.
    const bool x11Chosen = ChooseX11WhereTheCompositorDrawsNoFrame();
    auto application = std::make_unique<QApplication>(qtArgc, qtArgv);
    if (x11Chosen)
        UnchooseX11();
    KeepWaylandWindowsExposed();
    // Before any text is laid out: the desktop's fonts are known now, and Qt's font database
    // lists fontconfig's fonts only when it is first used.
    NarrowFontsToTheWindows();

    // How the desktop matches the window to its entry and icon: the app id on Wayland, the
    // window class on X11; neither follows the executable's name.
    QCoreApplication::setApplicationName(QStringLiteral(MIRTAL2_WINDOW_CLASS));
    QGuiApplication::setDesktopFileName(QStringLiteral(MIRTAL2_APP_ID));
    // The title goes to the message boxes only. As the application's display name Qt would add it
    // to every window's title, and the window's caption is its own.
    SetMessageTitle(ApplicationTitle(QCoreApplication::applicationFilePath()));
    QApplication::setWindowIcon(ApplicationIcon());
    return application;
}

QString ApplicationTitle(const QString& executablePath) {
    qsizetype separator = executablePath.lastIndexOf(u'/');
#ifdef Q_OS_WIN
    separator = qMax(separator, executablePath.lastIndexOf(u'\\'));
#endif
    QString name = executablePath.mid(separator + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    const qsizetype first = name.front().isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}
