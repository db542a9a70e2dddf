// SPDX-License-Identifier: MIT
// The program started where it cannot open its window ends with status 1 and one line on standard
// error that says what is missing; a crash below Qt keeps its last words; and without Qt's JPEG
// plugin its warning names the plugin.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

using Settings = QList<QPair<QString, QString>>; // an empty value unsets the variable
// The alias lets the type pass through one-argument macros: written out, the comma inside QPair
// would split it in two, here and in QFETCH.
Q_DECLARE_METATYPE(Settings)

namespace {

// The package a message names for a missing plugin: Debian's where the build names them.
#ifdef MIRTAL2_DEBIAN_PACKAGE_HINTS
const QString waylandPackage = "install the Debian package qt6-wayland";
const QString jpegPackage = "the Debian package libqt6gui6";
#else
const QString waylandPackage = "install it from the system's Qt 6 packages";
// pictureWithoutItsDecoder waits for this text as well as checking it, so wording that differs
// from the program's costs the full 60 seconds while the program runs.
const QString jpegPackage = "the system's Qt 6 GUI package";
#endif

} // namespace

// Each test runs the real program as a child through start() and judges it by its exit and its
// standard error. initTestCase must come first: it fills scratch_ and sets both paths the tests
// rely on.
class TestHostileStart : public QObject {
    Q_OBJECT

    QTemporaryDir scratch_;
    // A copy of the program whose qt.conf points it at Qt's plugins less the Wayland platform
    // plugins and the JPEG image-format plugin, as on a system without qt6-wayland and with a
    // broken libqt6gui6.
    QString reducedProgram_;
    // Given to each child as XDG_RUNTIME_DIR, where a Wayland client looks up a name such as
    // wayland-0, so the desktop's own compositor is not found.
    QString runtimeDir_;

    static bool hasWaylandPlugin() {
        const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms");
        return !platforms.entryList({"libqwayland*"}, QDir::Files).isEmpty();
    }

    // Links one level only: a subdirectory becomes a single link to the installed one. To drop a
    // file further down, leave its directory out here and call again for that directory.
    static void linkPluginsExcept(const QString& from, const QString& to, const QStringList& left) {
        QVERIFY(QDir().mkpath(to));
        const QDir source(from);
        for (const QFileInfo& entry :
             source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            // The names in left are wildcards matched against the whole file name: "platforms"
            // drops just that entry, "libqjpeg*" whatever begins so.
            if (QDir::match(left, entry.fileName()))
                continue;
            // The target has to be absolute, since a relative one would be resolved from the
            // directory holding the link.
            QVERIFY(QFile::link(entry.absoluteFilePath(), to + "/" + entry.fileName()));
        }
    }

    // Settings go in last, so a test can put back a variable cleared here or replace the runtime
    // directory. Returns without waiting; the caller does that.
    QProcess* start(const QString& program, const Settings& settings) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // An inherited value would decide the outcome: QT_QPA_PLATFORM=offscreen, for one, needs
        // no display at all, and QT_PLUGIN_PATH could bring back the plugins the reduced copy
        // lacks.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                 "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP",
                                 "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_PLUGIN_PATH"})
            environment.remove(name);
        environment.insert("XDG_RUNTIME_DIR", runtimeDir_);
        for (const auto& [name, value] : settings) {
            if (value.isEmpty())
                environment.remove(name);
            else
                environment.insert(name, value);
        }
        auto* process = new QProcess(this);
        process->setProcessEnvironment(environment);
        // The crash asked for leaves no core behind.
        process->setChildProcessModifier([] {
            // Runs in the child between fork and exec, so keep to plain system calls. The limit
            // survives exec and leaves the test's own process alone.
            const rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);
        });
        process->start(program, {});
        return process;
    }

private slots:
    void initTestCase() {
        QVERIFY(scratch_.isValid());
        const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
        const QString reduced = scratch_.filePath("plugins");
        // Both directories are left out before being filled below. Linked here, they would lead
        // into the installed Qt, and the next two calls would try to make their links there.
        linkPluginsExcept(plugins, reduced, {"platforms", "imageformats"});
        linkPluginsExcept(plugins + "/platforms", reduced + "/platforms", {"libqwayland*"});
        linkPluginsExcept(plugins + "/imageformats", reduced + "/imageformats", {"libqjpeg*"});

        QVERIFY(QDir().mkpath(scratch_.filePath("program")));
        reducedProgram_ = scratch_.filePath("program/Mirtal2");
        // A copy, not a link: Qt finds qt.conf beside the executable it resolves to, and a link
        // would resolve to the original's directory.
        QVERIFY(QFile::copy(MIRTAL2_PROGRAM, reducedProgram_));
        QFile conf(scratch_.filePath("program/qt.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[Paths]\nPlugins=" + reduced.toUtf8() + "\n");

        // A runtime directory of the user's own, with no compositor's socket in it.
        runtimeDir_ = scratch_.filePath("runtime");
        QVERIFY(QDir().mkpath(runtimeDir_));
        // Mode 0700, because Qt warns on standard error about a runtime directory with other
        // permissions, and an extra line would fail endsWithOneLine.
        QVERIFY(QFile::setPermissions(runtimeDir_,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // Each string in expected must occur somewhere in the single line. needsWayland marks rows
    // that need the installed plugin; the rows with reduced set are about its absence and run
    // without it.
    void endsWithOneLine_data() {
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("needsWayland");

        QTest::newRow("neither DISPLAY nor WAYLAND_DISPLAY")
            << false << Settings{} << QStringList{"neither DISPLAY nor WAYLAND_DISPLAY"} << false;
        QTest::newRow("dead X display :77")
            << false << Settings{{"DISPLAY", ":77"}} << QStringList{"DISPLAY=:77"} << false;
        // With WAYLAND_DISPLAY unset a client still tries wayland-0, so it is the empty runtime
        // directory that makes this row fail to connect.
        QTest::newRow("Wayland asked for, no compositor, nothing set")
            << false << Settings{{"QT_QPA_PLATFORM", "wayland"}}
            << QStringList{"neither DISPLAY nor WAYLAND_DISPLAY"} << true;
        QTest::newRow("Wayland asked for, named compositor not running")
            << false
            << Settings{{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "mirtal2-none"}}
            << QStringList{"WAYLAND_DISPLAY=mirtal2-none"} << true;
        QTest::newRow("Wayland session, compositor gone, dead X display")
            << false
            << Settings{{"XDG_SESSION_TYPE", "wayland"},
                        {"WAYLAND_DISPLAY", "mirtal2-none"},
                        {"DISPLAY", ":77"}}
            << QStringList{"WAYLAND_DISPLAY=mirtal2-none", "DISPLAY=:77"} << true;
        QTest::newRow("Wayland asked for, plugin missing")
            << true << Settings{{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}}
            << QStringList{"\"wayland\" is missing", waylandPackage} << false;
        QTest::newRow("Wayland session without the plugin, no X display")
            << true << Settings{{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}}
            << QStringList{"\"wayland\" is missing", waylandPackage, "DISPLAY is not set"} << false;
        QTest::newRow("platform that does not exist")
            << false << Settings{{"QT_QPA_PLATFORM", "mirtal2-none"}}
            << QStringList{"no Qt platform plugin \"mirtal2-none\""} << false;
    }
    void endsWithOneLine() {
        QFETCH(bool, reduced);
        QFETCH(Settings, settings);
        QFETCH(QStringList, expected);
        QFETCH(bool, needsWayland);
        // Display :77 stands for a dead one, and its socket would be X77 in this directory.
        if (QFile::exists("/tmp/.X11-unix/X77"))
            QSKIP("An X server is running on :77 here.");
        if (needsWayland && !hasWaylandPlugin())
            QSKIP("Qt's Wayland platform plugin is not installed (Debian package qt6-wayland).");

        QProcess* process = start(reduced ? reducedProgram_ : QString(MIRTAL2_PROGRAM), settings);
        QVERIFY2(process->waitForFinished(60000), "the program did not end");
        const QString err = QString::fromLocal8Bit(process->readAllStandardError());
        QCOMPARE(process->exitStatus(), QProcess::NormalExit); // not ended by a signal: no core
        // The exit code means something only after a normal exit, hence the order of these two
        // checks.
        QCOMPARE(process->exitCode(), 1);
        // "a\nb\n" fails on the count of 2, while "a" without its newline and empty output fail on
        // the ending.
        QVERIFY2(err.endsWith(u'\n') && err.count(u'\n') == 1, qPrintable("not one line: " + err));
        // Qt's own message about a platform plugin that won't load suggests reinstalling the
        // application; this shows it did not get through.
        QVERIFY2(!err.contains(u"Reinstall", Qt::CaseInsensitive), qPrintable(err));
        for (const QString& part : expected)
            QVERIFY2(err.contains(part), qPrintable("\"" + part + "\" not in: " + err));
        QCOMPARE(process->readAllStandardOutput(), QByteArray());
    }

    // Whatever a library below Qt writes before it crashes while Qt starts reaches the user.
    void crashWhileStartingKeepsItsWords() {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqxcb.so"))
            QSKIP("Qt's X11 platform plugin is not installed.");
        // Under AddressSanitizer the preload comes first and the crash is left to the system.
        QString sanitizer = qEnvironmentVariable("ASAN_OPTIONS");
        if (!sanitizer.isEmpty())
            sanitizer += u':';
        // Added after a colon, so options already set stay: "detect_leaks=0" becomes
        // "detect_leaks=0:verify_asan_link_order=0:handle_segv=0". With handle_segv=0 the signal
        // itself ends the program, which the CrashExit check needs.
        sanitizer += QStringLiteral("verify_asan_link_order=0:handle_segv=0");
        QProcess* process = start(MIRTAL2_PROGRAM, {{"QT_QPA_PLATFORM", "xcb"},
                                                    {"DISPLAY", ":77"},
                                                    {"LD_PRELOAD", MIRTAL2_CRASHING_LIBRARY},
                                                    {"ASAN_OPTIONS", sanitizer}});
        QVERIFY2(process->waitForFinished(60000), "the program did not end");
        const QString err = QString::fromLocal8Bit(process->readAllStandardError());
        QCOMPARE(process->exitStatus(), QProcess::CrashExit);
        QVERIFY2(err.contains(u"crash-in-xcb-connect: the last words before the crash"),
                 qPrintable("the library's line is lost: " + err));
    }

    // Here the program starts normally and stays open, so the test reads until the package is
    // named, the program ends or 60 seconds pass, then kills it.
    void pictureWithoutItsDecoder() {
        QProcess* process = start(reducedProgram_, {{"QT_QPA_PLATFORM", "offscreen"}});
        QVERIFY(process->waitForStarted());
        // waitForReadyRead wakes for the current read channel only, which is standard output
        // unless changed.
        process->setReadChannel(QProcess::StandardError);
        QString err;
        const QDeadlineTimer deadline(60000);
        // Searches everything read so far, since the warning may arrive split over two reads.
        while (!err.contains(jpegPackage) && process->state() == QProcess::Running &&
               !deadline.hasExpired()) {
            process->waitForReadyRead(int(deadline.remainingTime()));
            err += QString::fromLocal8Bit(process->readAllStandardError());
        }
        process->kill();
        process->waitForFinished();
        QVERIFY2(err.contains(u"JPEG image-format plugin"), qPrintable(err));
        QVERIFY2(err.contains(jpegPackage), qPrintable(err));
    }
};

// The test itself needs no display, only a core application, so it can run where the program
// cannot open its window.
QTEST_GUILESS_MAIN(TestHostileStart)
#include "tst_hostile_start.moc"
