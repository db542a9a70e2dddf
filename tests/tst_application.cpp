// SPDX-License-Identifier: MIT
// The application's title as derived from the executable's path.
#include "Start.h"

#include <QTest>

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
};

QTEST_APPLESS_MAIN(TestApplication)
#include "tst_application.moc"
