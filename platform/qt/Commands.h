#pragma once
#include <QObject>

#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

// The one way in for the user's commands: menu entries, toolbar and palette
// tools, buttons and choices of the windows, outline lines and the closing
// of the program. An edit still open in any grid is finished first, as
// Enter finishes it, so that the command finds what the user typed stored,
// in the unit shown, wherever the keyboard focus is while it runs (a
// shortcut or a tool leaves it in the editor). While commands are held
// (CommandsHeld) nothing runs and the result is false.
bool RunCommand(const std::function<void()>& command);

// The activation of a window: the open edits are finished first, as for a
// command, and it runs also while commands are held, so that a window that
// became active meanwhile still does its activation work.
void RunActivation(const std::function<void()>& activation);

// While one exists, no command starts. A save holds the commands for its
// whole course, its questions and messages included, so that a key or a
// click that reaches the windows meanwhile (while a message closes, say)
// starts no second command inside it; such a command is dropped, not kept
// for later. Meanwhile a key, a click or a drop reaches only the window that
// asks or tells something then (the active modal window) and is dropped
// everywhere else, so that no control changes without its command.
class CommandsHeld {
public:
    CommandsHeld();
    ~CommandsHeld();
    CommandsHeld(const CommandsHeld&) = delete;
    CommandsHeld& operator=(const CommandsHeld&) = delete;
};

// Connects a signal to a command handler so that it runs through
// RunCommand. The handler takes the signal's arguments or none.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection ConnectCommand(Sender* sender, Signal signal, const QObject* context, Handler handler)
{
    return QObject::connect(sender, signal, context, [handler](const auto&... arguments) -> void {
        RunCommand([&] {
            if constexpr (std::is_invocable_v<const Handler&, decltype(arguments)...>)
                handler(arguments...);
            else
                handler();
        });
    });
}

} // namespace platform
