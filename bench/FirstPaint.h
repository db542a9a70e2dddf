// SPDX-License-Identifier: MIT
// Ends the application once a window has been painted for the first time: the paint event
// arrives while the whole window is being drawn, and the quit is queued behind that drawing.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

// With MIRTAL2_BENCH_SMAPS set to a file name, the process's memory map with each mapping's
// resident size goes there as the window quits, to tell where the memory goes.
inline void copyMemoryMap() {
    const QString target = qEnvironmentVariable("MIRTAL2_BENCH_SMAPS");
    if (target.isEmpty())
        return;
    QFile map(QStringLiteral("/proc/self/smaps"));
    QFile out(target);
    if (map.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
        out.write(map.readAll());
}

class QuitAfterFirstPaint : public QObject {
public:
    explicit QuitAfterFirstPaint(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                copyMemoryMap();
                QCoreApplication::quit();
            });
        }
        return false;
    }
};
