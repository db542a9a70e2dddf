// SPDX-License-Identifier: MIT
// Renders the window after a calculation to PNG files, in Russian and in English:
//   screenshot OUTDIR
#include "Unit1.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString directory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(directory);

    TMirtal2 window;
    window.Pause = [](int) {};
    window.show();
    QApplication::processEvents();

    bool ok = true;
    for (const char* code : {"rus", "eng"}) {
        window.ApplyLanguage(code);
        window.Button1Click();
        QApplication::processEvents();
        const QString file = directory + QStringLiteral("/mirtal2-%1.png").arg(code);
        ok = window.grab().save(file) && ok;
    }
    return ok ? 0 : 1;
}
