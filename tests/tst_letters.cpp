// SPDX-License-Identifier: MIT
// Every letter of every text the window shows, in both languages, is drawn in the text's own
// face: the face has a glyph for it and the glyph leaves ink, and it is one of the characters
// the fonts are narrowed for; and a text in a control of fixed width fits it.
#include "Faces.h"
#include "RadioGroup.h"
#include "Unit1.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

struct Shown {
    QString where;
    QString text;
    QFont font;
    int room; // the width the control gives its text, or -1 where the text sets the width
};

// Whether a character drawn alone in the font leaves any ink.
bool LeavesInk(const QFont& font, char32_t c) {
    const QString text = QString::fromUcs4(&c, 1);
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 2 * metrics.height(), 2 * metrics.height(),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(metrics.height(), metrics.height() + metrics.ascent() / 2, text);
    painter.end();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

// The texts of the window's controls and menus with their fonts.
QList<Shown> ShownTexts(TMirtal2& window) {
    QList<Shown> shown;
    for (QLabel* label : window.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            shown.append(
                {label->objectName(), label->text(), label->font(), label->contentsRect().width()});
    for (RadioGroup* group : window.findChildren<RadioGroup*>()) {
        shown.append({group->objectName(), group->caption(), group->font(), -1});
        // Items may run up to the frame, as the designed face's do; a fallback face shows as
        // letters the item's face lacks.
        for (int i = 0; i < group->count(); ++i)
            shown.append({group->objectName() + "/" + QString::number(i), group->itemText(i),
                          group->item(i)->font(), -1});
    }
    shown.append(
        {"Button1", window.Button1->text(), window.Button1->font(), window.Button1->width()});
    for (QAction* action : window.MainMenu1->actions()) {
        shown.append({"menu", action->text(), window.MainMenu1->font(), -1});
        if (action->menu())
            for (QAction* item : action->menu()->actions())
                shown.append({"menu item", item->text(), action->menu()->font(), -1});
    }
    return shown;
}

// Whether a text may be drawn in the family: one of the designed faces, or, for the menus, the
// desktop's own menu family where the system has that.
bool FamilyAllowed(const QString& where, const QString& family) {
    for (const QStringList* designed : {&ArialUnicodeFaces, &MsSansSerifFaces})
        if (designed->contains(family, Qt::CaseInsensitive))
            return true;
    if (!where.startsWith(u"menu"))
        return false;
    const QFont desktop = QApplication::font(where == u"menu" ? "QMenuBar" : "QMenu");
    return QFontInfo(desktop).family() == family;
}

// What the system has of a designed family: nothing, every character of the texts, or which of
// them its own glyphs lack.
QString Coverage(const QString& family) {
    bool installed = false;
    for (const QString& name : QFontDatabase::families())
        installed =
            installed ||
            name.section(QStringLiteral(" ["), 0, 0).compare(family, Qt::CaseInsensitive) == 0;
    if (!installed)
        return "absent";
    QFont font(family);
    font.setPixelSize(16);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(font);
    // Code points, as a Windows console shows only its own code page.
    QSet<char32_t> missing;
    QStringList some;
    for (const char32_t c : WindowTexts().toUcs4())
        if (c != U' ' && !metrics.inFontUcs4(c) && !missing.contains(c)) {
            missing.insert(c);
            if (some.size() < 4)
                some << QString("U+%1").arg(uint(c), 4, 16, QChar('0')).toUpper();
        }
    if (missing.isEmpty())
        return "draws every text";
    return QString("lacks %1 characters (%2)").arg(missing.size()).arg(some.join(' '));
}

} // namespace

class TestLetters : public QObject {
    Q_OBJECT

private slots:
    // The log tells which designed families the system has and which one each font takes.
    void initTestCase() {
        for (const QStringList* families : {&ArialUnicodeFaces, &MsSansSerifFaces}) {
            QStringList coverage;
            for (const QString& family : *families)
                coverage << family + ": " + Coverage(family);
            qInfo().noquote() << "designed faces:" << coverage.join("; ") << "->"
                              << InstalledFaces(*families).join(", ");
        }
    }
    void everyLetterDrawn_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("calculated");
        QTest::newRow("Russian at start") << "rus" << false;
        QTest::newRow("Russian after Calculate") << "rus" << true;
        QTest::newRow("English at start") << "eng" << false;
        QTest::newRow("English after Calculate") << "eng" << true;
    }
    void everyLetterDrawn() {
        QFETCH(QString, code);
        QFETCH(bool, calculated);
        auto window = std::make_unique<TMirtal2>();
        window->Pause = [](int) {};
        window->ApplyLanguage(code);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        if (calculated)
            window->Button1Click();

        QStringList faults;
        QSet<QString> faces;
        // The characters the narrowing of the fonts keeps faces for.
        const QList<uint> kept = WindowTexts().toUcs4();
        for (const Shown& s : ShownTexts(*window)) {
            QString unkept;
            for (const char32_t c : s.text.toUcs4())
                if (c != U'&' && !kept.contains(uint(c)))
                    unkept += QString::fromUcs4(&c, 1);
            if (!unkept.isEmpty())
                faults << QString("%1 \"%2\": \"%3\" is in none of the window's texts")
                              .arg(s.where, s.text, unkept);
            // The face the text is drawn in, alone, without the faces Qt falls back to.
            QFont face = s.font;
            face.setFamilies({QFontInfo(s.font).family()});
            face.setStyleStrategy(QFont::NoFontMerging);
            faces.insert(QString("%1 %2 px").arg(face.family()).arg(QFontInfo(face).pixelSize()));
            const QFontMetrics metrics(face);
            QString missing, blank;
            for (const char32_t c : s.text.toUcs4()) {
                if (QChar::isSpace(c) || c == U'&')
                    continue;
                if (!metrics.inFontUcs4(c))
                    missing += QString::fromUcs4(&c, 1);
                else if (!LeavesInk(face, c))
                    blank += QString::fromUcs4(&c, 1);
            }
            const QString where = QString("%1 \"%2\" in %3 %4 px")
                                      .arg(s.where, s.text, face.family())
                                      .arg(face.pixelSize());
            if (!FamilyAllowed(s.where, face.family()))
                faults << where + ": neither a designed face nor the desktop's";
            if (!missing.isEmpty())
                faults << where + ": the face lacks \"" + missing + "\"";
            if (!blank.isEmpty())
                faults << where + ": no ink for \"" + blank + "\"";
            const int width = QFontMetrics(s.font).horizontalAdvance(QString(s.text).remove('&'));
            if (s.room >= 0 && width > s.room)
                faults << where + QString(": %1 px wide in %2 px").arg(width).arg(s.room);
        }
        QStringList used = faces.values();
        used.sort();
        qInfo().noquote() << "faces:" << used.join(", ");
        if (!faults.isEmpty())
            qWarning().noquote() << faults.join('\n');
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + " faults"));
    }
    // A family without the letters of the texts is passed over for the next one of the list,
    // though the system has it.
    void familyLackingLettersPassedOver() {
        const QString complete = QFontInfo(FaceOf(ArialUnicodeFaces, 16)).family();
        QString lacking;
        for (const QString& family : QFontDatabase::families()) {
            QFont font(family);
            font.setPixelSize(16);
            font.setStyleStrategy(QFont::NoFontMerging);
            if (QFontInfo(font).family() == family && !family.contains(u'[') &&
                !QFontMetrics(font).inFontUcs4(U'Ж')) {
                lacking = family;
                break;
            }
        }
        if (lacking.isEmpty())
            QSKIP("every family of this system has Cyrillic");
        QCOMPARE(InstalledFaces({lacking, complete}), QStringList{complete});
        QCOMPARE(InstalledFaces({complete, lacking}), QStringList{complete});
    }
};

QTEST_MAIN(TestLetters)
#include "tst_letters.moc"
