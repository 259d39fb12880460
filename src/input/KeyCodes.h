#pragma once
// The program's one table of keys. A key's key-state index is its set-1 make code, 0x80 + make
// code for a key the keyboard sends with the 0xE0 prefix; every part of the program names keys by
// the constants below, and scripts and journals name them by the names of the table (`key tap F8`,
// `key down KP8`; the digit keys are DIGIT0-DIGIT9, since a bare number is a key-state index). Getch's key codes for the keys the menus and notices act on follow.

// True when two names are equal without regard to case (ASCII).
inline bool KeyNameEquals(const char *a, const char *b)
{
    for (; *a && *b; ++a, ++b) {
        char ca = *a >= 'a' && *a <= 'z' ? static_cast<char>(*a - 32) : *a;
        char cb = *b >= 'a' && *b <= 'z' ? static_cast<char>(*b - 32) : *b;
        if (ca != cb)
            return false;
    }
    return *a == *b;
}

// One entry a key: its constant's suffix, its name in scripts and journals, its key-state index.
#define VOLANTOR_KEYS(X)                                                                            \
    X(Escape, "ESC", 0x01) X(1, "DIGIT1", 0x02) X(2, "DIGIT2", 0x03) X(3, "DIGIT3", 0x04) X(4, "DIGIT4", 0x05)          \
    X(5, "DIGIT5", 0x06) X(6, "DIGIT6", 0x07) X(7, "DIGIT7", 0x08) X(8, "DIGIT8", 0x09) X(9, "DIGIT9", 0x0A)                 \
    X(0, "DIGIT0", 0x0B) X(Minus, "MINUS", 0x0C) X(Equals, "EQUALS", 0x0D)                               \
    X(Backspace, "BACKSPACE", 0x0E) X(Tab, "TAB", 0x0F) X(Q, "Q", 0x10) X(W, "W", 0x11)             \
    X(E, "E", 0x12) X(R, "R", 0x13) X(T, "T", 0x14) X(Y, "Y", 0x15) X(U, "U", 0x16)                 \
    X(I, "I", 0x17) X(O, "O", 0x18) X(P, "P", 0x19) X(LeftBracket, "LBRACKET", 0x1A)                \
    X(RightBracket, "RBRACKET", 0x1B) X(Enter, "ENTER", 0x1C) X(LeftControl, "LCTRL", 0x1D)         \
    X(A, "A", 0x1E) X(S, "S", 0x1F) X(D, "D", 0x20) X(F, "F", 0x21) X(G, "G", 0x22)                 \
    X(H, "H", 0x23) X(J, "J", 0x24) X(K, "K", 0x25) X(L, "L", 0x26)                                 \
    X(Semicolon, "SEMICOLON", 0x27) X(Apostrophe, "APOSTROPHE", 0x28) X(Grave, "GRAVE", 0x29)       \
    X(LeftShift, "LSHIFT", 0x2A) X(Backslash, "BACKSLASH", 0x2B) X(Z, "Z", 0x2C) X(X, "X", 0x2D)    \
    X(C, "C", 0x2E) X(V, "V", 0x2F) X(B, "B", 0x30) X(N, "N", 0x31) X(M, "M", 0x32)                 \
    X(Comma, "COMMA", 0x33) X(Period, "PERIOD", 0x34) X(Slash, "SLASH", 0x35)                       \
    X(RightShift, "RSHIFT", 0x36) X(KeypadMultiply, "KPMULTIPLY", 0x37) X(LeftAlt, "LALT", 0x38)    \
    X(Space, "SPACE", 0x39) X(CapsLock, "CAPSLOCK", 0x3A) X(F1, "F1", 0x3B) X(F2, "F2", 0x3C)       \
    X(F3, "F3", 0x3D) X(F4, "F4", 0x3E) X(F5, "F5", 0x3F) X(F6, "F6", 0x40) X(F7, "F7", 0x41)       \
    X(F8, "F8", 0x42) X(F9, "F9", 0x43) X(F10, "F10", 0x44) X(NumLock, "NUMLOCK", 0x45)             \
    X(ScrollLock, "SCROLLLOCK", 0x46) X(Keypad7, "KP7", 0x47) X(Keypad8, "KP8", 0x48)               \
    X(Keypad9, "KP9", 0x49) X(KeypadMinus, "KPMINUS", 0x4A) X(Keypad4, "KP4", 0x4B)                 \
    X(Keypad5, "KP5", 0x4C) X(Keypad6, "KP6", 0x4D) X(KeypadPlus, "KPPLUS", 0x4E)                   \
    X(Keypad1, "KP1", 0x4F) X(Keypad2, "KP2", 0x50) X(Keypad3, "KP3", 0x51) X(Keypad0, "KP0", 0x52) \
    X(KeypadPeriod, "KPPERIOD", 0x53) X(SysRq, "SYSRQ", 0x54) X(Key102, "KEY102", 0x56)             \
    X(F11, "F11", 0x57) X(F12, "F12", 0x58) X(KeypadEnter, "KPENTER", 0x9C)                         \
    X(RightControl, "RCTRL", 0x9D) X(KeypadDivide, "KPDIVIDE", 0xB5)                                \
    X(PrintScreen, "PRINTSCREEN", 0xB7) X(RightAlt, "RALT", 0xB8) X(Home, "HOME", 0xC7)             \
    X(Up, "UP", 0xC8) X(PageUp, "PAGEUP", 0xC9) X(Left, "LEFT", 0xCB) X(Right, "RIGHT", 0xCD)       \
    X(End, "END", 0xCF) X(Down, "DOWN", 0xD0) X(PageDown, "PAGEDOWN", 0xD1)                         \
    X(Insert, "INSERT", 0xD2) X(Delete, "DELETE", 0xD3)

#define VOLANTOR_KEY_CONSTANT(suffix, name, index) constexpr int kKey##suffix = index;
VOLANTOR_KEYS(VOLANTOR_KEY_CONSTANT)
#undef VOLANTOR_KEY_CONSTANT

// The key-state index of a key's name (without regard to case), 0 for a name not in the table.
inline int KeyIndexOfName(const char *strName)
{
#define VOLANTOR_KEY_NAME(suffix, name, index)                                                      \
    if (KeyNameEquals(strName, name))                                                           \
        return index;
    VOLANTOR_KEYS(VOLANTOR_KEY_NAME)
#undef VOLANTOR_KEY_NAME
    return 0;
}

// The name of a key-state index, nullptr for an index that no key of the table has.
inline const char *KeyNameOfIndex(int nIndex)
{
    switch (nIndex) {
#define VOLANTOR_KEY_CASE(suffix, name, index)                                                      \
    case index:                                                                                     \
        return name;
        VOLANTOR_KEYS(VOLANTOR_KEY_CASE)
#undef VOLANTOR_KEY_CASE
    default:
        return nullptr;
    }
}

// Key codes that Keyboard::Getch returns for the keys the menus and notices act on.
constexpr int kKeyCodeReturn = 0x000D;
constexpr int kKeyCodeEscape = 0x001B;
constexpr int kKeyCodeUp = 0x4800;
constexpr int kKeyCodeLeft = 0x4B00;
constexpr int kKeyCodeRight = 0x4D00;
constexpr int kKeyCodeDown = 0x5000;
