/*
 * Translates a browser's key code text into the program's key index by searching one constant
 * table. The table is the only data, so a call depends on nothing but its argument.
 */
#include "platform/web/WebKeyTable.h"

#include "input/KeyCodes.h"

#include <cstring>

namespace plat {

namespace {

// One row of the table: the code points to a string literal, which lives as long as the program,
// so nothing is copied or freed.
struct WebKey {
    const char *code;
    // A constant of input/KeyCodes.h, returned to the caller unchanged.
    int index;
};

// The 102 keys of a PC keyboard. "Backslash" is also the key left of Enter on an ISO keyboard and
// "IntlBackslash" the one right of the left Shift there.
constexpr WebKey kWebKeys[] = {
    {"Escape", kKeyEscape}, {"Digit1", kKey1}, {"Digit2", kKey2}, {"Digit3", kKey3}, {"Digit4", kKey4},
    {"Digit5", kKey5}, {"Digit6", kKey6}, {"Digit7", kKey7}, {"Digit8", kKey8}, {"Digit9", kKey9},
    {"Digit0", kKey0}, {"Minus", kKeyMinus}, {"Equal", kKeyEquals}, {"Backspace", kKeyBackspace},
    {"Tab", kKeyTab}, {"KeyQ", kKeyQ}, {"KeyW", kKeyW}, {"KeyE", kKeyE}, {"KeyR", kKeyR}, {"KeyT", kKeyT},
    {"KeyY", kKeyY}, {"KeyU", kKeyU}, {"KeyI", kKeyI}, {"KeyO", kKeyO}, {"KeyP", kKeyP},
    {"BracketLeft", kKeyLeftBracket}, {"BracketRight", kKeyRightBracket}, {"Enter", kKeyEnter},
    {"ControlLeft", kKeyLeftControl}, {"KeyA", kKeyA}, {"KeyS", kKeyS}, {"KeyD", kKeyD}, {"KeyF", kKeyF},
    {"KeyG", kKeyG}, {"KeyH", kKeyH}, {"KeyJ", kKeyJ}, {"KeyK", kKeyK}, {"KeyL", kKeyL},
    {"Semicolon", kKeySemicolon}, {"Quote", kKeyApostrophe}, {"Backquote", kKeyGrave},
    {"ShiftLeft", kKeyLeftShift}, {"Backslash", kKeyBackslash}, {"KeyZ", kKeyZ}, {"KeyX", kKeyX},
    {"KeyC", kKeyC}, {"KeyV", kKeyV}, {"KeyB", kKeyB}, {"KeyN", kKeyN}, {"KeyM", kKeyM},
    {"Comma", kKeyComma}, {"Period", kKeyPeriod}, {"Slash", kKeySlash}, {"ShiftRight", kKeyRightShift},
    {"NumpadMultiply", kKeyKeypadMultiply}, {"AltLeft", kKeyLeftAlt}, {"Space", kKeySpace},
    {"CapsLock", kKeyCapsLock}, {"F1", kKeyF1}, {"F2", kKeyF2}, {"F3", kKeyF3}, {"F4", kKeyF4},
    {"F5", kKeyF5}, {"F6", kKeyF6}, {"F7", kKeyF7}, {"F8", kKeyF8}, {"F9", kKeyF9}, {"F10", kKeyF10},
    {"NumLock", kKeyNumLock}, {"ScrollLock", kKeyScrollLock}, {"Numpad7", kKeyKeypad7},
    {"Numpad8", kKeyKeypad8}, {"Numpad9", kKeyKeypad9}, {"NumpadSubtract", kKeyKeypadMinus},
    {"Numpad4", kKeyKeypad4}, {"Numpad5", kKeyKeypad5}, {"Numpad6", kKeyKeypad6},
    {"NumpadAdd", kKeyKeypadPlus}, {"Numpad1", kKeyKeypad1}, {"Numpad2", kKeyKeypad2},
    {"Numpad3", kKeyKeypad3}, {"Numpad0", kKeyKeypad0}, {"NumpadDecimal", kKeyKeypadPeriod},
    {"IntlBackslash", kKeyKey102}, {"F11", kKeyF11}, {"F12", kKeyF12}, {"NumpadEnter", kKeyKeypadEnter},
    {"ControlRight", kKeyRightControl}, {"NumpadDivide", kKeyKeypadDivide},
    {"PrintScreen", kKeyPrintScreen}, {"AltRight", kKeyRightAlt}, {"Home", kKeyHome}, {"ArrowUp", kKeyUp},
    {"PageUp", kKeyPageUp}, {"ArrowLeft", kKeyLeft}, {"ArrowRight", kKeyRight}, {"End", kKeyEnd},
    {"ArrowDown", kKeyDown}, {"PageDown", kKeyPageDown}, {"Insert", kKeyInsert}, {"Delete", kKeyDelete},
};

} // namespace

// The comparison is exact and minds upper and lower case: "Numpad8" gives kKeyKeypad8, while
// "numpad8" and "8" run through the whole table and give 0. A caller must therefore take 0 as no
// key, not as an index to use.
int KeyIndexOfWebCode(const char *strCode)
{
    // strcmp may not be given a null pointer, so null is answered here like an unknown code.
    if (!strCode)
        return 0;
    // Each code stands in the table once, so the order of the rows does not change the result; a
    // code added twice would give its first row.
    for (const WebKey &key : kWebKeys)
        if (std::strcmp(key.code, strCode) == 0)
            return key.index;
    return 0;
}

} // namespace plat
