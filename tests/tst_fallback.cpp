// SPDX-License-Identifier: MIT
// A text that the designed faces cannot draw still draws, in a face Qt falls back to: the
// narrowing of fontconfig to the window's fonts leaves the fonts as they are when a text has a
// character the designed faces lack. With MIRTAL2_ALL_FONTS set (the run named "all fonts"),
// the program leaves them as they are in any case. Fontconfig is given two folders of its own:
// Liberation Sans, a designed face, in one, and DejaVu Sans, which draws more scripts, in the
// other, which a narrowing to the designed face would leave out.
#include "Faces.h"
#include "FontSet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <fontconfig/fontconfig.h>

namespace {

int fontCount() {
    const FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    return fonts ? fonts->nfont : 0;
}

// Whether some font of the set that fontconfig matches the family to maps the character, and
// whether any other font does.
struct Coverage {
    bool byFamily = false;
    bool byAnother = false;
};
Coverage coverageOf(const QString& family, char32_t c) {
    Coverage coverage;
    const QByteArray name = family.toUtf8();
    const FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcCharSet* has = nullptr;
        FcChar8* fontFamily = nullptr;
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
            FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &fontFamily) != FcResultMatch)
            continue;
        const bool ours = QString::fromUtf8(reinterpret_cast<const char*>(fontFamily))
                              .compare(family, Qt::CaseInsensitive) == 0;
        if (FcCharSetHasChar(has, c))
            (ours ? coverage.byFamily : coverage.byAnother) = true;
    }
    return coverage;
}

// The first family of the list that some installed font has, as the window chooses it.
QString firstInstalled(const QStringList& families) {
    const FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    for (const QString& family : families)
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            FcChar8* name = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch &&
                QString::fromUtf8(reinterpret_cast<const char*>(name))
                        .compare(family, Qt::CaseInsensitive) == 0)
                return family;
        }
    return {};
}

// The two folders and fontconfig's configuration of them. Says whether the fonts were there.
bool makeFolders(const QString& root) {
    const QString liberation = QStringLiteral("/usr/share/fonts/truetype/liberation/");
    const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    const QList<std::pair<QString, QStringList>> folders{
        {QStringLiteral("designed"),
         {liberation + "LiberationSans-Regular.ttf", liberation + "LiberationSans-Bold.ttf"}},
        {QStringLiteral("other"), {dejavu + "DejaVuSans.ttf", dejavu + "DejaVuSans-Bold.ttf"}}};
    QString dirs;
    for (const auto& [name, files] : folders) {
        const QDir folder(root + u'/' + name);
        if (!QDir().mkpath(folder.path()))
            return false;
        for (const QString& file : files)
            if (!QFile::link(file, folder.filePath(QFileInfo(file).fileName())))
                return false;
        dirs += QStringLiteral("<dir>%1</dir>").arg(folder.path());
    }
    if (!QDir().mkpath(root + QStringLiteral("/cache")))
        return false;
    QFile configuration(root + QStringLiteral("/fonts.conf"));
    if (!configuration.open(QIODevice::WriteOnly))
        return false;
    configuration.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>%1<cachedir>%2/cache"
                                       "</cachedir><include ignore_missing=\"yes\">/etc/fonts/"
                                       "conf.d</include></fontconfig>\n")
                            .arg(dirs, root)
                            .toUtf8());
    qputenv("FONTCONFIG_FILE", QFile::encodeName(configuration.fileName()));
    return true;
}

bool foldersMade = false;

} // namespace

class TestFallback : public QObject {
    Q_OBJECT

private slots:
    void textBeyondTheDesignedFacesDrawsWithAFallback() {
        if (!foldersMade)
            QSKIP("Liberation Sans or DejaVu Sans is missing, or the folders could not be made");
        const QString face = firstInstalled(ArialUnicodeFaces);
        if (face.isEmpty())
            QSKIP("None of the designed faces is installed");
        // A character of another script, which the designed face lacks and some other font
        // has: Braille, CJK, Devanagari, Georgian, Thai, Ethiopic, a dingbat.
        char32_t beyond = 0;
        for (const char32_t c :
             {U'\u2801', U'\u4E00', U'\u0915', U'\u10D0', U'\u0E01', U'\u1200', U'\u2766'}) {
            const Coverage coverage = coverageOf(face, c);
            if (!coverage.byFamily && coverage.byAnother) {
                beyond = c;
                break;
            }
        }
        if (!beyond)
            QSKIP("No installed font has a character that the designed face lacks");
        const QString text = QStringLiteral("Mirtal2 ") + QString::fromUcs4(&beyond, 1);

        // The window's texts with that one added: the fonts stay as they are.
        const int before = fontCount();
        QVERIFY(!NarrowFontsTo({ArialUnicodeFaces, MsSansSerifFaces}, {QFont(face)},
                               WindowTexts() + text));
        QCOMPARE(fontCount(), before);

        // Drawn in the window's face: its own glyphs for the letters, another face's for the
        // character, with ink.
        const QFont font = FaceOf(ArialUnicodeFaces, 16);
        QCOMPARE(QFontInfo(font).family(), face);
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        bool drawnElsewhere = false;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            for (const quint32 glyph : run.glyphIndexes())
                QVERIFY2(glyph != 0, qPrintable(raw.familyName()));
            if (raw.familyName().compare(face, Qt::CaseInsensitive) != 0)
                drawnElsewhere = drawnElsewhere || raw.supportsCharacter(beyond);
        }
        QVERIFY2(drawnElsewhere, qPrintable(QStringLiteral("U+%1").arg(uint(beyond), 4, 16)));

        const QFontMetrics metrics(font);
        const QString alone = QString::fromUcs4(&beyond, 1);
        QImage image(metrics.horizontalAdvance(alone) + 8, metrics.height() + 8,
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(4, 4 + metrics.ascent(), alone);
        painter.end();
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y)
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = image.pixel(x, y) != qRgb(255, 255, 255);
        QVERIFY(ink);
    }

    // The program's switch: the window's own texts would narrow the fonts, and with the
    // variable set they are left as they are.
    void everyFontKeptWhenSwitchedOff() {
        QVERIFY2(qEnvironmentVariableIsSet("MIRTAL2_ALL_FONTS"), "run with MIRTAL2_ALL_FONTS set");
        if (!foldersMade)
            QSKIP("Liberation Sans or DejaVu Sans is missing, or the folders could not be made");
        const QString face = firstInstalled(ArialUnicodeFaces);
        QVERIFY(!face.isEmpty());
        const int before = fontCount();
        QVERIFY(!NarrowFontsToTheWindows());
        QCOMPARE(fontCount(), before);
        QVERIFY(NarrowFontsTo({ArialUnicodeFaces, MsSansSerifFaces}, {QFont(face)}, WindowTexts()));
        QVERIFY(fontCount() < before);
    }
};

int main(int argc, char* argv[]) {
    QTemporaryDir folder;
    foldersMade = folder.isValid() && makeFolders(folder.path());
    QApplication application(argc, argv);
    TestFallback test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_fallback.moc"
