// SPDX-License-Identifier: MIT
#include "NoPlugins.h"

#include <QCoreApplication>
#include <QIcon>

PluginsHeldBack::PluginsHeldBack() : folders_(QCoreApplication::libraryPaths()) {
    // Qt's icon themes look once, as they are first used, whether an icon engine for SVG is
    // installed: they look now, with every plugin in view.
    QIcon::themeName();
    QCoreApplication::setLibraryPaths({});
}

PluginsHeldBack::~PluginsHeldBack() {
    QCoreApplication::setLibraryPaths(folders_);
}
