// SPDX-License-Identifier: MIT
#include "DisplayFailure.h"

#include <QDir>
#include <QJsonArray>
#include <QPluginLoader>

#include <cstdio>
#include <cstdlib>

// Qt ends a failed platform start with qFatal (QGuiApplicationPrivate::createPlatformIntegration):
// an abort, a core file, and the advice to reinstall the application. Qt 6.4.2 and 6.8.2 alike:
// still present in 6.8.2, so this is built for every Qt.

namespace {

// An unset variable and an empty one both give an empty string, which the callers take as "not
// set".
QString shown(const char* name) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString() : QStringLiteral("%1=%2").arg(QLatin1String(name), value);
}

// The platforms Qt tries, in its order: those QT_QPA_PLATFORM names, or else Qt's own choice: on
// Linux Wayland first where the session is one, then X11.
QStringList askedPlatforms() {
    QStringList asked;
    // Only the plugin's name is kept, without the arguments that may follow a colon:
    // "xcb:a=b;wayland" gives xcb and wayland.
    for (const QString& entry :
         qEnvironmentVariable("QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts))
        asked << entry.section(u':', 0, 0);
    if (!asked.isEmpty())
        return asked;
#if defined(Q_OS_WIN)
    return {QStringLiteral("windows")};
#elif defined(Q_OS_DARWIN)
    return {QStringLiteral("cocoa")};
#else
    // WAYLAND_DISPLAY counts here even when it is set but empty, while DisplayFailureLine treats
    // an empty one like an unset one.
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
        qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland")
        asked << QStringLiteral("wayland");
    return asked << QStringLiteral("xcb");
#endif
}

QStringList keysOf(const QJsonObject& metaData) {
    QStringList keys;
    // Keys are lowered because DisplayFailureLine lowers the asked name before it looks it up. A
    // file without plugin metadata yields empty JSON values at each step, and so no keys.
    for (const QJsonValue& key : metaData.value(u"MetaData").toObject().value(u"Keys").toArray())
        keys << key.toString().toLower();
    return keys;
}

// The keys of the platform plugins installed where Qt looks for them, and of those linked in.
QStringList installedPlatforms() {
    QStringList directories = QCoreApplication::libraryPaths();
    for (QString& directory : directories)
        directory += QStringLiteral("/platforms");
    // This directory holds the plugins itself, so it is added after the loop that appends
    // "/platforms" to the library paths.
    if (const QString directory = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
        !directory.isEmpty())
        directories << directory;
    QStringList keys;
    for (const QString& directory : std::as_const(directories))
        for (const QFileInfo& file : QDir(directory).entryInfoList(QDir::Files))
            keys << keysOf(QPluginLoader(file.absoluteFilePath()).metaData());
    // Plugins of any kind can be linked in, so the interface identifier picks out the platform
    // ones; for files, their folder does that.
    for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins())
        if (plugin.metaData().value(u"IID").toString().contains(u"QPlatformIntegrationFactory"))
            keys << keysOf(plugin.metaData());
    return keys;
}

// The Debian package that ships a platform plugin of Qt 6; none for a plugin Qt 6 does not have.
QString packageOf(const QString& plugin) {
    if (plugin.startsWith(u"wayland"))
        return QStringLiteral("qt6-wayland");
    if (plugin == u"vnc")
        return QStringLiteral("qt6-qpa-plugins");
    if (plugin == u"eglfs" || plugin == u"minimalegl")
        return QStringLiteral("libqt6opengl6");
    static const QStringList gui{"xcb", "linuxfb", "minimal", "offscreen", "vkkhrdisplay"};
    return gui.contains(plugin) ? QStringLiteral("libqt6gui6") : QString();
}

QString missingPlugin(const QString& plugin) {
    // An empty package name marks a name that Qt 6 does not ship, such as a misspelt one, so no
    // installation is advised for it.
    const QString package = packageOf(plugin);
    if (package.isEmpty())
        return QStringLiteral("there is no Qt platform plugin \"%1\"").arg(plugin);
#ifdef MIRTAL2_DEBIAN_PACKAGE_HINTS
    return QStringLiteral("Qt's platform plugin \"%1\" is missing (install the Debian package %2)")
        .arg(plugin, package);
#else
    return QStringLiteral("Qt's platform plugin \"%1\" is missing (install it from the system's "
                          "Qt 6 packages)")
        .arg(plugin);
#endif
}

QString unreachableX() {
    const QString display = shown("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("no X display (DISPLAY is not set)");
    return QStringLiteral("the X display %1 cannot be reached").arg(display);
}

QString unreachableWayland() {
    QString display = shown("WAYLAND_DISPLAY");
    // A Wayland socket given by absolute path does not need XDG_RUNTIME_DIR; a bare name is looked
    // up in that directory.
    const bool absolute = qEnvironmentVariable("WAYLAND_DISPLAY").startsWith(u'/');
    if (!absolute && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return QStringLiteral("no Wayland display (XDG_RUNTIME_DIR is not set)");
    // wayland-0 is the name the Wayland client library falls back to when none is given.
    if (display.isEmpty())
        display = QStringLiteral("wayland-0 (WAYLAND_DISPLAY is not set)");
    return QStringLiteral("the Wayland display %1 cannot be reached").arg(display);
}

// Kept at file level because a Qt message handler is a plain function and carries no object of its
// own.
QtMessageHandler previousHandler = nullptr;

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Called first, so that Qt's own text stands before the line added below.
    previousHandler(type, context, message);
    if (type != QtFatalMsg)
        return;
    // Every fatal message that arrives while the handler is installed is reported as a display
    // failure, so the handler must cover the platform start alone.
    const QString line =
        QStringLiteral("Mirtal2: cannot open the window: %1.\n").arg(DisplayFailureLine());
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Returning would let qFatal go on to abort. _Exit runs no destructors or exit handlers in the
    // half-started application, and need not flush streams, hence the fflush before it.
    std::_Exit(1);
}

} // namespace

QString DisplayFailureLine() {
    const QStringList installed = installedPlatforms();
    QStringList reasons;
    // Stays true only while each asked plugin is installed and is an X11 or Wayland one, so that a
    // missing plugin is never hidden behind the shorter sentence about displays.
    bool onlyDisplaysUnreachable = true;
    for (const QString& plugin : askedPlatforms()) {
        const bool found = installed.contains(plugin.toLower());
        const bool x = plugin == u"xcb";
        const bool wayland = plugin.startsWith(u"wayland");
        onlyDisplaysUnreachable = onlyDisplaysUnreachable && found && (x || wayland);
        QString reason;
        if (!found)
            reason = missingPlugin(plugin);
        else if (x)
            reason = unreachableX();
        else if (wayland)
            reason = unreachableWayland();
        else
            reason = QStringLiteral("Qt's platform plugin \"%1\" cannot start").arg(plugin);
        // Several plugins can fail for the same reason: with "wayland;wayland-egl", both
        // installed, the sentence about the Wayland display appears once.
        if (!reasons.contains(reason))
            reasons << reason;
    }
    // One sentence replaces the separate X and Wayland ones. With neither variable set and xcb
    // installed, this is the answer; with xcb not installed, the missing plugin is named instead.
    if (onlyDisplaysUnreachable && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("no display is set (neither DISPLAY nor WAYLAND_DISPLAY)");
    return reasons.join(QStringLiteral("; "));
}

DisplayFailureReport::DisplayFailureReport() {
    previousHandler = qInstallMessageHandler(&onMessage);
}

DisplayFailureReport::~DisplayFailureReport() {
    // Puts the earlier handler back, so fatal messages after the start end the program in Qt's
    // usual way.
    qInstallMessageHandler(previousHandler);
}
