// SPDX-License-Identifier: MIT
#include "DesktopFrame.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef MIRTAL2_WAYLAND
#include <wayland-client.h>

#include <cstring>
#endif

namespace {

const char* const platformVariable = "QT_QPA_PLATFORM";

#ifdef MIRTAL2_WAYLAND
void announced(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        *static_cast<bool*>(data) = true;
}

void withdrawn(void*, wl_registry*, uint32_t) {}
#endif

// 1 where the compositor at WAYLAND_DISPLAY offers xdg-decoration, 0 where it offers none, -1
// where none answered. One connection and one round trip, about a millisecond.
int compositorOffersDecoration() {
#ifdef MIRTAL2_WAYLAND
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return -1;
    bool offered = false;
    wl_registry* registry = wl_display_get_registry(display);
    static const wl_registry_listener listener{&announced, &withdrawn};
    wl_registry_add_listener(registry, &listener, &offered);
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return answered ? int(offered) : -1;
#else
    return -1;
#endif
}

} // namespace

bool ChooseX11WhereTheCompositorDrawsNoFrame() {
    if (qEnvironmentVariableIsSet(platformVariable) || qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    // Where Qt would go to Wayland: a compositor named, or a Wayland session's default one.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qgetenv("XDG_SESSION_TYPE") != QByteArrayLiteral("wayland"))
        return false;
    if (compositorOffersDecoration() != 0)
        return false;
    qputenv(platformVariable, QByteArrayLiteral("xcb;wayland"));
    return true;
}

void UnchooseX11() {
    qunsetenv(platformVariable);
}
