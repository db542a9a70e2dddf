// SPDX-License-Identifier: MIT
#include "Faces.h"

#include <QFontDatabase>
#include <QFontInfo>

const QStringList ArialUnicodeFaces{"Arial Unicode MS", "Arial", "Liberation Sans", "DejaVu Sans"};
const QStringList MsSansSerifFaces{"MS Sans Serif", "Microsoft Sans Serif", "Arial",
                                   "Liberation Sans", "DejaVu Sans"};

// A family that is not installed costs fontconfig a sort of every font on the system for each
// engine that asks for it, although the matcher ends on the same installed family.
QStringList InstalledFaces(const QStringList& families) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& wanted : families) {
        for (const QString& family : installed) {
            // A family that several foundries offer is listed as "Family [Foundry]".
            const qsizetype bracket = family.indexOf(u" [");
            const QStringView name =
                QStringView(family).left(bracket < 0 ? family.size() : bracket);
            if (name.compare(wanted, Qt::CaseInsensitive) == 0)
                return {wanted};
        }
    }
    return families;
}

QFont FaceOf(const QStringList& families, int pixels, bool bold) {
    QFont f;
    f.setFamilies(InstalledFaces(families));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QFont ResolvedFace(const QFont& font) {
    QFont resolved = font;
    resolved.setFamilies({QFontInfo(font).family()});
    return resolved;
}
