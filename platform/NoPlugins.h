// SPDX-License-Identifier: MIT
// Qt's plugins held back while a widget is made whose construction reads only images that Qt
// decodes itself: Qt 6.4 asks every image-format plugin whether it reads a PNG, loading each one
// to ask, before it takes its own PNG reader, as Qt's menu bar does for its overflow button's
// icon.
#pragma once

#include <QStringList>

// While it lives, Qt finds no plugin to load; plugins it loaded before stay loaded, and Qt's
// icon themes have looked for their icon engines before. When it ends, Qt searches the folders
// for plugins that it searched before, and finds those that it did not look for meanwhile.
class PluginsHeldBack {
public:
    PluginsHeldBack();
    ~PluginsHeldBack();
    PluginsHeldBack(const PluginsHeldBack&) = delete;
    PluginsHeldBack& operator=(const PluginsHeldBack&) = delete;

private:
    QStringList folders_;
};
