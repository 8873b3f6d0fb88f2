// The start-up screen closed by the user through the window manager
// (Alt+F4, typed through the X server): it counts as OK pressed, and the
// program goes on to its main window. Runs on the xcb platform under a
// window manager.
#include "foundation/basGlobalFunctions.h"
#include "shell/MDIMain.h"
#include "tests/ui/support/ProgramRun.h"
#include "tests/ui/support/WindowManagerState.h"
#include "tests/ui/support/WindowManagerSuite.h"
#include "tests/ui/support/WindowSystemInput.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QtTest>

#include <algorithm>

namespace {

constexpr uint32_t kAltKey = 0xffe9;  // XK_Alt_L
constexpr uint32_t kF4Key = 0xffc1;   // XK_F4
// The main window's start-up wait, after which the wait ends without OK.
constexpr qint64 kStartupWaitMilliseconds = 5000;

// Records the wait's flag when the screen hides: the close has been taken
// by then.
class HideWatch : public QObject {
public:
    bool hidden = false;
    int16_t waitDoneWhenHidden = 0;
    qint64 hiddenAfterMilliseconds = 0;
    QElapsedTimer sinceStart;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !hidden) {
            hidden = true;
            waitDoneWhenHidden = gbWaitDone;
            hiddenAfterMilliseconds = sinceStart.elapsed();
        }
        return QObject::eventFilter(watched, event);
    }
};

bool StartupScreenExists()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget* window) { return window->objectName() == "frmStartup"; });
}

} // namespace

class TestStartupClose : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(*testing_support::WithoutWindowManager() == 0, testing_support::WithoutWindowManager());
    }

    // Alt+F4 on the start-up screen: the screen goes, the wait ends as with
    // OK, and the main window comes up and runs on.
    void altF4OnTheStartupScreenGoesOnToTheMainWindow()
    {
        testing_support::ProgramRun run;
        HideWatch watch;
        bool typed = false;
        watch.sinceStart.start();
        QVERIFY(run.Start([&](QWidget* startupScreen) {
            QPointer<QWidget> screen = startupScreen;
            screen->installEventFilter(&watch);
            if (!QTest::qWaitForWindowActive(screen, testing_support::kWindowManagerPatience))
                return;
            typed = testing_support::PressKeysThroughXServer({kAltKey, kF4Key});
            // Waits for the screen to close, or else until the wait has
            // ended without it.
            QTRY_VERIFY_WITH_TIMEOUT(!screen || !screen->isVisible() || gbWaitDone != 0,
                                     testing_support::kWindowManagerPatience);
        }));
        QVERIFY(typed);
        QVERIFY(watch.hidden);
        // The timer ends the wait after 5 s; a close before that ended it.
        if (watch.hiddenAfterMilliseconds < kStartupWaitMilliseconds)
            QCOMPARE(watch.waitDoneWhenHidden, int16_t(-1));
        QVERIFY(run.Main()->isVisible());
        QCOMPARE(run.EndStatus(), -1);
        QTRY_VERIFY(!StartupScreenExists());
        // The program runs on: its first axis opened, and it ends normally.
        QVERIFY(!run.ChildCaptions().isEmpty());
        QVERIFY(run.CloseByUser());
    }
};

QTEST_MAIN(TestStartupClose)
#include "tst_startupclose.moc"
