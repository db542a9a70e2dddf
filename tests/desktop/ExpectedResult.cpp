// SPDX-License-Identifier: MIT
// The window as it should look after Calculate with the designed defaults, drawn off-screen by
// the window itself, for the desktop tests to compare a grab of the real window with:
//   desktop_expected OUT.ppm [--window]
// writes the client area below the menu bar as a binary PPM and prints the result line's
// rectangle in the client area's coordinates: "x y width height". The menu bar is left out, as
// it follows the desktop's theme, which only a real display loads. With --window it writes the
// whole window, menu bar included, and the rectangle in the window's coordinates, for displays
// that draw the menu bar as the off-screen platform does (Qt's own Wayland title bar, Wine).
#include "Label.h"
#include "Start.h"
#include "Unit1.h"

#include <QImage>

#include <cstdio>

int main(int argc, char* argv[]) {
    const bool whole = argc == 3 && qstrcmp(argv[2], "--window") == 0;
    if (argc != 2 && !whole) {
        std::fprintf(stderr, "usage: desktop_expected OUT.ppm [--window]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const std::unique_ptr<QApplication> application = StartApplication(argc, argv);
    TMirtal2 window;
    window.Pause = [](int) {};
    window.show();
    QApplication::processEvents();
    window.Button1Click();
    QApplication::processEvents();

    QWidget* client = whole ? static_cast<QWidget*>(&window) : window.centralWidget();
    if (!client->grab().toImage().convertToFormat(QImage::Format_RGB888).save(out, "PPM"))
        return 1;
    const QRect line(window.Label3->mapTo(client, QPoint(0, 0)), window.Label3->size());
    std::printf("%d %d %d %d\n", line.x(), line.y(), line.width(), line.height());
    return 0;
}
