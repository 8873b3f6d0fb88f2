// A save that waits for a lock another program holds, with a user's hands
// on the window through the window system: a click on Save while the save
// waits is kept until it is over, and only then starts the next save; it
// never starts a second save inside the first. Nor do keys that reach the
// main window while a failed save's message closes.
#include "appfile/AppFileSaveTurn.h"
#include "foundation/ClsMessageSystem.h"
#include "foundation/ui/frmMessageDisplay.h"
#include "model/basAxisAccessors.h"
#include "tests/support/OtherProcesses.h"
#include "tests/ui/DialogTestKit.h"
#include "tests/ui/support/ProgramRun.h"
#include "tests/ui/support/WindowSystemInput.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <sys/stat.h>
#include <vector>

using testing_support::MessageNumbers;
using testing_support::ProgramRun;

namespace {

// The axis titles stored in an application file.
QStringList StoredTitles(const std::string& file)
{
    QStringList titles;
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT Description FROM AxisData", -1, &query, nullptr) == SQLITE_OK) {
        while (sqlite3_step(query) == SQLITE_ROW)
            titles << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return titles;
}

// The message dialog as the user sees it for the first message; every
// later one is only counted, answered as closed without a button.
class FirstMessageShown : public QtMessageDisplay {
public:
    explicit FirstMessageShown(QWidget* main) : QtMessageDisplay(main) { platform::InstallMessageDisplay(this); }
    ~FirstMessageShown() override { platform::InstallMessageDisplay(nullptr); }
    int16_t ShowMessage(const MessageComposition& message) override
    {
        numbers.push_back(QString::fromStdString(message.caption).section(' ', -1).toInt());
        return numbers.size() == 1 ? QtMessageDisplay::ShowMessage(message) : message.closeResult;
    }
    std::vector<int> numbers;
};

// X11 keysyms.
constexpr uint32_t kAlt = 0xffe9;
constexpr uint32_t kReturn = 0xff0d;
constexpr uint32_t kLetterF = 0x66;
constexpr uint32_t kLetterS = 0x73;

// Alt+F and S typed through the X server, as a user chooses File > Save;
// false when the File menu did not open.
bool TypeFileSave()
{
    return testing_support::PressKeysThroughXServer({kAlt, kLetterF}) &&
           QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, 5000) &&
           testing_support::PressKeysThroughXServer({kLetterS}) &&
           QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000);
}

// Alt+F, then S, typed through the X server while a save is under way:
// true once the application has received the S, whatever then takes it.
bool TypeFileSaveKeysWhileUnderWay()
{
    struct KeyArrival : QObject {
        bool arrived = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            arrived = arrived || (event->type() == QEvent::KeyPress &&
                                  static_cast<QKeyEvent*>(event)->key() == Qt::Key_S);
            return false;
        }
    } arrival;
    qApp->installEventFilter(&arrival);
    const bool typed = testing_support::PressKeysThroughXServer({kAlt, kLetterF}) &&
                       testing_support::PressKeysThroughXServer({kLetterS}) &&
                       QTest::qWaitFor([&] { return arrival.arrived; }, 5000);
    qApp->removeEventFilter(&arrival);
    return typed;
}

} // namespace

class TestSaveWait : public QObject {
    Q_OBJECT
private slots:
    // Save waits for the folder's lock, which another program holds; the
    // user clicks Save on the toolbar meanwhile. The wait ends with 1005
    // and nothing else: the click started no save inside it. Once the lock
    // is let go, the click comes in and saves.
    void aClickOnSaveDuringTheWaitComesInAfterIt()
    {
        using namespace std::chrono_literals;
        if (!testing_support::OnXServer())
            QSKIP("needs the xcb platform on an X server");
        ProgramRun run;
        QVERIFY(run.Start());
        QVERIFY(QTest::qWaitForWindowExposed(run.Main()));
        const auto waitBefore = appfile::SetLockWait(1000ms);
        const std::string file = run.Folder().file("Press.dat");
        SubSetAxisTitle(1, "Press");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        QVERIFY(run.Messages().messages.empty());
        SubSetAxisTitle(1, "Press, edited");

        auto* saveTool = run.Main()->findChild<QToolButton*>("vseTopToolbar_2");
        QVERIFY(saveTool && saveTool->isVisible());
        bool clicked = false;
        QTimer duringTheWait;
        duringTheWait.setSingleShot(true);
        connect(&duringTheWait, &QTimer::timeout, [&] {
            clicked = testing_support::SendClickThroughXServer(saveTool, saveTool->rect().center());
        });
        auto other = std::make_unique<testing_support::LockByAnotherProgram>(run.Folder().path());
        QVERIFY2(other->Pid() > 0, "the flock command did not take the lock");
        duringTheWait.start(200);
        run.Trigger("mnuFileFunction_2");
        QVERIFY(clicked);
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{1005});
        QCOMPARE(StoredTitles(file), QStringList{"Press"});

        other.reset();
        QTRY_COMPARE(StoredTitles(file), QStringList{"Press, edited"});
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{1005});
        appfile::SetLockWait(waitBefore);
    }

    // Save fails (a read-only file) with its message; the user closes it
    // with Return and types File > Save at once, which reaches the main
    // window while the save is still under way: no second save starts
    // inside the first. Once it is over, the same keys save.
    void keysWhileAFailedSavesMessageClosesStartNothing()
    {
        if (!testing_support::OnXServer())
            QSKIP("needs the xcb platform on an X server");
        ProgramRun run;
        QVERIFY(run.Start());
        QVERIFY(QTest::qWaitForWindowActive(run.Main()));
        const std::string file = run.Folder().file("Press.dat");
        SubSetAxisTitle(1, "Press");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        QVERIFY(run.Messages().messages.empty());
        QVERIFY(::chmod(file.c_str(), 0444) == 0);  // refused as read-only, also for root
        SubSetAxisTitle(1, "Press, edited");

        FirstMessageShown display(run.Main());
        bool typedWhileUnderWay = false;
        dialog_tests::WhenModalShows([&](QWidget* box) {
            // The box closes; the save that showed it is still under way.
            typedWhileUnderWay = testing_support::PressKeysThroughXServer({kReturn}) &&
                                 QTest::qWaitFor([&] { return !box->isVisible() && run.Main()->isActiveWindow(); }, 5000) &&
                                 TypeFileSaveKeysWhileUnderWay();
        });
        run.Trigger("mnuFileFunction_2");
        QVERIFY(typedWhileUnderWay);
        QVERIFY(!QApplication::activePopupWidget());  // the File menu did not open either
        QCOMPARE(display.numbers, std::vector<int>{1005});
        QCOMPARE(StoredTitles(file), QStringList{"Press"});

        QVERIFY(::chmod(file.c_str(), 0644) == 0);
        QVERIFY(TypeFileSave());
        QTRY_COMPARE(StoredTitles(file), QStringList{"Press, edited"});
        QCOMPARE(display.numbers, std::vector<int>{1005});
    }
};

QTEST_MAIN(TestSaveWait)
#include "tst_savewait.moc"
