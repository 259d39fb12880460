// The browser's physical key codes into the program's key table (the web backend's table; pure
// code, so it is tested here with the desktop's tests).
#include "platform/web/WebKeyTable.h"

#include "input/KeyCodes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// The KeyboardEvent.code values of a full PC keyboard, as browsers name the keys (the writing
// system keys, the function row, the control pad, the arrows, the numeric keypad), and some
// keys a 102-key keyboard lacks.
const char *const kBrowserCodes[] = {
    "Backquote", "Backslash", "BracketLeft", "BracketRight", "Comma", "Digit0", "Digit1", "Digit2",
    "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9", "Equal", "IntlBackslash",
    "IntlRo", "IntlYen", "KeyA", "KeyB", "KeyC", "KeyD", "KeyE", "KeyF", "KeyG", "KeyH", "KeyI", "KeyJ",
    "KeyK", "KeyL", "KeyM", "KeyN", "KeyO", "KeyP", "KeyQ", "KeyR", "KeyS", "KeyT", "KeyU", "KeyV",
    "KeyW", "KeyX", "KeyY", "KeyZ", "Minus", "Period", "Quote", "Semicolon", "Slash", "AltLeft",
    "AltRight", "Backspace", "CapsLock", "ContextMenu", "ControlLeft", "ControlRight", "Enter",
    "MetaLeft", "MetaRight", "ShiftLeft", "ShiftRight", "Space", "Tab", "Delete", "End", "Help", "Home",
    "Insert", "PageDown", "PageUp", "ArrowDown", "ArrowLeft", "ArrowRight", "ArrowUp", "NumLock",
    "Numpad0", "Numpad1", "Numpad2", "Numpad3", "Numpad4", "Numpad5", "Numpad6", "Numpad7", "Numpad8",
    "Numpad9", "NumpadAdd", "NumpadDecimal", "NumpadDivide", "NumpadEnter", "NumpadEqual",
    "NumpadMultiply", "NumpadSubtract", "Escape", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9",
    "F10", "F11", "F12", "F13", "PrintScreen", "ScrollLock", "Pause", "AudioVolumeMute", "Fn",
};

TEST(WebKeyTableTest, EveryKeyOfTheTableComesFromExactlyOneBrowserCode)
{
    std::map<int, std::string> byIndex;
    for (const char *code : kBrowserCodes) {
        const int index = plat::KeyIndexOfWebCode(code);
        if (index == 0)
            continue;
        EXPECT_TRUE(byIndex.emplace(index, code).second)
            << code << " and " << byIndex[index] << " give the same key " << index;
    }
    std::set<int> table;
#define VOLANTOR_KEY_INDEX(suffix, name, index) table.insert(index);
    VOLANTOR_KEYS(VOLANTOR_KEY_INDEX)
#undef VOLANTOR_KEY_INDEX
    table.erase(kKeySysRq); // Alt + Print Screen on a PC; a browser names no key for it
    for (int index : table)
        EXPECT_TRUE(byIndex.count(index)) << "no browser code gives " << KeyNameOfIndex(index);
    for (const auto &[index, code] : byIndex)
        EXPECT_TRUE(table.count(index)) << code << " gives " << index << ", which is no key of the table";
}

TEST(WebKeyTableTest, KeysByPositionNotByLetter)
{
    // The physical key, whatever the layout: on a French keyboard the key typed as A is KeyQ.
    EXPECT_EQ(plat::KeyIndexOfWebCode("KeyQ"), kKeyQ);
    EXPECT_EQ(plat::KeyIndexOfWebCode("Numpad8"), kKeyKeypad8);
    EXPECT_EQ(plat::KeyIndexOfWebCode("NumpadEnter"), kKeyKeypadEnter);
    EXPECT_EQ(plat::KeyIndexOfWebCode("Digit7"), kKey7);
    for (const char *none : {"Pause", "MetaLeft", "ContextMenu", "keyq", "", "KeyQQ"})
        EXPECT_EQ(plat::KeyIndexOfWebCode(none), 0) << none;
    EXPECT_EQ(plat::KeyIndexOfWebCode(nullptr), 0);
}

} // namespace
