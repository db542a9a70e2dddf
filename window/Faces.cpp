// SPDX-License-Identifier: MIT
#include "Faces.h"

#include "Estimate.h"
#include "FontSet.h"
#include "InterfaceTexts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <set>
#include <string_view>

const QStringList ArialUnicodeFaces{"Arial Unicode MS", "Arial", "Liberation Sans", "DejaVu Sans"};
const QStringList MsSansSerifFaces{"MS Sans Serif", "Microsoft Sans Serif", "Arial",
                                   "Liberation Sans", "DejaVu Sans"};

QString WindowTexts() {
    QString all;
    const auto add = [&all](std::string_view text) {
        all += QString::fromUtf8(text.data(), qsizetype(text.size()));
    };
    for (const Language language : {Language::Russian, Language::English}) {
        for (const std::string_view text : DrawnTexts(InterfaceTexts(language)))
            add(text);
        for (int age = ageRange.minimum; age <= ageRange.maximum; ++age)
            add(AgeText(language, age));
        add(ResultSentence(Grams(1234567890), Strength(strengthRange.maximum), language));
    }
    for (const std::string_view text : DrawnTexts(OneFormTexts()))
        add(text);
    // The message boxes' button.
    add("OK");
    return all;
}

namespace {

// Every character of every text of both languages.
const std::set<char32_t>& WindowCharacters() {
    static const std::set<char32_t> characters = [] {
        std::set<char32_t> all;
        for (const char32_t c : WindowTexts().toUcs4())
            if (c != U' ')
                all.insert(c);
        return all;
    }();
    return characters;
}

// Set once fontconfig is narrowed to fonts that each have every character of the texts: then
// whatever family Qt takes a font of, that font has them.
bool everyFontDrawsEveryText = false;

// Whether the family's own glyphs, without any fallback, draw every character of the texts.
// Asking Qt costs a font engine of its own (a fontconfig substitution and match) per family.
bool DrawsEveryText(const QString& family) {
    if (everyFontDrawsEveryText)
        return true;
    QFont font(family);
    font.setPixelSize(16);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(font);
    for (const char32_t c : WindowCharacters())
        if (!metrics.inFontUcs4(c))
            return false;
    return true;
}

} // namespace

// A family that is not installed costs fontconfig a sort of every font on the system for each
// engine that asks for it, although the matcher ends on the same installed family. A family that
// lacks letters of the texts would have the rest drawn in a fallback face of other metrics, such
// as Wine's MS Sans Serif, which has no Cyrillic.
QStringList InstalledFaces(const QStringList& families) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& wanted : families) {
        for (const QString& family : installed) {
            // A family that several foundries offer is listed as "Family [Foundry]".
            const qsizetype bracket = family.indexOf(u" [");
            const QStringView name =
                QStringView(family).left(bracket < 0 ? family.size() : bracket);
            if (name.compare(wanted, Qt::CaseInsensitive) == 0 && DrawsEveryText(wanted))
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

// A platform's font whose family lacks letters of the texts, as the offscreen platform's default
// may, gives way to the window's own face. Once fontconfig is
// narrowed, the desktop's fonts resolve to the family they were narrowed to, as Qt would resolve
// them among the fonts left.
QFont ResolvedFace(const QFont& font) {
    QFont resolved = font;
    const QString narrowed = NarrowedFamily(font);
    const QString family = narrowed.isEmpty() ? QFontInfo(font).family() : narrowed;
    resolved.setFamilies(DrawsEveryText(family) ? QStringList{family}
                                                : InstalledFaces(MsSansSerifFaces));
    return resolved;
}

bool NarrowFontsToTheWindows() {
    // The user's switch, for whoever needs fontconfig's whole set (docs/Mirtal2.1).
    if (qEnvironmentVariableIsSet("MIRTAL2_ALL_FONTS"))
        return false;
    QList<QFont> desktop{QApplication::font()};
    for (const char* widgetClass : {"QMenuBar", "QMenu", "QMessageBox", "QLabel", "QPushButton"})
        desktop << QApplication::font(widgetClass);
    const QString texts = WindowTexts();
    const bool narrowed = NarrowFontsTo({ArialUnicodeFaces, MsSansSerifFaces}, desktop, texts);
    everyFontDrawsEveryText = narrowed && EveryFontHas(texts);
    return narrowed;
}
