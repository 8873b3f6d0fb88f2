#include "platform/qt/Commands.h"

#include "platform/qt/FlexGrid.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace platform {

namespace {

int gHolds = 0;

// What the user does that a held command's window must not take: a key, a
// shortcut, a click, a turn of the wheel, a drop. Releases pass, so that
// nothing stays pressed.
bool IsUserAction(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

// While commands are held, what the user does reaches only the window that
// asks or tells something then (the active modal window: a question or a
// message of the save, a file dialog) and what lies in it, and to the popup
// open above it (its context menu, a list it drops down, the names its file
// name field offers), which takes every key and click while it is open: it
// can only have been opened from that window, as nothing else takes input
// meanwhile. Whatever else it is meant for (the main window or an axis
// window, as the keys that arrive while a message closes are) is dropped:
// it neither starts a command nor changes a control whose command would not
// run, so that every control keeps showing what the model holds. Events
// that reach a window as a whole pass on to its widgets, which are judged in
// turn.
class HeldInput : public QObject {
protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!IsUserAction(event->type()) || receiver->isWindowType())
            return false;
        const QWidget* modal = QApplication::activeModalWidget();
        const QWidget* widget = WidgetOf(receiver);
        return !(modal && widget &&
                 (widget->window() == modal || widget->window() == QApplication::activePopupWidget()));
    }

private:
    // The widget that an event's receiver belongs to: the receiver itself,
    // or for a shortcut's action the widget that holds it.
    static const QWidget* WidgetOf(const QObject* receiver)
    {
        for (; receiver; receiver = receiver->parent()) {
            if (receiver->isWidgetType())
                return static_cast<const QWidget*>(receiver);
        }
        return nullptr;
    }
};

HeldInput* gHeldInput = nullptr;

} // namespace

bool RunCommand(const std::function<void()>& command)
{
    if (gHolds > 0)
        return false;
    FlexGrid::FinishAllEdits();
    command();
    return true;
}

void RunActivation(const std::function<void()>& activation)
{
    FlexGrid::FinishAllEdits();
    activation();
}

CommandsHeld::CommandsHeld()
{
    if (gHolds++ == 0 && qApp) {
        gHeldInput = new HeldInput;
        qApp->installEventFilter(gHeldInput);
    }
}

CommandsHeld::~CommandsHeld()
{
    if (--gHolds == 0 && gHeldInput) {
        delete gHeldInput;  // removes itself as a filter
        gHeldInput = nullptr;
    }
}

} // namespace platform
