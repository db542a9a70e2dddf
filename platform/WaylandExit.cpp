// SPDX-License-Identifier: MIT
#include "WaylandExit.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QThread>

namespace {

QByteArray threadFile(const QDir& tasks, const QString& thread, const char* name) {
    QFile file(tasks.filePath(thread + QLatin1Char('/') + QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// Whether each of Qt's Wayland reading threads sleeps in poll(), waiting for the compositor. A
// thread that runs, or is woken and waits to run, is not there yet. On a system without /proc,
// or one that does not say where a thread sleeps, there is nothing to wait for.
bool readersPolling() {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& thread : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The kernel keeps 15 characters of the thread's name, "WaylandEventThread".
        if (threadFile(tasks, thread, "comm") != "WaylandEventThr")
            continue;
        // "TID (NAME) STATE ...": S while it sleeps.
        const QByteArray stat = threadFile(tasks, thread, "stat");
        const qsizetype name = stat.lastIndexOf(')');
        if (name < 0 || stat.mid(name + 1).trimmed().left(1) != "S")
            return false;
        const QByteArray sleepsIn = threadFile(tasks, thread, "wchan");
        if (!sleepsIn.isEmpty() && sleepsIn != "0" && !sleepsIn.contains("poll"))
            return false;
    }
    return true;
}

} // namespace

void SettleWaylandReaders() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    // The main thread prepares each read for Qt's event thread, which takes it up once it runs
    // and then waits in poll(). Events are dispatched (which prepares the next read where one is
    // due) until both reading threads wait there; after that nothing on the main thread prepares
    // a read any more, and Qt's end finds none left over.
    const QDeadlineTimer deadline(2000);
    while (!readersPolling() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}
