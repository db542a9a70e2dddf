// SPDX-License-Identifier: MIT
#include "FontSet.h"

#include <QHash>
#include <QMap>
#include <QSet>

#ifdef MIRTAL2_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#endif

#ifdef MIRTAL2_FONTCONFIG
namespace {

template <typename T, void (*Free)(T*)> struct Freer {
    void operator()(T* object) const { Free(object); }
};
using Pattern = std::unique_ptr<FcPattern, Freer<FcPattern, FcPatternDestroy>>;
using FontSet = std::unique_ptr<FcFontSet, Freer<FcFontSet, FcFontSetDestroy>>;
using CharSet = std::unique_ptr<FcCharSet, Freer<FcCharSet, FcCharSetDestroy>>;

// The characters a font must draw for the texts: all but blanks and control characters.
CharSet CharactersToDraw(const QString& characters) {
    CharSet set(FcCharSetCreate());
    for (const char32_t c : characters.toUcs4())
        if (c > U' ')
            FcCharSetAddChar(set.get(), c);
    return set;
}

const FcChar8* fc(const QByteArray& text) {
    return reinterpret_cast<const FcChar8*>(text.constData());
}

// Every font of the configuration whose family, in any of its names, is one of the wanted ones,
// found in one pass over the font set (fontconfig compares family names ignoring case).
class FontsByFamily {
public:
    void want(const QByteArray& family) {
        fonts_.try_emplace(lower(family.constData()));
        lengths_.insert(family.size());
    }
    void collect(FcConfig* config) {
        int seen = 0;
        for (const FcSetName set : {FcSetSystem, FcSetApplication}) {
            const FcFontSet* fonts = FcConfigGetFonts(config, set);
            for (int i = 0; fonts && i < fonts->nfont; ++i) {
                FcPatternIter names;
                if (!FcPatternFindIter(fonts->fonts[i], &names, FC_FAMILY))
                    continue;
                const int count = FcPatternIterValueCount(fonts->fonts[i], &names);
                for (int k = 0; k < count; ++k) {
                    FcValue name;
                    if (FcPatternIterGetValue(fonts->fonts[i], &names, k, &name, nullptr) !=
                            FcResultMatch ||
                        name.type != FcTypeString)
                        continue;
                    const char* text = reinterpret_cast<const char*>(name.u.s);
                    if (!lengths_.contains(qsizetype(std::strlen(text))))
                        continue;
                    const auto found = fonts_.find(lower(text));
                    if (found != fonts_.end() &&
                        (found->second.isEmpty() || found->second.back() != fonts->fonts[i])) {
                        found->second.push_back(fonts->fonts[i]);
                        order_.insert(fonts->fonts[i], ++seen);
                    }
                }
            }
        }
    }
    // Where the font comes in the configuration's font sets, among the fonts found.
    int order(FcPattern* font) const { return order_.value(font); }
    const QList<FcPattern*>& of(const QByteArray& family) const {
        static const QList<FcPattern*> none;
        const auto found = fonts_.find(lower(family.constData()));
        return found == fonts_.end() ? none : found->second;
    }

private:
    // The name in ASCII lower case, in a buffer that the next call reuses: this runs for every
    // name of every installed font.
    const std::string& lower(const char* name) const {
        buffer_.assign(name);
        for (char& c : buffer_)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        return buffer_;
    }
    std::unordered_map<std::string, QList<FcPattern*>> fonts_;
    QSet<qsizetype> lengths_;
    QHash<FcPattern*, int> order_;
    mutable std::string buffer_;
};

struct Choice {
    const FcCharSet* characters = nullptr;
    QMap<QByteArray, QByteArray> files; // file: a pattern that only its fonts match
    QList<FcPattern*> fonts;
    bool possible = true;
};

QByteArray xmlEscaped(const QByteArray& text) {
    QByteArray out;
    for (const char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// A pattern for the font's file, led by its weight: every installed font is compared with it
// as the font set is built, and the weight tells most of them apart at once, where their paths
// share long folders. A variable font's range of weights is left out.
QByteArray acceptance(FcPattern* font) {
    QByteArray out = "<pattern>";
    FcValue weight;
    if (FcPatternGet(font, FC_WEIGHT, 0, &weight) == FcResultMatch) {
        if (weight.type == FcTypeInteger)
            out += "<patelt name=\"weight\"><int>" + QByteArray::number(weight.u.i) +
                   "</int></patelt>";
        else if (weight.type == FcTypeDouble)
            out += "<patelt name=\"weight\"><double>" + QByteArray::number(weight.u.d, 'g', 17) +
                   "</double></patelt>";
    }
    FcChar8* file = nullptr;
    FcPatternGetString(font, FC_FILE, 0, &file);
    out += "<patelt name=\"file\"><string>" +
           xmlEscaped(QByteArray(reinterpret_cast<const char*>(file))) + "</string></patelt>";
    return out + "</pattern>";
}

// Adds, of the family's upright fonts of normal width, the one of each weight asked for that
// fontconfig and Qt would choose (the nearest weight); all of its fonts if it has no such font.
// Says whether any font has the family. A chosen font that lacks one of the characters makes
// the choice impossible, and so does a family none of whose chosen fonts speaks the language,
// if one is given: fontconfig would prefer a font of a later family that does.
bool addFamily(Choice& choice, const QList<FcPattern*>& fonts, const QList<int>& weights,
               const FcChar8* language = nullptr, FcPattern** firstChosen = nullptr) {
    if (fonts.isEmpty())
        return false;
    const auto number = [](FcPattern* font, const char* object, int otherwise) {
        int value = otherwise;
        FcPatternGetInteger(font, object, 0, &value);
        return value;
    };
    QList<FcPattern*> upright;
    for (FcPattern* font : fonts)
        if (number(font, FC_SLANT, FC_SLANT_ROMAN) == FC_SLANT_ROMAN &&
            number(font, FC_WIDTH, FC_WIDTH_NORMAL) == FC_WIDTH_NORMAL)
            upright << font;
    QList<FcPattern*> chosen = upright.isEmpty() ? fonts : QList<FcPattern*>();
    for (const int weight : weights) {
        const int wanted = FcWeightFromOpenType(weight);
        int nearest = INT_MAX;
        for (FcPattern* font : std::as_const(upright))
            nearest =
                std::min(nearest, std::abs(number(font, FC_WEIGHT, FC_WEIGHT_REGULAR) - wanted));
        for (FcPattern* font : std::as_const(upright))
            if (std::abs(number(font, FC_WEIGHT, FC_WEIGHT_REGULAR) - wanted) == nearest &&
                !chosen.contains(font))
                chosen << font;
    }
    bool speaks = language == nullptr;
    for (FcPattern* font : std::as_const(chosen)) {
        FcChar8* file = nullptr;
        FcCharSet* has = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch ||
            !FcCharSetIsSubset(choice.characters, has))
            choice.possible = false;
        else {
            choice.files.insert(QByteArray(reinterpret_cast<const char*>(file)), acceptance(font));
            if (!choice.fonts.contains(font))
                choice.fonts << font;
        }
        FcLangSet* languages = nullptr;
        if (language && FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch &&
            FcLangSetHasLang(languages, language) == FcLangEqual)
            speaks = true;
    }
    if (!speaks)
        choice.possible = false;
    if (firstChosen)
        *firstChosen = chosen.value(0);
    return true;
}

QByteArray familyOnly(const QString& family) {
    // "Family [Foundry]", as Qt names a family that several foundries offer.
    const qsizetype bracket = family.indexOf(u" [");
    return (bracket < 0 ? family : family.left(bracket)).toUtf8();
}

// A desktop font's families, and for a family that no font has, such as "Sans Serif", the
// families fontconfig substitutes for it in order: Qt draws it with the first of those that is
// installed, the one that heads fontconfig's fallbacks.
struct DesktopFont {
    QList<QByteArray> families;
    QList<QByteArray> substitutes;
    QByteArray language;
    QList<int> weights;
};

DesktopFont substitutesOf(FcConfig* config, const QFont& font) {
    DesktopFont out;
    out.weights = {font.weight()};
    QStringList families = font.families();
    if (families.isEmpty())
        families << font.family();
    for (const QString& family : families)
        if (!family.isEmpty())
            out.families << familyOnly(family);
    const Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, fc(out.families.value(0)));
    FcPatternAddInteger(pattern.get(), FC_SLANT,
                        font.style() == QFont::StyleNormal   ? FC_SLANT_ROMAN
                        : font.style() == QFont::StyleItalic ? FC_SLANT_ITALIC
                                                             : FC_SLANT_OBLIQUE);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern.get(), FC_LANG, 0, &value) == FcResultMatch)
        out.language = reinterpret_cast<const char*>(value);
    for (int i = 0; FcPatternGetString(pattern.get(), FC_FAMILY, i, &value) == FcResultMatch; ++i)
        out.substitutes << QByteArray(reinterpret_cast<const char*>(value));
    return out;
}

// Adds the desktop font's fonts, and says which family they are of, by the first name of its
// chosen font: the name Qt's font database lists the font under.
QString addDesktopFont(Choice& choice, const FontsByFamily& fonts, const DesktopFont& font) {
    FcPattern* chosen = nullptr;
    const auto familyOf = [&chosen] {
        FcChar8* name = nullptr;
        return chosen && FcPatternGetString(chosen, FC_FAMILY, 0, &name) == FcResultMatch
                   ? QString::fromUtf8(reinterpret_cast<const char*>(name))
                   : QString();
    };
    for (const QByteArray& family : font.families)
        if (addFamily(choice, fonts.of(family), font.weights, nullptr, &chosen))
            return familyOf();
    for (const QByteArray& family : font.substitutes)
        if (addFamily(choice, fonts.of(family), font.weights, fc(font.language), &chosen))
            return familyOf();
    choice.possible = false;
    return {};
}

QString desktopKey(const QFont& font) {
    const QStringList families = font.families();
    return (families.isEmpty() ? font.family() : families.join(u',')) + u';' +
           QString::number(font.style());
}

// The family of each desktop font, by its key, once the set is narrowed.
QHash<QString, QString> narrowedFamilies;

// Copies of the fonts, taken before the font set they live in is built again. (A copy also
// compares rightly: FcPatternEqual misreads a pattern that lives in a cache file.)
std::vector<Pattern> copiesOf(const QList<FcPattern*>& fonts) {
    std::vector<Pattern> copies;
    for (FcPattern* font : fonts)
        copies.emplace_back(FcPatternDuplicate(font));
    return copies;
}

// Adds the fonts' files to the configuration's application fonts, in the fonts' order, and says
// whether that gave exactly these fonts, each as its folder's cache had it: the same faces with
// the same properties, as fontconfig reads them from the file with the same rules.
bool addedAsCached(FcConfig* config, const std::vector<Pattern>& chosen) {
    QList<QByteArray> files;
    for (const Pattern& font : chosen) {
        FcChar8* file = nullptr;
        if (!font || FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch)
            return false;
        const QByteArray name(reinterpret_cast<const char*>(file));
        if (!files.contains(name))
            files << name;
    }
    for (const QByteArray& file : std::as_const(files))
        if (!FcConfigAppFontAddFile(config, fc(file)))
            return false;
    const FcFontSet* added = FcConfigGetFonts(config, FcSetApplication);
    if (!added || std::size_t(added->nfont) != chosen.size())
        return false;
    for (std::size_t i = 0; i < chosen.size(); ++i)
        if (!FcPatternEqual(chosen[i].get(), added->fonts[i]))
            return false;
    return true;
}

} // namespace
#endif

bool NarrowFontsTo(const QList<QStringList>& designedFaces, const QList<QFont>& desktopFonts,
                   const QString& characters) {
#ifdef MIRTAL2_FONTCONFIG
    // The configuration Qt will use: the one fontconfig loads for the first caller.
    FcConfig* config = FcConfigGetCurrent();
    if (!config)
        return false;
    const CharSet needed = CharactersToDraw(characters);

    QList<DesktopFont> desktop;
    QStringList seen;
    for (const QFont& font : desktopFonts) {
        const QString key = desktopKey(font);
        if (!seen.contains(key)) {
            seen << key;
            desktop << substitutesOf(config, font);
        }
    }
    FontsByFamily fonts;
    for (const QStringList& families : designedFaces)
        for (const QString& family : families)
            fonts.want(familyOnly(family));
    for (const DesktopFont& font : desktop)
        for (const QList<QByteArray>* names : {&font.families, &font.substitutes})
            for (const QByteArray& family : *names)
                fonts.want(family);
    fonts.collect(config);

    Choice choice{needed.get(), {}, {}, true};
    for (const QStringList& families : designedFaces) {
        bool found = false;
        for (const QString& family : families)
            if ((found =
                     addFamily(choice, fonts.of(familyOnly(family)), {QFont::Normal, QFont::Bold})))
                break;
        choice.possible = choice.possible && found;
    }
    QHash<QString, QString> families;
    for (qsizetype i = 0; i < desktop.size(); ++i)
        families.insert(seen[i], addDesktopFont(choice, fonts, desktop[i]));
    if (!choice.possible || choice.files.isEmpty())
        return false;

    // Every font is left out unless it is one of these; the rules stay. The font set is then
    // built again from the chosen files' folders alone, through their caches, keeping their
    // order, or, where those folders hold many more fonts (fontconfig tests each one against
    // the rules as it builds the set), from the chosen files themselves (see addedAsCached).
    std::sort(choice.fonts.begin(), choice.fonts.end(),
              [&fonts](FcPattern* a, FcPattern* b) { return fonts.order(a) < fonts.order(b); });
    QSet<QByteArray> folders;
    for (auto file = choice.files.keyBegin(); file != choice.files.keyEnd(); ++file)
        folders.insert(file->left(file->lastIndexOf('/')));
    const QByteArray head = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM "
                            "\"urn:fontconfig:fonts.dtd\">\n<fontconfig>";
    QByteArray dirs;
    int inFolders = 0;
    qsizetype foldersFound = 0;
    if (FcStrList* configured = FcConfigGetFontDirs(config)) {
        while (const FcChar8* dir = FcStrListNext(configured)) {
            const QByteArray name(reinterpret_cast<const char*>(dir));
            if (!folders.contains(name))
                continue;
            ++foldersFound;
            dirs += "<dir>" + xmlEscaped(name) + "</dir>";
            if (FcCache* cache = FcDirCacheLoad(dir, config, nullptr)) {
                inFolders += FcCacheNumFont(cache);
                FcDirCacheUnload(cache);
            }
        }
        FcStrListDone(configured);
    }
    // Where a chosen file's folder is not one of the configuration's folders, they all stay.
    const bool reset = foldersFound == folders.size();
    const FcFontSet* applicationFonts = FcConfigGetFonts(config, FcSetApplication);
    // Building from a folder costs about 2,900 instructions a font in it; reading a font file
    // about 1.1 M (Noto Sans) or 0.7 M (Liberation Sans).
    const bool fromFiles = reset && (!applicationFonts || applicationFonts->nfont == 0) &&
                           inFolders > 400 * choice.files.size();

    const std::vector<Pattern> chosen = fromFiles ? copiesOf(choice.fonts) : std::vector<Pattern>();

    QByteArray rules = head;
    if (reset)
        rules += "<reset-dirs/>" + (fromFiles ? QByteArray() : dirs);
    rules += "<selectfont><acceptfont>";
    for (auto file = choice.files.keyBegin(); file != choice.files.keyEnd(); ++file)
        rules += "<glob>" + xmlEscaped(*file) + "</glob>";
    for (const QByteArray& font : std::as_const(choice.files))
        rules += font;
    rules += "</acceptfont><rejectfont><glob>*</glob><pattern/></rejectfont></selectfont>"
             "</fontconfig>\n";
    if (!FcConfigParseAndLoadFromMemory(config, fc(rules), FcTrue) || !FcConfigBuildFonts(config))
        return false;
    if (fromFiles && !addedAsCached(config, chosen)) {
        FcConfigAppFontClear(config);
        if (!FcConfigParseAndLoadFromMemory(config, fc(head + dirs + "</fontconfig>\n"), FcTrue) ||
            !FcConfigBuildFonts(config))
            return false;
    }
    narrowedFamilies = families;
    return true;
#else
    Q_UNUSED(designedFaces);
    Q_UNUSED(desktopFonts);
    Q_UNUSED(characters);
    return false;
#endif
}

QString NarrowedFamily(const QFont& desktopFont) {
#ifdef MIRTAL2_FONTCONFIG
    return narrowedFamilies.value(desktopKey(desktopFont));
#else
    Q_UNUSED(desktopFont);
    return {};
#endif
}

bool EveryFontHas(const QString& characters) {
#ifdef MIRTAL2_FONTCONFIG
    FcConfig* config = FcConfigGetCurrent();
    if (!config)
        return false;
    const CharSet needed = CharactersToDraw(characters);
    bool any = false;
    for (const FcSetName set : {FcSetSystem, FcSetApplication}) {
        const FcFontSet* fonts = FcConfigGetFonts(config, set);
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            FcCharSet* has = nullptr;
            if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
                !FcCharSetIsSubset(needed.get(), has))
                return false;
            any = true;
        }
    }
    return any;
#else
    Q_UNUSED(characters);
    return false;
#endif
}
