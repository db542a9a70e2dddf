// SPDX-License-Identifier: MIT
#include "FontSet.h"

#ifdef MIRTAL2_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>
#endif

#ifdef MIRTAL2_FONTCONFIG
namespace {

template <typename T, void (*Free)(T*)> struct Freer {
    void operator()(T* object) const { Free(object); }
};
using Pattern = std::unique_ptr<FcPattern, Freer<FcPattern, FcPatternDestroy>>;
using CharSet = std::unique_ptr<FcCharSet, Freer<FcCharSet, FcCharSetDestroy>>;

const FcChar8* fc(const QByteArray& text) {
    return reinterpret_cast<const FcChar8*>(text.constData());
}

// The characters a font must draw for the texts: all but blanks and control characters.
CharSet CharactersToDraw(const QString& characters) {
    CharSet set(FcCharSetCreate());
    for (const char32_t c : characters.toUcs4())
        if (c > U' ')
            FcCharSetAddChar(set.get(), c);
    return set;
}

QByteArray stringOf(const FcPattern* pattern, const char* object, int index = 0) {
    FcChar8* value = nullptr;
    return FcPatternGetString(pattern, object, index, &value) == FcResultMatch
               ? QByteArray(reinterpret_cast<const char*>(value))
               : QByteArray();
}

int numberOf(const FcPattern* pattern, const char* object, int otherwise) {
    int value = otherwise;
    FcPatternGetInteger(pattern, object, 0, &value);
    return value;
}

// "Family [Foundry]", as Qt names a family that several foundries offer, without its foundry.
QByteArray familyOnly(const QString& family) {
    const qsizetype bracket = family.indexOf(u" [");
    return (bracket < 0 ? family : family.left(bracket)).toUtf8();
}

QByteArray escaped(const QByteArray& text) {
    QByteArray out; // by hand: QByteArray::replace costs 0.1 M instructions a call in Qt 6.8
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

// A pattern that only the font matches, led by its weight: every installed font is compared
// with it as the set is built, and the weight tells most of them apart at once, where their
// paths share long folders. A variable font's range of weights is left out.
QByteArray acceptance(const FcPattern* font) {
    QByteArray out = "<pattern>";
    FcValue weight;
    if (FcPatternGet(font, FC_WEIGHT, 0, &weight) != FcResultMatch)
        weight.type = FcTypeVoid;
    if (weight.type == FcTypeInteger)
        out += "<patelt name=\"weight\"><int>" + QByteArray::number(weight.u.i) + "</int></patelt>";
    else if (weight.type == FcTypeDouble)
        out += "<patelt name=\"weight\"><double>" + QByteArray::number(weight.u.d, 'g', 17) +
               "</double></patelt>";
    return out + "<patelt name=\"file\"><string>" + escaped(stringOf(font, FC_FILE)) +
           "</string></patelt></pattern>";
}

QString desktopKey(const QFont& font) {
    return font.families().join(u',') + u';' + font.family() + u';' +
           QString::number(font.weight()) + u';' + QString::number(font.style());
}

// A desktop font as fontconfig's rules see it: its families, and the families the rules put in
// place of its first one, with the language the rules ask for.
struct DesktopFont {
    QString key;
    QList<QByteArray> families;
    QList<QByteArray> substitutes;
    QByteArray language;
    int weight = QFont::Normal;
    int slant = FC_SLANT_ROMAN;
};

DesktopFont desktopFontOf(FcConfig* config, const QFont& font) {
    DesktopFont out;
    out.key = desktopKey(font);
    out.weight = font.weight();
    out.slant = font.style() == QFont::StyleNormal   ? FC_SLANT_ROMAN
                : font.style() == QFont::StyleItalic ? FC_SLANT_ITALIC
                                                     : FC_SLANT_OBLIQUE;
    for (const QString& family :
         font.families().isEmpty() ? QStringList{font.family()} : font.families())
        out.families << familyOnly(family);
    const Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, fc(out.families.value(0)));
    FcPatternAddInteger(pattern.get(), FC_SLANT, out.slant);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    out.language = stringOf(pattern.get(), FC_LANG);
    for (int i = 0; !stringOf(pattern.get(), FC_FAMILY, i).isEmpty(); ++i)
        out.substitutes << stringOf(pattern.get(), FC_FAMILY, i);
    return out;
}

class Narrowing {
public:
    Narrowing(FcConfig* config, const QString& characters)
        : config_(config), needed_(CharactersToDraw(characters)) {}

    // Every font of the configuration whose family, in any of its names, is one of the wanted
    // ones (ignoring case, as fontconfig and Qt compare them), in one pass over the fonts.
    void findFamilies(const QSet<QByteArray>& wanted) {
        QSet<qsizetype> lengths; // most names are passed over by their length alone
        for (const QByteArray& family : wanted) {
            byFamily_.insert(family, {});
            lengths.insert(family.size());
        }
        char lower[256];
        for (const FcSetName set : {FcSetSystem, FcSetApplication}) {
            const FcFontSet* fonts = FcConfigGetFonts(config_, set);
            for (int i = 0; fonts && i < fonts->nfont; ++i) {
                FcPatternIter names;
                if (!FcPatternFindIter(fonts->fonts[i], &names, FC_FAMILY))
                    continue;
                for (int k = 0; k < FcPatternIterValueCount(fonts->fonts[i], &names); ++k) {
                    FcValue name;
                    if (FcPatternIterGetValue(fonts->fonts[i], &names, k, &name, nullptr) !=
                            FcResultMatch ||
                        name.type != FcTypeString)
                        continue;
                    const char* text = reinterpret_cast<const char*>(name.u.s);
                    const qsizetype length = qsizetype(qstrlen(text));
                    if (length >= qsizetype(sizeof lower) || !lengths.contains(length))
                        continue;
                    for (qsizetype c = 0; c < length; ++c)
                        lower[c] =
                            text[c] >= 'A' && text[c] <= 'Z' ? char(text[c] - 'A' + 'a') : text[c];
                    const auto found = byFamily_.find(QByteArray::fromRawData(lower, length));
                    if (found != byFamily_.end() && !found->contains(fonts->fonts[i]))
                        found->append(fonts->fonts[i]);
                }
            }
        }
    }

    // Adds, of the family's upright fonts of normal width, all of the weight nearest each one
    // asked for, as Qt's font database chooses; all of its fonts if it has no such font. Says
    // whether any font has the family, and gives the first chosen font. A chosen font that lacks
    // one of the characters makes the narrowing unsure, and so does a family none of whose
    // chosen fonts speaks the language, if one is given: fontconfig would prefer a later family.
    bool addFamily(const QByteArray& family, const QList<int>& weights,
                   const QByteArray& language = {}, FcPattern** first = nullptr) {
        const QList<FcPattern*> fonts = byFamily_.value(family.toLower());
        if (fonts.isEmpty())
            return false;
        QList<FcPattern*> upright;
        for (FcPattern* font : fonts)
            if (numberOf(font, FC_SLANT, FC_SLANT_ROMAN) == FC_SLANT_ROMAN &&
                numberOf(font, FC_WIDTH, FC_WIDTH_NORMAL) == FC_WIDTH_NORMAL)
                upright << font;
        QList<FcPattern*> chosen = upright.isEmpty() ? fonts : QList<FcPattern*>();
        for (const int weight : weights) {
            const auto distance = [wanted = FcWeightFromOpenType(weight)](FcPattern* font) {
                return std::abs(numberOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR) - wanted);
            };
            int nearest = INT_MAX;
            for (FcPattern* font : std::as_const(upright))
                nearest = std::min(nearest, distance(font));
            for (FcPattern* font : std::as_const(upright))
                if (distance(font) == nearest && !chosen.contains(font))
                    chosen << font;
        }
        bool speaks = language.isEmpty();
        for (FcPattern* font : std::as_const(chosen)) {
            FcCharSet* has = nullptr;
            FcLangSet* languages = nullptr;
            if (stringOf(font, FC_FILE).isEmpty() ||
                FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch ||
                !FcCharSetIsSubset(needed_.get(), has))
                sure_ = false;
            else
                chosen_.insert(font);
            speaks =
                speaks || (FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch &&
                           FcLangSetHasLang(languages, fc(language)) == FcLangEqual);
        }
        sure_ = sure_ && speaks;
        if (first)
            *first = chosen.value(0);
        return true;
    }

    void addDesignedFaces(const QStringList& families) {
        for (const QString& family : families)
            if (addFamily(familyOnly(family), {QFont::Normal, QFont::Bold}))
                return;
        sure_ = false;
    }

    // Qt draws a desktop font with the first of its families that is installed, or else with the
    // first installed family that the rules put in its place. Says the family as Qt's font
    // database names it: the chosen font's first name.
    QString addDesktopFont(const DesktopFont& font) {
        FcPattern* first = nullptr;
        bool found = false;
        for (const QByteArray& family : font.families)
            if ((found = addFamily(family, {font.weight}, {}, &first)))
                break;
        for (qsizetype i = 0; !found && i < font.substitutes.size(); ++i)
            found = addFamily(font.substitutes[i], {font.weight}, font.language, &first);
        sure_ = sure_ && found;
        return first ? QString::fromUtf8(stringOf(first, FC_FAMILY)) : QString();
    }

    // The set built again from the chosen files alone: from their folders, through the folders'
    // caches, or, where those folders hold hundreds of fonts for each chosen file, from the files
    // themselves (as application fonts), if fontconfig reads them as the caches have them.
    bool narrow() {
        if (!sure_ || chosen_.isEmpty())
            return false;
        std::vector<Pattern> chosen; // copies, in the configuration's order
        QList<QByteArray> files;
        QSet<QByteArray> folders;
        QByteArray patterns;
        for (const FcSetName set : {FcSetSystem, FcSetApplication}) {
            const FcFontSet* fonts = FcConfigGetFonts(config_, set);
            for (int i = 0; fonts && i < fonts->nfont; ++i) {
                if (!chosen_.contains(fonts->fonts[i]))
                    continue;
                // A copy also compares rightly: FcPatternEqual misreads a pattern in a cache file.
                chosen.emplace_back(FcPatternDuplicate(fonts->fonts[i]));
                patterns += acceptance(fonts->fonts[i]);
                const QByteArray file = stringOf(fonts->fonts[i], FC_FILE);
                if (!files.contains(file))
                    files << file;
                folders.insert(file.left(file.lastIndexOf('/')));
            }
        }
        QByteArray dirs;
        int inFolders = 0;
        for (const QByteArray& folder : std::as_const(folders)) {
            dirs += "<dir>" + escaped(folder) + "</dir>";
            if (FcCache* cache = FcDirCacheLoad(fc(folder), config_, nullptr)) {
                inFolders += FcCacheNumFont(cache);
                FcDirCacheUnload(cache);
            }
        }
        // Building from a folder costs about 2,900 instructions a font in it; reading a font file
        // about 1.1 M (Noto Sans) or 0.7 M (Liberation Sans).
        const FcFontSet* applicationFonts = FcConfigGetFonts(config_, FcSetApplication);
        const bool fromFiles =
            (!applicationFonts || applicationFonts->nfont == 0) && inFolders > 400 * files.size();
        QByteArray select = "<selectfont><acceptfont>";
        for (const QByteArray& file : std::as_const(files))
            select += "<glob>" + escaped(file) + "</glob>";
        // Globs alone keep every font of the folders with fontconfig 2.15 (Debian 13).
        select += patterns + "</acceptfont><rejectfont><glob>*</glob><pattern/></rejectfont>" +
                  "</selectfont>";
        if (!load("<reset-dirs/>" + (fromFiles ? QByteArray() : dirs) + select))
            return false;
        if (!fromFiles || addedAsCached(files, chosen))
            return true;
        FcConfigAppFontClear(config_);
        return load(dirs);
    }

    QHash<QString, QString> families; // by desktop font's key

private:
    bool load(const QByteArray& rules) {
        const QByteArray text = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM "
                                "\"urn:fontconfig:fonts.dtd\">\n<fontconfig>" +
                                rules + "</fontconfig>\n";
        return FcConfigParseAndLoadFromMemory(config_, fc(text), FcTrue) &&
               FcConfigBuildFonts(config_);
    }

    // Adds the files as application fonts and says whether that gave exactly the chosen fonts,
    // the same faces with the same properties as their folders' caches have them.
    bool addedAsCached(const QList<QByteArray>& files, const std::vector<Pattern>& chosen) {
        for (const QByteArray& file : files)
            if (!FcConfigAppFontAddFile(config_, fc(file)))
                return false;
        const FcFontSet* added = FcConfigGetFonts(config_, FcSetApplication);
        if (!added || std::size_t(added->nfont) != chosen.size())
            return false;
        for (std::size_t i = 0; i < chosen.size(); ++i)
            if (!chosen[i] || !FcPatternEqual(chosen[i].get(), added->fonts[i]))
                return false;
        return true;
    }

    FcConfig* config_;
    CharSet needed_;
    QHash<QByteArray, QList<FcPattern*>> byFamily_;
    QSet<FcPattern*> chosen_;
    bool sure_ = true;
};

// The family of each desktop font, by its key, once the set is narrowed.
QHash<QString, QString> narrowedFamilies;

} // namespace
#endif

bool NarrowFontsTo(const QList<QStringList>& designedFaces, const QList<QFont>& desktopFonts,
                   const QString& characters) {
#ifdef MIRTAL2_FONTCONFIG
    // The configuration Qt will use: the one fontconfig loads for the first caller.
    FcConfig* config = FcConfigGetCurrent();
    if (!config)
        return false;
    QList<DesktopFont> desktop;
    QSet<QString> seen;
    for (const QFont& font : desktopFonts)
        if (!seen.contains(desktopKey(font))) {
            seen.insert(desktopKey(font));
            desktop << desktopFontOf(config, font);
        }
    QSet<QByteArray> wanted;
    for (const QStringList& families : designedFaces)
        for (const QString& family : families)
            wanted.insert(familyOnly(family).toLower());
    for (const DesktopFont& font : std::as_const(desktop))
        for (const QList<QByteArray>* names : {&font.families, &font.substitutes})
            for (const QByteArray& family : *names)
                wanted.insert(family.toLower());

    Narrowing narrowing(config, characters);
    narrowing.findFamilies(wanted);
    for (const QStringList& families : designedFaces)
        narrowing.addDesignedFaces(families);
    for (const DesktopFont& font : std::as_const(desktop))
        narrowing.families.insert(font.key, narrowing.addDesktopFont(font));
    if (!narrowing.narrow())
        return false;
    narrowedFamilies = narrowing.families;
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
