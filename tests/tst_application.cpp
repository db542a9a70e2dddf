// SPDX-License-Identifier: MIT
// How the application starts: its title as derived from the executable's path, a command line
// that Qt never sees, and an environment left as the user gave it.
#include "DisplayFailure.h"
#include "Start.h"

#include <QLibraryInfo>
#include <QStyle>
#include <QTemporaryFile>
#include <QTest>

#include <vector>

using Environment = QList<QPair<QByteArray, QByteArray>>; // an empty value unsets the variable
// Lets the list be a column of test data. The alias is needed here, as the comma inside the pair's
// type would split the macro's argument.
Q_DECLARE_METATYPE(Environment)

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    // The rows expect the part after the last separator, cut at its first dot, with the first
    // character kept as it is and the rest in lower case. CALC.EXE is cut to CALC and becomes
    // Calc.
    void title_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("upper-case name with extension") << "/apps/CALC.EXE"
                                                        << "Calc";
        QTest::newRow("the program itself") << "/usr/bin/Mirtal2"
                                            << "Mirtal2";
        // The first letter is kept, not raised to a capital.
        QTest::newRow("lower-case name stays lower-case") << "/usr/bin/mirtal2"
                                                          << "mirtal2";
        // MY.TOOL.V2.EXE is cut to MY, not to MY.TOOL.V2, and then becomes My.
        QTest::newRow("several dots cut at the first") << "/opt/MY.TOOL.V2.EXE"
                                                       << "My";
        QTest::newRow("no dot") << "/opt/SHOUT"
                                << "Shout";
        // The directory has to go before the cut at the dot; the other way round, this path would
        // be cut inside a.b.c.
        QTest::newRow("dots only in the directory") << "/home/a.b.c/PROG"
                                                    << "Prog";
        QTest::newRow("no directory") << "Mirtal2.exe"
                                      << "Mirtal2";
        // Lowering must follow Unicode, not ASCII alone.
        QTest::newRow("non-ASCII letters") << "/opt/ПРОГРАММА.EXE"
                                           << "Программа";
        // This letter takes two UTF-16 units, so the first character is not the first QChar. The
        // escape reads exactly eight digits, so the B and C after it are letters of the name, and
        // they are lowered.
        QTest::newRow("letter outside the basic plane first")
            << QString("/opt/") + QString::fromUcs4(U"\U0001D400BC.EXE")
            << QString::fromUcs4(U"\U0001D400bc");
        // The first dot is the first character, so nothing is left before it.
        QTest::newRow("name starting with a dot") << "/home/user/.HIDDEN"
                                                  << "";
#ifdef Q_OS_WIN
        QTest::newRow("backslashes") << "C:\\Program Files\\Apps\\CALC.EXE"
                                     << "Calc";
        QTest::newRow("mixed separators") << "C:\\Apps/Sub.Dir\\MIRTAL2.EXE"
                                          << "Mirtal2";
#else
        // Outside Windows a backslash separates nothing: the name is A\B, whose first character
        // stays while the B is lowered.
        QTest::newRow("backslash is part of a name here") << "/opt/A\\B.EXE"
                                                          << "A\\b";
#endif
    }
    void title() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(path), title);
    }

    // Qt's own options, each naming something that would show if Qt took it: another platform,
    // another style, a style sheet and right-to-left layout.
    void qtSeesNoOption() {
        // The run's own platform is what the application must still have at the end; without its
        // name there is nothing to compare with.
        const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
        if (platform.isEmpty())
            QSKIP("QT_QPA_PLATFORM names no platform");
        // StartApplication keeps the program's name for the process: it lives as long.
        static char name[] = "Mirtal2";
        QString defaultStyle; // what an application takes when no option names a style
        {
            // In a scope of its own, because Qt allows one application object at a time and
            // StartApplication makes another below. QApplication holds argc by reference, so argc
            // is declared before it and outlives it.
            int argc = 1;
            char* argv[] = {name, nullptr};
            const QApplication plain(argc, argv);
            defaultStyle = QApplication::style()->name();
        }
        // A real file, closed so that its text is written out, and removed when this object goes
        // at the end of the test.
        QTemporaryFile styleSheet;
        QVERIFY(styleSheet.open());
        styleSheet.write("QWidget { color: red; }");
        styleSheet.close();

        // Each value differs from what the run has anyway: on "minimal" the option asks for
        // "offscreen", on any other platform for "minimal". An option equal to the present state
        // would look the same whether Qt took it or not.
        std::vector<QByteArray> options{
            "-platform",   platform == "minimal" ? "offscreen" : "minimal",
            "-style",      defaultStyle == "windows" ? "fusion" : "windows",
            "-stylesheet", styleSheet.fileName().toLocal8Bit(),
            "-reverse"};
        // Holds pointers into the byte arrays of options, which therefore must not change or go
        // while argv is in use.
        std::vector<char*> argv{name};
        for (QByteArray& option : options)
            argv.push_back(option.data());
        // The null pointer that ends argv as main receives it. It is not counted in argc: the name
        // and seven options make 8 of the vector's 9 entries.
        argv.push_back(nullptr);

        const auto application = StartApplication(int(argv.size()) - 1, argv.data());
        QCOMPARE(QCoreApplication::arguments(), QStringList{"Mirtal2"});
        QCOMPARE(QGuiApplication::platformName(), platform);
        QCOMPARE(QApplication::style()->name(), defaultStyle);
        // A Qt without style sheets, as the one for Windows, has none to take.
#if QT_CONFIG(style_stylesheet)
        QCOMPARE(application->styleSheet(), QString());
#endif
        // Would be right to left, had "-reverse" been taken.
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }

    // The line said when no platform plugin could open a display, from the environment and the
    // platform plugins where Qt looks for them: Qt's own, or none at all.
    void displayFailureLine_data() {
        QTest::addColumn<Environment>("environment");
        // False empties Qt's library paths for the row, so that no plugin is found through them.
        QTest::addColumn<bool>("plugins");
        QTest::addColumn<QString>("line");
        // The ground for the rows, which clears the display variables of the machine running the
        // test. A row adds its own entries at the end, and since they are applied in order, the
        // later value for a name holds. The runtime directory is set, so that it is named as
        // missing only in rows that clear it.
        const Environment none{{"QT_QPA_PLATFORM", ""},     {"DISPLAY", ""},
                               {"WAYLAND_DISPLAY", ""},     {"XDG_SESSION_TYPE", ""},
                               {"XDG_RUNTIME_DIR", "/run"}, {"QT_QPA_PLATFORM_PLUGIN_PATH", ""}};
#ifdef Q_OS_WIN
        // Windows has one platform of its own and no display variables.
        QTest::newRow("no platform asked for")
            << none << true << "Qt's platform plugin \"windows\" cannot start";
#else
        QTest::newRow("no display set")
            << none << true << "no display is set (neither DISPLAY nor WAYLAND_DISPLAY)";
        QTest::newRow("dead X display") << none + Environment{{"DISPLAY", ":5"}} << true
                                        << "the X display DISPLAY=:5 cannot be reached";
        // What follows the colon is an option for the plugin, and must be dropped before the
        // platform is recognised as X11.
        QTest::newRow("X11 asked for with an option, dead display")
            << none + Environment{{"QT_QPA_PLATFORM", "xcb:nograb"}, {"DISPLAY", ":5"}} << true
            << "the X display DISPLAY=:5 cannot be reached";
        // The session type alone makes Wayland one of the platforms tried. Both reasons are then
        // given, joined by a semicolon, Wayland's first.
        QTest::newRow("Wayland session, no runtime directory, dead X display")
            << none + Environment{{"XDG_SESSION_TYPE", "wayland"},
                                  {"XDG_RUNTIME_DIR", ""},
                                  {"DISPLAY", ":5"}}
            << true
            << "no Wayland display (XDG_RUNTIME_DIR is not set); the X display DISPLAY=:5 cannot "
               "be reached";
        // A display given by an absolute path needs no runtime directory, so the line must name
        // the display and not the missing directory.
        QTest::newRow("Wayland display by its path, no runtime directory")
            << none + Environment{{"QT_QPA_PLATFORM", "wayland"},
                                  {"WAYLAND_DISPLAY", "/tmp/gone"},
                                  {"XDG_RUNTIME_DIR", ""}}
            << true << "the Wayland display WAYLAND_DISPLAY=/tmp/gone cannot be reached";
        // The build decides which advice on installing is expected.
        QTest::newRow("no platform plugin at all")
            << none + Environment{{"DISPLAY", ":5"}} << false
#ifdef MIRTAL2_DEBIAN_PACKAGE_HINTS
            << "Qt's platform plugin \"xcb\" is missing (install the Debian package libqt6gui6)";
#else
            << "Qt's platform plugin \"xcb\" is missing (install it from the system's Qt 6 "
               "packages)";
#endif
        // The library paths are empty, but the variable names the plugins' folder itself. The
        // plugin counts as found, and the blame falls on the display.
        QTest::newRow("no plugin where Qt looks, but where QT_QPA_PLATFORM_PLUGIN_PATH says")
            << none + Environment{{"DISPLAY", ":5"},
                                  {"QT_QPA_PLATFORM_PLUGIN_PATH",
                                   QLibraryInfo::path(QLibraryInfo::PluginsPath).toLocal8Bit() +
                                       "/platforms"}}
            << false << "the X display DISPLAY=:5 cannot be reached";
#endif
        // This plugin is there to be found and needs no display, so neither of those can be given
        // as the reason.
        QTest::newRow("a plugin that exists but does not start")
            << none + Environment{{"QT_QPA_PLATFORM", "offscreen"}} << true
            << "Qt's platform plugin \"offscreen\" cannot start";
#ifndef Q_OS_WIN
        // The semicolon separates platforms to try in turn, and the line gives a reason for each
        // in the same order.
        QTest::newRow("two platforms, the first unknown")
            << none + Environment{{"QT_QPA_PLATFORM", "mirtal2-none;xcb"},
                                  { "DISPLAY",
                                    ":5" }}
            << true
            << "there is no Qt platform plugin \"mirtal2-none\"; the X display DISPLAY=:5 cannot "
               "be reached";
#endif
    }
    void displayFailureLine() {
        QFETCH(Environment, environment);
        QFETCH(bool, plugins);
        QFETCH(QString, line);
        // Most rows count on finding the plugins in this folder; without it they would get the
        // line about a missing plugin.
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms"))
            QSKIP("Qt's platform plugins are not installed.");
        Environment before;
        for (const auto& [name, value] : std::as_const(environment)) {
            before.append({name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()});
            // Applied one by one in the list's order: DISPLAY is first unset by the common entries
            // and then set to :5 by a row that adds it.
            value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
        }
        const QStringList paths = QCoreApplication::libraryPaths();
        if (!plugins)
            QCoreApplication::setLibraryPaths({});
        const QString said = DisplayFailureLine();
        // Put back before the comparison, which leaves the function when it fails and would pass
        // the empty paths on to the next row.
        QCoreApplication::setLibraryPaths(paths);
        for (const auto& [name, value] : std::as_const(before))
            value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
        QCOMPARE(said, line);
    }
};

// Makes no application object: qtSeesNoOption creates its own two, one after the other, and a
// third around them would be one too many.
QTEST_APPLESS_MAIN(TestApplication)
#include "tst_application.moc"
