// SPDX-License-Identifier: MIT
#include "LightPalette.h"

// Builds the palette in three passes whose order matters. A single grey face yields the light,
// mid, dark and shadow tones, which the constructor and the setColor calls without a group give to
// all three colour groups alike. The calls that name a group then override single entries, so they
// must come after the general ones: Shadow set for all groups later would wipe out its Disabled
// tone. The closing loop changes no colour.
QPalette LightPalette() {
    const QColor windowText = Qt::black;
    const QColor face(239, 239, 239);
    // The factors are percentages of brightness: 239 * 1.5 passes 255 and is capped, giving white,
    // while darker(150) divides, 239 / 1.5 being about 159.
    const QColor light = face.lighter(150);
    const QColor mid = face.darker(130);
    const QColor dark = face.darker(150);
    const QColor shadow = dark.darker(135);
    const QColor disabledText(190, 190, 190);
    QColor placeholder = windowText;
    placeholder.setAlpha(128);

    QPalette palette(windowText, face, light, dark, mid, windowText, Qt::white);
    palette.setColor(QPalette::Midlight, mid.lighter(110));
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Shadow, shadow);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    palette.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    palette.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    palette.setColor(QPalette::PlaceholderText, placeholder);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // Qt 6.6 added the accent, which Qt's own light palette takes from the highlight.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Accent, palette.color(group, QPalette::Highlight));
#endif

    // Marks every role as set, those the constructor filled in too.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            // NoRole lies within the counted range but stands for no colour.
            if (role == QPalette::NoRole)
                continue;
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            // Writing a brush back over itself still sets its bit in the resolve mask.
            palette.setBrush(g, r, palette.brush(g, r));
        }
    return palette;
}
