// SPDX-License-Identifier: MIT
#include "DisplayFailure.h"

#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

QString shown(const char* name) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString() : QStringLiteral("%1=%2").arg(QLatin1String(name), value);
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
    const bool absolute = qEnvironmentVariable("WAYLAND_DISPLAY").startsWith(u'/');
    if (!absolute && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return QStringLiteral("no Wayland display (XDG_RUNTIME_DIR is not set)");
    if (display.isEmpty())
        display = QStringLiteral("wayland-0 (WAYLAND_DISPLAY is not set)");
    return QStringLiteral("the Wayland display %1 cannot be reached").arg(display);
}

} // namespace

QString DisplayFailureLine(const QStringList& qtMessages) {
    // Qt names each plugin it tried, saying whether it found it at all.
    static const QRegularExpression tried(
        QStringLiteral(R"re(Could not (find|load) the Qt platform plugin "([^"]*)")re"));
    QStringList plugins;
    QStringList reasons;
    bool onlyDisplaysUnreachable = true;
    for (const QString& message : qtMessages) {
        for (const QRegularExpressionMatch& match : tried.globalMatch(message)) {
            const QString plugin = match.captured(2);
            if (plugins.contains(plugin))
                continue;
            plugins << plugin;
            const bool found = match.captured(1) == u"load";
            const bool x = plugin == u"xcb";
            const bool wayland = plugin.startsWith(u"wayland");
            onlyDisplaysUnreachable = onlyDisplaysUnreachable && found && (x || wayland);
            if (!found)
                reasons << missingPlugin(plugin);
            else if (x)
                reasons << unreachableX();
            else if (wayland)
                reasons << unreachableWayland();
            else
                reasons << QStringLiteral("Qt's platform plugin \"%1\" cannot start").arg(plugin);
        }
    }
    if (reasons.isEmpty()) {
        QStringList settings{shown("QT_QPA_PLATFORM"), shown("DISPLAY"), shown("WAYLAND_DISPLAY")};
        settings.removeAll(QString());
        return QStringLiteral("no Qt platform plugin could open a display") +
               (settings.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(settings.join(u", ")));
    }
    if (onlyDisplaysUnreachable && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("no display is set (neither DISPLAY nor WAYLAND_DISPLAY)");
    return reasons.join(QStringLiteral("; "));
}

namespace {

// A message of Qt's, kept with what its handler needs to pass it on later.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

struct Capture {
    QtMessageHandler previous = nullptr;
    QList<HeldMessage> held;
};
Capture* capture = nullptr;

// Passes on, in order, what Qt said meanwhile.
void passOnHeld() {
    const QList<HeldMessage> held = std::exchange(capture->held, {});
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(
            message.file.isNull() ? nullptr : message.file.constData(), message.line,
            message.function.isNull() ? nullptr : message.function.constData(),
            message.category.constData());
        capture->previous(message.type, context, message.text);
    }
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        capture->held.append(
            {type, QByteArray(context.file), context.line, QByteArray(context.function),
             QByteArray(context.category ? context.category : "default"), message});
        return;
    }
    // Qt ends a failed platform start with qFatal and an abort, advising to reinstall the
    // program; one line that names what is missing serves the user better.
    if (!message.contains(u"platform plugin")) {
        // Any other fatal error is Qt's own to report, after what it said before.
        passOnHeld();
        capture->previous(type, context, message);
        return;
    }
    QStringList messages;
    for (const HeldMessage& held : std::as_const(capture->held))
        messages << held.text;
    messages << message;
    const QString line =
        QStringLiteral("Mirtal2: cannot open the window: %1.\n").arg(DisplayFailureLine(messages));
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

// Only Qt's messages are held back: what a library below it writes to standard error itself,
// the last words before a crash among them, reaches the user at once.
DisplayFailureReport::DisplayFailureReport() {
    capture = new Capture;
    capture->previous = qInstallMessageHandler(&onMessage);
}

DisplayFailureReport::~DisplayFailureReport() {
    qInstallMessageHandler(capture->previous);
    passOnHeld();
    delete capture;
    capture = nullptr;
}
