#pragma once
// A user's hands through the window system: a mouse click that the X server
// itself delivers (XTest), so that it reaches the program as a real click
// does, queued with whatever else is pending, not handed to the widget
// directly as QTest's events are. Only under the xcb platform.
#include <QPoint>

#include <cstdint>
#include <initializer_list>

class QWidget;

namespace testing_support {

// True when the program runs on an X server (the xcb platform).
bool OnXServer();

// Moves the pointer to the point of the widget and clicks the left button
// there through the X server, then lets the program take the press and the
// release as they come. False when not on an X server.
bool ClickThroughXServer(QWidget* widget, QPoint point);
// The same, without letting the program take them: the press and the
// release come in with its next events, as a click made while the program
// is busy does.
bool SendClickThroughXServer(QWidget* widget, QPoint point);

// Presses the keys of the keysyms (X11 keysym values, such as 0xffe9 for
// the left Alt key) through the X server, one after the other, each held
// until the last is down, and releases them in the opposite order: a chord
// such as Alt+F4 as a user types it, which the window manager sees too.
// False when not on an X server or a key is not on the keyboard.
bool PressKeysThroughXServer(std::initializer_list<uint32_t> keysyms);

} // namespace testing_support
