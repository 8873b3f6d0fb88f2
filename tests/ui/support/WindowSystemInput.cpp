#include "tests/ui/support/WindowSystemInput.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <vector>

namespace testing_support {

namespace {

xcb_connection_t* XConnection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

void FakeInput(xcb_connection_t* connection, uint8_t type, uint8_t detail, xcb_window_t root, QPoint at)
{
    xcb_test_fake_input(connection, type, detail, XCB_CURRENT_TIME, root, static_cast<int16_t>(at.x()),
                        static_cast<int16_t>(at.y()), 0);
}

// The first keycode of the keyboard that gives the keysym, 0 for none.
xcb_keycode_t KeycodeOf(xcb_connection_t* connection, uint32_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const uint8_t first = setup->min_keycode;
    const int count = setup->max_keycode - first + 1;
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, first, static_cast<uint8_t>(count)), nullptr);
    if (!mapping)
        return 0;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perKeycode = mapping->keysyms_per_keycode;
    xcb_keycode_t found = 0;
    for (int i = 0; i < count * perKeycode && !found; ++i)
        if (symbols[i] == keysym)
            found = static_cast<xcb_keycode_t>(first + i / perKeycode);
    free(mapping);
    return found;
}

// Sends the fake input: after a round trip the server has handled the
// requests (it answers only once it has).
void SendInput(xcb_connection_t* connection)
{
    xcb_flush(connection);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Sends the fake input and lets it arrive: a moment for the events to come
// back to the program.
void DeliverInput(xcb_connection_t* connection)
{
    SendInput(connection);
    QTest::qWait(50);
}

// Moves the pointer to the point of the widget and presses and releases
// the left button there.
void FakeClick(xcb_connection_t* connection, QWidget* widget, QPoint point)
{
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // The X server counts device pixels; Qt's global positions are scaled.
    const QPointF global = QPointF(widget->mapToGlobal(point)) * widget->devicePixelRatioF();
    const QPoint at = global.toPoint();
    FakeInput(connection, XCB_MOTION_NOTIFY, 0, root, at);
    FakeInput(connection, XCB_BUTTON_PRESS, XCB_BUTTON_INDEX_1, XCB_NONE, at);
    FakeInput(connection, XCB_BUTTON_RELEASE, XCB_BUTTON_INDEX_1, XCB_NONE, at);
}

} // namespace

bool OnXServer()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && XConnection();
}

bool ClickThroughXServer(QWidget* widget, QPoint point)
{
    xcb_connection_t* connection = XConnection();
    if (!OnXServer() || !widget)
        return false;
    FakeClick(connection, widget, point);
    DeliverInput(connection);
    return true;
}

bool SendClickThroughXServer(QWidget* widget, QPoint point)
{
    xcb_connection_t* connection = XConnection();
    if (!OnXServer() || !widget)
        return false;
    FakeClick(connection, widget, point);
    SendInput(connection);
    return true;
}

bool PressKeysThroughXServer(std::initializer_list<uint32_t> keysyms)
{
    xcb_connection_t* connection = XConnection();
    if (!OnXServer())
        return false;
    std::vector<xcb_keycode_t> keys;
    for (uint32_t keysym : keysyms) {
        keys.push_back(KeycodeOf(connection, keysym));
        if (keys.back() == 0)
            return false;
    }
    for (xcb_keycode_t key : keys)
        FakeInput(connection, XCB_KEY_PRESS, key, XCB_NONE, {});
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        FakeInput(connection, XCB_KEY_RELEASE, *key, XCB_NONE, {});
    DeliverInput(connection);
    return true;
}

} // namespace testing_support
