// Start-up: the start-up screen, the screen flags, a failing loader and
// something in the settings file's place that is no settings file.
#include "foundation/basAppPaths.h"
#include "foundation/basGlobalFunctions.h"
#include "foundation/basIniFileControl.h"
#include "foundation/basTextResources.h"
#include "shell/Main.h"
#include "shell/frmStartup.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/ui/support/ProgramRun.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using testing_support::ProgramRun;
using testing_support::NonRegularFile;

namespace {

// Settings files of the start-up's table that are no NonRegularFile.
constexpr int kLargeFile = -1;
constexpr int kLinkToEndlessFile = -2;
constexpr const char* kEndlessFile = "/proc/self/pagemap";

// A settings file that turns the first axis off, followed by comment lines
// up to at least size bytes.
bool WriteLargeSettings(const std::string& path, size_t size)
{
    std::ofstream out(path, std::ios::binary);
    out << "[Options]\nLoad Default Axis=False\n";
    const std::string comments = [] {
        std::string lines;
        for (int i = 0; i < 1024; ++i)
            lines += "; a comment line of the settings file, number " + std::to_string(i) + "\n";
        return lines;
    }();
    for (size_t written = 0; written < size; written += comments.size())
        out << comments;
    return bool(out.flush());
}

// The largest memory the process has held so far, in KiB.
long PeakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void startupScreenTexts()
    {
        frmStartup screen;
        const QString version = screen.findChild<QLabel*>("lblVersion")->text();
        QVERIFY(version.startsWith(QStringLiteral("Orvamis Kestravo\r\nVersion ")));
        QVERIFY(version.endsWith(QStringLiteral(" 3.00.010")));
        QCOMPARE(screen.findChild<QLabel*>("lblDevelopedBy")->text(), QStringLiteral("This program was developed by:"));
        QCOMPARE(screen.findChild<QPushButton*>("cmdOkay")->text(), QStringLiteral("OK"));
        QCOMPARE(screen.findChild<QTimer*>("tmrSystem")->interval(), 200);
    }

    // The bar grows in 23 steps to its full width and stops at the 24th tick;
    // after OK it jumps to full width at the next tick.
    void progressBar()
    {
        frmStartup screen;
        const int full = screen.FullWidth();
        for (int step = 1; step <= 23; ++step) {
            screen.tmrSystem_Timer();
            QCOMPARE(screen.ProgressWidth(), int(std::nearbyint(double(full) / 23 * step)));
        }
        screen.tmrSystem_Timer();
        QCOMPARE(screen.ProgressWidth(), full);
        QVERIFY(!screen.findChild<QTimer*>("tmrSystem")->isActive());

        frmStartup early;
        gbWaitDone = 0;
        early.tmrSystem_Timer();
        QVERIFY(early.ProgressWidth() < full);
        early.findChild<QPushButton*>("cmdOkay")->click();
        QCOMPARE(gbWaitDone, int16_t(-1));
        early.tmrSystem_Timer();
        QCOMPARE(early.ProgressWidth(), full);
        QVERIFY(!early.findChild<QTimer*>("tmrSystem")->isActive());
    }

    // The screen keeps its size, in the middle of the screen, and its texts
    // their places while the bar grows.
    void screenKeepsItsSize()
    {
        frmStartup screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.tmrSystem_Timer();
        const QSize first = screen.size();
        const QRect notice = screen.findChild<QLabel*>("lblCopyright")->geometry();
        const QRect ok = screen.findChild<QPushButton*>("cmdOkay")->geometry();
        QVERIFY(screen.ProgressWidth() < screen.FullWidth());
        for (int tick = 2; tick <= 24; ++tick)
            screen.tmrSystem_Timer();
        QApplication::processEvents();
        QCOMPARE(screen.ProgressWidth(), screen.FullWidth());
        QCOMPARE(screen.size(), first);
        QCOMPARE(screen.findChild<QLabel*>("lblCopyright")->geometry(), notice);
        QCOMPARE(screen.findChild<QPushButton*>("cmdOkay")->geometry(), ok);
        // In the middle of the screen; on a screen smaller than it (a large
        // scale), from the screen's top left corner.
        const QRect area = screen.screen()->geometry();
        const QRect frame = screen.frameGeometry();
        if (frame.width() <= area.width())
            QVERIFY(qAbs(frame.center().x() - area.center().x()) <= 1);
        else
            QCOMPARE(frame.left(), area.left());
        if (frame.height() <= area.height())
            QVERIFY(qAbs(frame.center().y() - area.center().y()) <= 1);
        else
            QCOMPARE(frame.top(), area.top());
    }

    // The flags follow the screen's size, measured here, in the pixels
    // of the layout.
    void screenFlags()
    {
        const QSize size = QGuiApplication::primaryScreen()->size();
        const auto w = static_cast<int16_t>(size.width());
        const auto h = static_cast<int16_t>(size.height());
        QCOMPARE(bFctScreenAtLeast(w, h), int16_t(-1));
        QCOMPARE(bFctScreenAtLeast(w + 1, h + 1), int16_t(0));
        QCOMPARE(bFctScreenAtLeast(w + 1, h), int16_t(0));
        QCOMPARE(bFctScreenAtLeast(w, h + 1), int16_t(0));
        ProgramRun run;
        QVERIFY(run.Start());
        const bool above800x600 = w > 800 && h > 600;
        const bool upTo640x480 = w <= 640 || h <= 480;
        QCOMPARE(gbScreenAbove800x600, int16_t(above800x600 ? -1 : 0));
        QCOMPARE(gbScreen640x480, int16_t(upTo640x480 ? -1 : 0));
        QCOMPARE(run.Main()->findChild<QWidget*>("picControlBar")->isVisible(), !upTo640x480);
        QCOMPARE(gsAppPath, run.Folder().path());
    }

    // A missing reference database: its box, the program ends with a
    // non-zero status before any axis exists, and nothing is written back.
    void failingLoaderEndsTheProgram()
    {
        ProgramRun run;
        run.WriteSettings("[Options]\nLoad Default Axis=True\n");
        std::filesystem::remove(run.Folder().file("Orvamis.Mdb"));
        QVERIFY(run.Start());
        QCOMPARE(run.EndStatus(), kExitLoaderFailed);
        QCOMPARE(run.Messages().criticalBoxes.size(), size_t(1));
        QVERIFY(QString::fromStdString(run.Messages().criticalBoxes[0].title).endsWith("1001"));
        QVERIFY(run.ChildCaptions().isEmpty());
        QVERIFY(!run.Main()->isVisible());
        QFile ini(QString::fromStdString(run.Folder().file(kIniFileName)));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(ini.readAll(), QByteArray("[Options]\nLoad Default Axis=True\n"));
    }

    // Something in the settings file's place that is no settings file: the
    // program comes up with the defaults, without reading it (or reading no
    // more of it than a settings file may hold), tells once at the end that
    // the settings could not be kept, and leaves it as it is. The large file
    // would turn the first axis off, were it read. /proc/self/pagemap is a
    // regular file by its type whose size reads as 0, but its reading goes
    // on over the reader's whole address space.
    void settingsFileThatIsNoOrdinaryFile_data()
    {
        QTest::addColumn<int>("kind");  // a NonRegularFile, kLargeFile or kLinkToEndlessFile
        QTest::newRow("a named pipe") << int(NonRegularFile::NamedPipe);
        QTest::newRow("a link to /dev/zero") << int(NonRegularFile::LinkToZeros);
        QTest::newRow("a socket") << int(NonRegularFile::Socket);
        QTest::newRow("a file of 64 MiB") << kLargeFile;
        QTest::newRow("a link to /proc/self/pagemap") << kLinkToEndlessFile;
    }
    void settingsFileThatIsNoOrdinaryFile()
    {
        QFETCH(int, kind);
        const bool large = kind == kLargeFile;
        if (kind == kLinkToEndlessFile && !QFile(kEndlessFile).open(QIODevice::ReadOnly))
            QSKIP("/proc/self/pagemap cannot be read here");
        namespace fs = std::filesystem;
        // The memory a start and end of the program take here (next to
        // nothing once the process has run it, more where freed memory is
        // not used again, as under a sanitiser).
        const long peakAtFirst = PeakMemoryKiB();
        {
            ProgramRun warmUp;
            QVERIFY(warmUp.Start());
            QVERIFY(warmUp.CloseByUser());
        }
        ProgramRun run;
        const std::string ini = run.Folder().file(kIniFileName);
        if (large)
            QVERIFY(WriteLargeSettings(ini, 64 << 20));
        else if (kind == kLinkToEndlessFile)
            std::filesystem::create_symlink(kEndlessFile, ini);
        else
            QVERIFY(testing_support::MakeNonRegularFile(NonRegularFile(kind), ini));
        const fs::file_status before = fs::symlink_status(ini);
        const uintmax_t sizeBefore = large ? fs::file_size(ini) : 0;
        const uint64_t digestBefore = large ? testing_support::FileDigest(ini) : 0;

        const long peakBefore = PeakMemoryKiB();
        const long runTakesKiB = peakBefore - peakAtFirst;
        QVERIFY(run.Start());
        QCOMPARE(run.EndStatus(), -1);
        QVERIFY(run.Main()->isVisible());
        QCOMPARE(gbLoadDefaultAxis, int16_t(-1));
        QVERIFY(!run.ChildCaptions().isEmpty());
        QVERIFY(run.CloseByUser());
        // Nothing of the file was read: the program took no more memory
        // than a run takes (none of the 64 MiB or of the endless zeros).
        const long grownKiB = PeakMemoryKiB() - peakBefore;
        QVERIFY2(grownKiB < runTakesKiB + 16 * 1024,
                 qPrintable(QStringLiteral("%1 KiB more at the peak, a run takes %2 KiB").arg(grownKiB).arg(runTakesKiB)));

        QCOMPARE(testing_support::MessageNumbers(run.Messages()), std::vector<int>{2020});
        const QString told = QString::fromStdString(run.Messages().messages.front().text);
        QVERIFY2(told.contains(QString::fromStdString(ini)), qPrintable(told));
        QVERIFY2(told.endsWith(QString::fromStdString(sFctGetText(379))), qPrintable(told));

        const fs::file_status after = fs::symlink_status(ini);
        QCOMPARE(int(after.type()), int(before.type()));
        QCOMPARE(after.permissions(), before.permissions());
        if (kind == int(NonRegularFile::LinkToZeros))
            QCOMPARE(fs::read_symlink(ini), fs::path("/dev/zero"));
        if (kind == kLinkToEndlessFile)
            QCOMPARE(fs::read_symlink(ini), fs::path(kEndlessFile));
        if (large) {
            QCOMPARE(fs::file_size(ini), sizeBefore);
            QCOMPARE(testing_support::FileDigest(ini), digestBefore);
        }
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
