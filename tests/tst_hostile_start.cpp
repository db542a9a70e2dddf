// SPDX-License-Identifier: MIT
// The program started where it cannot open its window ends with status 1 and, after everything Qt
// said, one line on standard error that says what is missing; so does it where its address space
// is too small. What Qt says while it starts reaches standard error as from any Qt program, a
// crash below Qt notwithstanding. A JPEG plugin missing or unloadable, and no font at all, are
// each told in one true line.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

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
const QString jpegPackage = "the system's Qt 6 GUI package";
#endif
// Said once the window's picture could not be decoded, as the window is made.
const QString jpegWarning = "The window's picture cannot be decoded";
const QString noFontLine = "The window's texts show as empty boxes: no font is installed";

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

QStringList linesOf(const QByteArray& output) {
    return QString::fromLocal8Bit(output).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TestHostileStart : public QObject {
    Q_OBJECT

    QTemporaryDir scratch_;
    // Copies of the program, each beside a plain Qt start (PlainStart) that sees the same qt.conf
    // and the same directory: the program as built, and the program pointed at Qt's plugins less
    // the Wayland platform plugins and the JPEG image-format plugin (as on a system without
    // qt6-wayland and with a broken libqt6gui6), or with a JPEG plugin that cannot be loaded.
    QString fullDir_;
    QString reducedDir_;
    QString brokenJpegDir_;
    QString runtimeDir_;
    QString noFontsConfig_;
    QString deadDisplay_; // an X display number no server uses here, as ":77"

    static bool hasWaylandPlugin() {
        const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms");
        return !platforms.entryList({"libqwayland*"}, QDir::Files).isEmpty();
    }

    static bool hasXcbPlugin() {
        return QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                             "/platforms/libqxcb.so");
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

    void makeProgramDir(const QString& dir, const QString& plugins) {
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(QFile::copy(MIRTAL2_PROGRAM, dir + "/Mirtal2"));
        QVERIFY(QFile::copy(MIRTAL2_PLAIN_START, dir + "/PlainStart"));
        if (plugins.isEmpty())
            return;
        QFile conf(dir + "/qt.conf");
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[Paths]\nPlugins=" + plugins.toUtf8() + "\n");
    }

    // Starts a program of a copy's directory with the user's display and platform settings
    // removed, then the given ones; a limit of the address space in kB, if any.
    QProcess* start(const QString& program, const Settings& settings, rlim_t addressSpaceKb = 0) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
              "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "QT_QPA_PLATFORM_PLUGIN_PATH",
              "QT_PLUGIN_PATH", "QT_DEBUG_PLUGINS", "QT_LOGGING_RULES", "QT_MESSAGE_PATTERN"})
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
        // A crash leaves no core behind.
        process->setChildProcessModifier([addressSpaceKb] {
            const rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);
            if (addressSpaceKb) {
                const rlimit space{addressSpaceKb * 1024, addressSpaceKb * 1024};
                setrlimit(RLIMIT_AS, &space);
            }
        });
        process->start(program, {});
        return process;
    }

    // What a program that ends by itself writes to standard error.
    QStringList errorLinesOf(const QString& program, const Settings& settings) {
        QProcess* process = start(program, settings);
        if (!process->waitForFinished(60000))
            return {"(did not end)"};
        return linesOf(process->readAllStandardError());
    }

    // What a program still running has written to standard error once `enough` holds for it or
    // the program has ended; then it is ended.
    static QStringList errorLinesUntil(QProcess* process,
                                       const std::function<bool(const QStringList&)>& enough) {
        if (!process->waitForStarted())
            return {"(did not start: " + process->errorString() + ")"};
        process->setReadChannel(QProcess::StandardError);
        QByteArray err;
        const QDeadlineTimer deadline(60000);
        // Only whole lines: a line may come in more than one piece.
        const auto whole = [&] { return linesOf(err.left(err.lastIndexOf('\n') + 1)); };
        while (!enough(whole()) && process->state() == QProcess::Running &&
               !deadline.hasExpired()) {
            process->waitForReadyRead(int(deadline.remainingTime()));
            err += process->readAllStandardError();
        }
        process->kill();
        process->waitForFinished();
        err += process->readAllStandardError();
        return linesOf(err);
    }

    static bool pictureSaid(const QStringList& lines) {
        return std::any_of(lines.begin(), lines.end(),
                           [](const QString& line) { return line.startsWith(jpegWarning); });
    }

    static QString shown(const QStringList& lines) { return lines.join(u'\n'); }

private slots:
    void initTestCase() {
        QVERIFY(scratch_.isValid());
        const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
        const QString reduced = scratch_.filePath("plugins");
        linkPluginsExcept(plugins, reduced, {"platforms", "imageformats"});
        linkPluginsExcept(plugins + "/platforms", reduced + "/platforms", {"libqwayland*"});
        linkPluginsExcept(plugins + "/imageformats", reduced + "/imageformats", {"libqjpeg*"});
        const QString broken = scratch_.filePath("broken-jpeg");
        linkPluginsExcept(plugins, broken, {"imageformats"});
        linkPluginsExcept(plugins + "/imageformats", broken + "/imageformats", {"libqjpeg*"});
        QFile notALibrary(broken + "/imageformats/libqjpeg.so");
        QVERIFY(notALibrary.open(QIODevice::WriteOnly));
        notALibrary.write("not a shared object\n");
        notALibrary.close();

        fullDir_ = scratch_.filePath("full");
        reducedDir_ = scratch_.filePath("reduced");
        brokenJpegDir_ = scratch_.filePath("broken");
        makeProgramDir(fullDir_, {});
        makeProgramDir(reducedDir_, reduced);
        makeProgramDir(brokenJpegDir_, broken);

        // An X display that no server runs: the first number from 77 on with neither a socket,
        // a lock file, nor an abstract socket, which a server of another file system (a chroot)
        // listens on too.
        QFile sockets("/proc/net/unix");
        QVERIFY(sockets.open(QIODevice::ReadOnly));
        const QByteArray listening = sockets.readAll();
        for (int number = 77; deadDisplay_.isEmpty(); ++number) {
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            if (!QFile::exists(socket) &&
                !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) &&
                !listening.contains(" @" + socket.toLatin1() + '\n'))
                deadDisplay_ = QStringLiteral(":%1").arg(number);
        }

        // A runtime directory of the user's own, with no compositor's socket in it.
        runtimeDir_ = scratch_.filePath("runtime");
        QVERIFY(QDir().mkpath(runtimeDir_));
        QVERIFY(QFile::setPermissions(runtimeDir_,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        // A fontconfig that knows no font directory: a system with no font installed.
        noFontsConfig_ = scratch_.filePath("no-fonts.conf");
        QFile conf(noFontsConfig_);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(
            "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
            "<fontconfig><cachedir>" +
            scratch_.filePath("font-cache").toUtf8() + "</cachedir></fontconfig>\n");
    }

    void endsWithOneLineAfterQts_data() {
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("needsWayland");

        QTest::newRow("neither DISPLAY nor WAYLAND_DISPLAY")
            << false << Settings{} << QStringList{"neither DISPLAY nor WAYLAND_DISPLAY"} << false;
        const QString dead = deadDisplay_;
        QTest::newRow("dead X display")
            << false << Settings{{"DISPLAY", dead}} << QStringList{"DISPLAY=" + dead} << false;
        QTest::newRow("dead X display, Qt's plugin log on")
            << false << Settings{{"DISPLAY", dead}, {"QT_DEBUG_PLUGINS", "1"}}
            << QStringList{"DISPLAY=" + dead} << false;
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
                        {"DISPLAY", dead}}
            << QStringList{"WAYLAND_DISPLAY=mirtal2-none", "DISPLAY=" + dead} << true;
        QTest::newRow("Wayland asked for, plugin missing")
            << true << Settings{{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}}
            << QStringList{"\"wayland\" is missing", waylandPackage} << false;
        QTest::newRow("Wayland session without the plugin, no X display")
            << true << Settings{{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}}
            << QStringList{"\"wayland\" is missing", waylandPackage, "DISPLAY is not set"} << false;
        QTest::newRow("platform that does not exist")
            << false << Settings{{"QT_QPA_PLATFORM", "mirtal2-none"}}
            << QStringList{"no Qt platform plugin \"mirtal2-none\""} << false;
        QTest::newRow("platform that does not exist, then a dead X display")
            << false << Settings{{"QT_QPA_PLATFORM", "mirtal2-none;xcb"}, {"DISPLAY", dead}}
            << QStringList{"no Qt platform plugin \"mirtal2-none\"", "DISPLAY=" + dead} << false;
    }
    // Standard error holds what a plain Qt start says in the same place, line for line, and then
    // the program's own line.
    void endsWithOneLineAfterQts() {
        QFETCH(bool, reduced);
        QFETCH(Settings, settings);
        QFETCH(QStringList, expected);
        QFETCH(bool, needsWayland);
        if (needsWayland && !hasWaylandPlugin())
            QSKIP("Qt's Wayland platform plugin is not installed (Debian package qt6-wayland).");
        const QString dir = reduced ? reducedDir_ : fullDir_;

        QProcess* process = start(dir + "/Mirtal2", settings);
        QVERIFY2(process->waitForFinished(60000), "the program did not end");
        const QStringList err = linesOf(process->readAllStandardError());
        QCOMPARE(process->exitStatus(), QProcess::NormalExit); // not ended by a signal: no core
        QCOMPARE(process->exitCode(), 1);
        QCOMPARE(process->readAllStandardOutput(), QByteArray());
        QVERIFY(!err.isEmpty());
        const QString last = err.last();
        QVERIFY2(last.startsWith(u"Mirtal2: cannot open the window: "), qPrintable(shown(err)));
        for (const QString& part : expected)
            QVERIFY2(last.contains(part), qPrintable("\"" + part + "\" not in: " + last));

        const QStringList plain = errorLinesOf(dir + "/PlainStart", settings);
        QVERIFY2(plain.size() > 1, qPrintable(shown(plain))); // Qt has its say
        QCOMPARE(err.mid(0, err.size() - 1), plain);
    }

    // Where Qt falls back to a later platform, what it said about the first reaches the user
    // while the program runs, as from any Qt program. With Qt's plugin log on, that is the whole
    // log of how Qt chose its platform.
    void platformFallbackIsSaid_data() {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QString>("said");
        QTest::newRow("bogus, then offscreen")
            << Settings{{"QT_QPA_PLATFORM", "bogus;offscreen"}}
            << "qt.qpa.plugin: Could not find the Qt platform plugin \"bogus\" in \"\"";
        QTest::newRow("bogus, then offscreen, Qt's plugin log on")
            << Settings{{"QT_QPA_PLATFORM", "bogus;offscreen"}, {"QT_DEBUG_PLUGINS", "1"}}
            << "qt.qpa.plugin: Could not find the Qt platform plugin \"bogus\" in \"\"";
        // On the display this test runs on, where it runs on one of its own (tests/on-xvfb.sh).
        const QString display = qEnvironmentVariable("DISPLAY");
        if (!display.isEmpty() && hasXcbPlugin())
            QTest::newRow("bogus, then X11")
                << Settings{{"QT_QPA_PLATFORM", "bogus;xcb"}, {"DISPLAY", display}}
                << "qt.qpa.plugin: Could not find the Qt platform plugin \"bogus\" in \"\"";
    }
    void platformFallbackIsSaid() {
        QFETCH(Settings, settings);
        QFETCH(QString, said);
        const QStringList plain = errorLinesOf(fullDir_ + "/PlainStart", settings);
        QVERIFY2(plain.contains(said), qPrintable(shown(plain)));
        const QStringList err =
            errorLinesUntil(start(fullDir_ + "/Mirtal2", settings),
                            [&](const QStringList& lines) { return lines.size() >= plain.size(); });
        QVERIFY2(err.contains(said), qPrintable(shown(err)));
        QCOMPARE(err.mid(0, plain.size()), plain);
    }

    // Whatever Qt and a library below it write before the library crashes while Qt starts
    // reaches the user.
    void crashWhileStartingKeepsTheLines() {
        if (!hasXcbPlugin())
            QSKIP("Qt's X11 platform plugin is not installed.");
        // Under AddressSanitizer the preload comes first and the crash is left to the system.
        QString sanitizer = qEnvironmentVariable("ASAN_OPTIONS");
        if (!sanitizer.isEmpty())
            sanitizer += u':';
        sanitizer += QStringLiteral("verify_asan_link_order=0:handle_segv=0");
        const Settings settings{{"QT_QPA_PLATFORM", "bogus;xcb"},
                                {"DISPLAY", deadDisplay_},
                                {"LD_PRELOAD", MIRTAL2_CRASHING_LIBRARY},
                                {"ASAN_OPTIONS", sanitizer}};
        QProcess* process = start(fullDir_ + "/Mirtal2", settings);
        QVERIFY2(process->waitForFinished(60000), "the program did not end");
        const QStringList err = linesOf(process->readAllStandardError());
        QCOMPARE(process->exitStatus(), QProcess::CrashExit);
        QVERIFY2(err.contains(u"crash-in-xcb-connect: the last words before the crash"),
                 qPrintable("the library's line is lost: " + shown(err)));
        QVERIFY2(err.contains(u"qt.qpa.plugin: Could not find the Qt platform plugin \"bogus\" "
                              u"in \"\""),
                 qPrintable("Qt's line is lost: " + shown(err)));
        QCOMPARE(err, errorLinesOf(fullDir_ + "/PlainStart", settings));
    }

    // Too little address space ends the start at once with one line, never in a hang or a crash
    // or in advice to install what is installed. Unchecked, on X11, the program waited for ever
    // for a D-Bus thread at 90000 and 100000 kB, threw std::bad_alloc at 95000 kB and called the
    // JPEG plugin missing, then crashed, at 105000 kB.
    void tooLittleAddressSpaceIsSaid_data() {
        QTest::addColumn<int>("limitKb");
        QTest::addColumn<QString>("platform");
        for (const int limit : {90000, 95000, 100000, 105000})
            QTest::addRow("%d kB, offscreen", limit) << limit << "offscreen";
        const QString display = qEnvironmentVariable("DISPLAY");
        if (!display.isEmpty() && hasXcbPlugin())
            for (const int limit : {90000, 95000, 100000, 105000})
                QTest::addRow("%d kB, X11", limit) << limit << "xcb";
    }
    void tooLittleAddressSpaceIsSaid() {
        QFETCH(int, limitKb);
        QFETCH(QString, platform);
        if (sanitized)
            QSKIP("AddressSanitizer reserves more address space than any such limit allows.");
        const Settings settings{{"QT_QPA_PLATFORM", platform},
                                {"DISPLAY", qEnvironmentVariable("DISPLAY")}};
        QProcess* process = start(fullDir_ + "/Mirtal2", settings, rlim_t(limitKb));
        QVERIFY2(process->waitForFinished(60000), "the program did not end");
        const QStringList err = linesOf(process->readAllStandardError());
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 1);
        QCOMPARE(err.size(), 1);
        QVERIFY2(err.first().startsWith(
                     QStringLiteral("Mirtal2: cannot start: the address space is limited to %1 kB "
                                    "(ulimit -v), and the window needs about ")
                         .arg(limitKb)),
                 qPrintable(shown(err)));
    }

    // With room to spare the program starts as always and says nothing about its memory.
    void ampleAddressSpaceIsNotMentioned() {
        if (sanitized)
            QSKIP("AddressSanitizer reserves more address space than any such limit allows.");
        const QString all = shown(errorLinesUntil(
            start(reducedDir_ + "/Mirtal2", {{"QT_QPA_PLATFORM", "offscreen"}}, 1000000),
            &pictureSaid));
        QVERIFY2(all.contains(jpegWarning), qPrintable(all)); // the window is being made
        QVERIFY2(!all.contains(u"address space"), qPrintable(all));
    }

    void pictureWithoutItsDecoder_data() {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QStringList>("unsaid");
        QTest::newRow("JPEG plugin not installed")
            << false << QStringList{"JPEG image-format plugin", "is missing", jpegPackage}
            << QStringList{"could not be loaded"};
        QTest::newRow("JPEG plugin installed but not loadable")
            << true << QStringList{"JPEG image-format plugin", "could not be loaded"}
            << QStringList{"missing", jpegPackage};
    }
    void pictureWithoutItsDecoder() {
        QFETCH(bool, installed);
        QFETCH(QStringList, said);
        QFETCH(QStringList, unsaid);
        const QString dir = installed ? brokenJpegDir_ : reducedDir_;
        QProcess* process = start(dir + "/Mirtal2", {{"QT_QPA_PLATFORM", "offscreen"}});
        QString line;
        for (const QString& each : errorLinesUntil(process, &pictureSaid))
            if (each.startsWith(jpegWarning))
                line = each;
        QVERIFY2(!line.isEmpty(), "nothing said about the picture");
        for (const QString& part : said)
            QVERIFY2(line.contains(part), qPrintable("\"" + part + "\" not in: " + line));
        for (const QString& part : unsaid)
            QVERIFY2(!line.contains(part), qPrintable("\"" + part + "\" in: " + line));
    }

    // Said before the window is made, so before its picture's warning.
    void noFontIsSaid_data() {
        QTest::addColumn<bool>("fonts");
        QTest::newRow("no font installed") << false;
        QTest::newRow("the system's fonts") << true;
    }
    void noFontIsSaid() {
        QFETCH(bool, fonts);
        Settings settings{{"QT_QPA_PLATFORM", "offscreen"}};
        if (!fonts)
            settings.append({"FONTCONFIG_FILE", noFontsConfig_});
        const QStringList err =
            errorLinesUntil(start(reducedDir_ + "/Mirtal2", settings), &pictureSaid);
        qsizetype picture = -1;
        qsizetype noFont = -1;
        for (qsizetype i = 0; i < err.size(); ++i) {
            if (err[i].startsWith(jpegWarning) && picture < 0)
                picture = i;
            if (err[i].startsWith(noFontLine))
                noFont = i;
        }
        QVERIFY2(picture >= 0, qPrintable(shown(err)));
        if (fonts) {
            QVERIFY2(noFont < 0, qPrintable(shown(err)));
        } else {
            QVERIFY2(noFont >= 0 && noFont < picture, qPrintable(shown(err)));
            QCOMPARE(err.count(err[noFont]), 1);
        }
    }
};

// The test itself needs no display, only a core application, so it can run where the program
// cannot open its window.
QTEST_GUILESS_MAIN(TestHostileStart)
#include "tst_hostile_start.moc"
