// SPDX-License-Identifier: MIT
// How the application starts: its title as derived from the executable's path, a command line
// that Qt never sees, and an environment left as the user gave it.
#include "Start.h"

#include <QStyle>
#include <QTemporaryFile>
#include <QTest>

#include <vector>

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void title_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("upper-case name with extension") << "/apps/CALC.EXE"
                                                        << "Calc";
        QTest::newRow("the program itself") << "/usr/bin/Mirtal2"
                                            << "Mirtal2";
        QTest::newRow("lower-case name stays lower-case") << "/usr/bin/mirtal2"
                                                          << "mirtal2";
        QTest::newRow("several dots cut at the first") << "/opt/MY.TOOL.V2.EXE"
                                                       << "My";
        QTest::newRow("no dot") << "/opt/SHOUT"
                                << "Shout";
        QTest::newRow("dots only in the directory") << "/home/a.b.c/PROG"
                                                    << "Prog";
        QTest::newRow("no directory") << "Mirtal2.exe"
                                      << "Mirtal2";
        QTest::newRow("non-ASCII letters") << "/opt/ПРОГРАММА.EXE"
                                           << "Программа";
        QTest::newRow("letter outside the basic plane first")
            << QString("/opt/") + QString::fromUcs4(U"\U0001D400BC.EXE")
            << QString::fromUcs4(U"\U0001D400bc");
        QTest::newRow("name starting with a dot") << "/home/user/.HIDDEN"
                                                  << "";
#ifdef Q_OS_WIN
        QTest::newRow("backslashes") << "C:\\Program Files\\Apps\\CALC.EXE"
                                     << "Calc";
        QTest::newRow("mixed separators") << "C:\\Apps/Sub.Dir\\MIRTAL2.EXE"
                                          << "Mirtal2";
#else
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
        const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
        if (platform.isEmpty())
            QSKIP("QT_QPA_PLATFORM names no platform");
        // StartApplication keeps the program's name for the process: it lives as long.
        static char name[] = "Mirtal2";
        QString defaultStyle; // what an application takes when no option names a style
        {
            int argc = 1;
            char* argv[] = {name, nullptr};
            const QApplication plain(argc, argv);
            defaultStyle = QApplication::style()->name();
        }
        QTemporaryFile styleSheet;
        QVERIFY(styleSheet.open());
        styleSheet.write("QWidget { color: red; }");
        styleSheet.close();

        std::vector<QByteArray> options{
            "-platform",   platform == "minimal" ? "offscreen" : "minimal",
            "-style",      defaultStyle == "windows" ? "fusion" : "windows",
            "-stylesheet", styleSheet.fileName().toLocal8Bit(),
            "-reverse"};
        std::vector<char*> argv{name};
        for (QByteArray& option : options)
            argv.push_back(option.data());
        argv.push_back(nullptr);

        const auto application = StartApplication(int(argv.size()) - 1, argv.data());
        QCOMPARE(QCoreApplication::arguments(), QStringList{"Mirtal2"});
        QCOMPARE(QGuiApplication::platformName(), platform);
        QCOMPARE(QApplication::style()->name(), defaultStyle);
        // A Qt without style sheets, as the one for Windows, has none to take.
#if QT_CONFIG(style_stylesheet)
        QCOMPARE(application->styleSheet(), QString());
#endif
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }

    // The program sets Qt's switch for shared-memory drawing only while Qt connects: what it
    // starts sees the user's environment, and a value the user gave stands.
    void sharedMemorySwitchIsLeftAsTheUserSetIt_data() {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("not set") << false << QByteArray();
        QTest::newRow("set to 0") << true << QByteArray("0");
        QTest::newRow("set to 1") << true << QByteArray("1");
#ifndef Q_OS_WIN // Windows keeps no variable with an empty value
        QTest::newRow("set empty") << true << QByteArray("");
#endif
    }
    void sharedMemorySwitchIsLeftAsTheUserSetIt() {
        QFETCH(bool, set);
        QFETCH(QByteArray, value);
        const char* const name = "QT_XCB_NO_MITSHM";
        const QByteArray before = qgetenv(name);
        const bool wasSet = qEnvironmentVariableIsSet(name);
        set ? qputenv(name, value) : qunsetenv(name);
        static char program[] = "Mirtal2";
        char* argv[] = {program, nullptr};
        {
            const auto application = StartApplication(1, argv);
            QCOMPARE(qEnvironmentVariableIsSet(name), set);
            QCOMPARE(qgetenv(name), value);
        }
        wasSet ? qputenv(name, before) : qunsetenv(name);
    }
};

QTEST_APPLESS_MAIN(TestApplication)
#include "tst_application.moc"
