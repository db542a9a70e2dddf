// SPDX-License-Identifier: MIT
// Fontconfig narrowed to the program's fonts: left as it is where the designed faces or a
// character are missing; otherwise every face the window asks for is matched to the same file
// with the same rendering settings as with every font installed, and nothing else changes.
// With MIRTAL2_FONTSET_CROWDED set, fontconfig is first given a folder of its own where the
// designed faces lie among 1,300 other fonts, as a desktop's fonts do, so that the set is built
// from the chosen files rather than from their folder.
#include "Faces.h"
#include "FontSet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <fontconfig/fontconfig.h>

namespace {

int fontCount() {
    const FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    return fonts ? fonts->nfont : 0;
}

// The first family of the list that some installed font has, as the window chooses it.
QString firstInstalled(FcConfig* config, const QStringList& families) {
    for (const QString& family : families) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
        FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
        FcFontSet* fonts = FcFontList(config, pattern, objects);
        const bool found = fonts && fonts->nfont > 0;
        FcFontSetDestroy(fonts);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        if (found)
            return family;
    }
    return {};
}

// What fontconfig matches a request to, with the settings Qt's font engine takes from it.
QString matched(FcConfig* config, const QString& family, int weight, double pixels) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixels);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return QStringLiteral("no match");
    QStringList out;
    FcChar8* file = nullptr;
    FcPatternGetString(match, FC_FILE, 0, &file);
    out << QString::fromUtf8(reinterpret_cast<const char*>(file));
    for (const char* object : {FC_INDEX, FC_HINT_STYLE, FC_RGBA, FC_LCD_FILTER}) {
        int value = -1;
        FcPatternGetInteger(match, object, 0, &value);
        out << QStringLiteral("%1=%2").arg(QLatin1String(object)).arg(value);
    }
    for (const char* object : {FC_ANTIALIAS, FC_HINTING, FC_AUTOHINT, FC_EMBEDDED_BITMAP}) {
        FcBool value = FcDontCare;
        FcPatternGetBool(match, object, 0, &value);
        out << QStringLiteral("%1=%2").arg(QLatin1String(object)).arg(value);
    }
    FcPatternDestroy(match);
    return out.join(u' ');
}

const bool crowded = qEnvironmentVariableIsSet("MIRTAL2_FONTSET_CROWDED");

// The folder: Liberation Sans and DejaVu Sans, and DejaVu Serif under 1,300 names. Says whether
// the fonts were there to make it.
bool makeCrowdedFolder(const QString& root) {
    const QDir fonts(root + QStringLiteral("/fonts"));
    if (!QDir().mkpath(fonts.path()) || !QDir().mkpath(root + QStringLiteral("/cache")))
        return false;
    const QString liberation = QStringLiteral("/usr/share/fonts/truetype/liberation/");
    const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    for (const QString& font :
         {liberation + "LiberationSans-Regular.ttf", liberation + "LiberationSans-Bold.ttf",
          dejavu + "DejaVuSans.ttf", dejavu + "DejaVuSans-Bold.ttf"})
        if (!QFile::link(font, fonts.filePath(QFileInfo(font).fileName())))
            return false;
    for (int i = 0; i < 1300; ++i)
        if (!QFile::link(dejavu + "DejaVuSerif.ttf",
                         fonts.filePath(QStringLiteral("other-%1.ttf").arg(i))))
            return false;
    QFile configuration(root + QStringLiteral("/fonts.conf"));
    if (!configuration.open(QIODevice::WriteOnly))
        return false;
    configuration.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir>"
                                       "<cachedir>%2/cache</cachedir><include ignore_missing="
                                       "\"yes\">/etc/fonts/conf.d</include></fontconfig>\n")
                            .arg(fonts.path(), root)
                            .toUtf8());
    qputenv("FONTCONFIG_FILE", QFile::encodeName(configuration.fileName()));
    return true;
}

bool crowdedFolderMade = false;

} // namespace

class FontSetTest : public QObject {
    Q_OBJECT

private slots:
    // These run first: a narrowing would change what the later ones start from.
    void leftAsItIs_data();
    void leftAsItIs();
    void sameFacesFromFewerFonts();
};

void FontSetTest::leftAsItIs_data() {
    QTest::addColumn<QList<QStringList>>("designed");
    QTest::addColumn<QString>("characters");
    QTest::newRow("no designed family installed")
        << QList<QStringList>{ArialUnicodeFaces, {"Mirtal2 No Such Face", "Mirtal2 Nor This"}}
        << QStringLiteral("Mirtal2");
    QTest::newRow("a character the designed faces lack")
        << QList<QStringList>{ArialUnicodeFaces, MsSansSerifFaces}
        << QStringLiteral("Mirtal2 \U0010FFFD");
}

void FontSetTest::leftAsItIs() {
    QFETCH(QList<QStringList>, designed);
    QFETCH(QString, characters);
    const int before = fontCount();
    QVERIFY(before > 0);
    QVERIFY(!NarrowFontsTo(designed, {QFont(QStringLiteral("Sans Serif"))}, characters));
    QCOMPARE(fontCount(), before);
    QCOMPARE(NarrowedFamily(QFont(QStringLiteral("Sans Serif"))), QString());
}

void FontSetTest::sameFacesFromFewerFonts() {
    if (crowded && !crowdedFolderMade)
        QSKIP("Liberation Sans or DejaVu are missing, or the folder could not be made");
    // No font maps a character of the last private-use plane.
    QVERIFY(!EveryFontHas(QStringLiteral("\U0010FFFD")));
    // Every font installed, loaded apart, says what each request resolves to today.
    FcConfig* everyFont = FcInitLoadConfigAndFonts();
    QVERIFY(everyFont);
    const QString face = firstInstalled(everyFont, ArialUnicodeFaces);
    if (face.isEmpty())
        QSKIP("None of the designed faces is installed");
    struct Request {
        QString family;
        int weight;
        double pixels;
    };
    const QList<Request> requests{{face, QFont::Normal, 11},
                                  {face, QFont::Normal, 16},
                                  {face, QFont::Bold, 16},
                                  {face, QFont::Normal, 36},
                                  {"Sans Serif", QFont::Normal, 12}};
    QStringList today;
    for (const Request& r : requests)
        today << matched(everyFont, r.family, r.weight, r.pixels);
    FcConfigDestroy(everyFont);

    const QStringList environment = QProcessEnvironment::systemEnvironment().toStringList();
    const int before = fontCount();
    const QString characters = QStringLiteral("Mirtal2 РАСЧЕТ 40° ёЁ");
    // A generic family and an installed one, named in other letter cases than its fonts'.
    const QList<QFont> desktop{QFont(QStringLiteral("Sans Serif")), QFont(face.toUpper())};
    QVERIFY(NarrowFontsTo({ArialUnicodeFaces, MsSansSerifFaces}, desktop, characters));

    QVERIFY2(fontCount() < before,
             qPrintable(QStringLiteral("%1 fonts of %2").arg(fontCount()).arg(before)));
    for (qsizetype i = 0; i < requests.size(); ++i)
        QCOMPARE(matched(FcConfigGetCurrent(), requests[i].family, requests[i].weight,
                         requests[i].pixels),
                 today[i]);
    QCOMPARE(QFontInfo(FaceOf(ArialUnicodeFaces, 16)).family(), face);
    // Each desktop font's family as the narrowing chose it is the one Qt resolves it to.
    for (const QFont& font : desktop)
        QCOMPARE(NarrowedFamily(font), QFontInfo(font).family());
    QCOMPARE(NarrowedFamily(QFont(QStringLiteral("Mirtal2 No Such Face"))), QString());
    QCOMPARE(QProcessEnvironment::systemEnvironment().toStringList(), environment);
    QVERIFY(EveryFontHas(characters));
    QVERIFY(!EveryFontHas(characters + QStringLiteral("\U0010FFFD")));
    if (crowded) {
        // Read from the chosen files: none of the folder's fonts is in the system's set.
        const FcFontSet* added = FcConfigGetFonts(FcConfigGetCurrent(), FcSetApplication);
        QCOMPARE(fontCount(), 0);
        QVERIFY(added && added->nfont == 3);
    }
}

int main(int argc, char* argv[]) {
    QTemporaryDir folder;
    if (crowded)
        crowdedFolderMade = folder.isValid() && makeCrowdedFolder(folder.path());
    QApplication application(argc, argv);
    FontSetTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_fontset.moc"
