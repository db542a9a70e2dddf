// SPDX-License-Identifier: MIT
// Renders the window to PNG files, in Russian and in English: screenshot OUTDIR
#include "window/Unit1.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString directory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(directory);
    TMirtal2 window;
    window.show();
    QApplication::processEvents();
    bool ok = window.grab().save(directory + "/mirtal2-ru.png");
    window.English1Click();
    QApplication::processEvents();
    ok = window.grab().save(directory + "/mirtal2-en.png") && ok;
    return ok ? 0 : 1;
}
