// SPDX-License-Identifier: MIT
#include "Announcements.h"

#include <QString>
#include <QWidget>

#ifdef MIRTAL2_ATSPI
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>
#endif

namespace {

#ifdef MIRTAL2_ATSPI
// Sends an AT-SPI object event for the widget as Qt's bridge would: on the bridge's own connection
// to the accessibility bus, so that it comes from the application that screen readers know, and
// from the object path the bridge answers for the widget's interface. Only while a screen reader
// or another client has turned accessibility on.
void sendObjectEvent(QWidget* source, const QString& member, const QString& detail, int detail1,
                     const QVariant& data) {
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(source);
    if (!face)
        return;
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/") +
                         QString::number(QAccessible::uniqueId(face));
    QDBusMessage event =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), member);
    event << detail << detail1 << 0 << QVariant::fromValue(QDBusVariant(data)) << QVariantMap();
    bus.send(event);
}
#endif

void dropEvent(QAccessibleEvent*) {}

} // namespace

void Announce(QWidget* source, const QString& message) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(source, message);
    QAccessible::updateAccessibility(&event);
#elif defined(MIRTAL2_ATSPI)
    // Qt before 6.8 has no announcement; the AT-SPI signal it sends for one since is sent here,
    // with its politeness (ATSPI_LIVE_POLITE) as detail.
    sendObjectEvent(source, QStringLiteral("Announcement"), QString(), 1, message);
#else
    Q_UNUSED(source);
    Q_UNUSED(message);
#endif
}

void ReportBusy(QWidget* source, bool busy) {
    QAccessible::State changed;
    changed.busy = true;
    QAccessibleStateChangeEvent event(source, changed);
    QAccessible::updateAccessibility(&event);
#ifdef MIRTAL2_ATSPI
    // Qt's AT-SPI bridge passes on only a few states' changes, and busy is not among them
    // (still so in 6.8.2).
    sendObjectEvent(source, QStringLiteral("StateChanged"), QStringLiteral("busy"), busy ? 1 : 0,
                    0);
#else
    Q_UNUSED(busy);
#endif
}

AccessibilityEventsHeldBack::AccessibilityEventsHeldBack()
    : previous_(QAccessible::installUpdateHandler(&dropEvent)) {}

AccessibilityEventsHeldBack::~AccessibilityEventsHeldBack() {
    QAccessible::installUpdateHandler(previous_);
}
