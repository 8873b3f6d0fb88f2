/*
 * Runs the real program inside a test and records what it shows. The constructor resets the
 * program's global state and swaps the program-end handler for one that records the status. Start
 * queues the start-up screen's action, calls Main, then installs the recording display and a
 * scripted file-dialog runner and waits for the first activation. The destructor deletes the main
 * window, puts the handlers back and resets the state again.
 */
#include "tests/ui/support/ProgramRun.h"

#include "foundation/basIniFileControl.h"
#include "foundation/basTextResources.h"
#include "foundation/basUnitSystem.h"
#include "model/basAxisData.h"
#include "model/basWindowStatus.h"
#include "platform/core/Locale.h"
#include "platform/qt/OutlineTree.h"
#include "shell/Main.h"
#include "shell/basWindowSlots.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <utility>

namespace testing_support {

int16_t RecordingMessageDisplay::ShowMessage(const MessageComposition& message)
{
    // The message is recorded before any callback runs, so whileShown already sees it in messages.
    messages.push_back(message);
    const QCursor* cursor = QApplication::overrideCursor();
    busyWhenShown.push_back(cursor && cursor->shape() == Qt::WaitCursor);
    // With no queued answer, the message's close result is used, as if the user closed it without
    // pressing a button.
    int16_t answer = message.closeResult;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    if (whileShown)
        std::exchange(whileShown, nullptr)();
    return answer;
}

void RecordingMessageDisplay::ShowCriticalBox(const std::string& title, const std::string& body)
{
    criticalBoxes.push_back({title, body});
}

std::vector<int> MessageNumbers(const RecordingMessageDisplay& display)
{
    std::vector<int> numbers;
    for (const MessageComposition& message : display.messages) {
        const QString caption = QString::fromStdString(message.caption);
        // The number is the caption's last space-separated word, so "Error - 4001" gives 4001; a
        // caption not ending in a number gives 0.
        numbers.push_back(caption.section(' ', -1).toInt());
    }
    return numbers;
}

ProgramRun::ProgramRun()
{
    // Every run starts from the program's initial state.
    gnLanguageOffset = 0;
    gnUnitSystem = 0;
    gsDecimalSeparator.clear();
    // The program takes its decimal mark from the user's locale; a run has
    // the point whatever the machine's locale is, and a test of the comma
    // sets it itself.
    platform::OverrideUserDecimalSeparator(".");
    SubResetAllAxes();
    SubClearWindowStatus();
    // Recording the status instead of exiting lets Start report a loader that ended the program,
    // and lets the test go on.
    SetProgramEndHandler([this](int status) { endStatus_ = status; });
}

ProgramRun::~ProgramRun()
{
    if (main_) {
        QPointer<MDIMain> window = main_;
        delete window.data();
    }
    // Events run after the delete and before the handlers are restored, so late callbacks still
    // reach this run's display.
    QApplication::processEvents();
    platform::InstallMessageDisplay(nullptr);
    // Puts back the handler that exits the application.
    SetProgramEndHandler([](int status) { QCoreApplication::exit(status); });
    platform::OverrideUserDecimalSeparator(std::nullopt);
    SubResetAllAxes();
    SubClearWindowStatus();
}

void ProgramRun::WriteSettings(const std::string& text)
{
    std::ofstream(folder_.file(kIniFileName)) << text;
}

bool ProgramRun::Start()
{
    return Start([](QWidget* startupScreen) {
        if (auto* ok = startupScreen->findChild<QPushButton*>("cmdOkay"))
            ok->click();
    });
}

bool ProgramRun::Start(const std::function<void(QWidget* startupScreen)>& endWait)
{
    // This is queued before Main, so it runs only once Main's start-up wait is spinning the event
    // loop.
    QTimer::singleShot(0, [endWait] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto screen = std::find_if(windows.begin(), windows.end(),
                                         [](QWidget* window) { return window->objectName() == "frmStartup"; });
        if (screen != windows.end())
            endWait(*screen);
    });
    ::Main(folder_.path());
    main_ = MainWindow();
    if (!main_)
        return false;
    // The window is not deleted when closed, so it survives CloseByUser and is deleted by the
    // destructor.
    main_->setAttribute(Qt::WA_DeleteOnClose, false);
    platform::InstallMessageDisplay(&display_);
    main_->SetFileDialogRunner([this](const FileDialogSetup& setup) {
        fileDialogs.push_back(setup);
        // An empty queue accepts the dialog's proposed file name.
        if (fileAnswers.empty())
            return setup.fileName;
        std::string answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    });
    // Waits up to 5000 one-millisecond waits for the first activation or for the program to end.
    for (int i = 0; i < 5000 && main_->FirstActivationPending() && endStatus_ < 0; ++i)
        QTest::qWait(1);
    return !main_->FirstActivationPending() || endStatus_ >= 0;
}

QAction* ProgramRun::Action(const QString& name) const
{
    return main_ ? main_->findChild<QAction*>(name) : nullptr;
}

void ProgramRun::Trigger(const QString& name) const
{
    if (QAction* action = Action(name))
        action->trigger();
}

QStringList ProgramRun::TreeLines() const
{
    QStringList lines;
    // Needs a successful Start, because main_ is used without a check.
    platform::OutlineTree* tree = main_->OutTree();
    for (int i = 0; i < tree->LineCount(); ++i)
        lines << QStringLiteral("%1:%2").arg(tree->Indent(i)).arg(tree->LineText(i));
    return lines;
}

QStringList ProgramRun::ChildCaptions() const
{
    QStringList captions;
    for (QMdiSubWindow* window : main_->MdiArea()->subWindowList(QMdiArea::CreationOrder))
        captions << window->windowTitle();
    return captions;
}

bool ProgramRun::CloseByUser()
{
    QPointer<MDIMain> window = main_;
    const bool closed = main_->close();
    QApplication::processEvents();
    // True only if the close was accepted and the window still exists after pending events.
    return closed && window;
}

bool ClickToolButton(QWidget* window, const char* key)
{
    QAction* tool = window->findChild<QAction*>(key);
    // Only a tool whose action is owned by a QToolBar has a button to click.
    auto* toolbar = tool ? qobject_cast<QToolBar*>(tool->parent()) : nullptr;
    QWidget* button = toolbar ? toolbar->widgetForAction(tool) : nullptr;
    if (!button || !button->isVisible())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

} // namespace testing_support
