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
#define VOLANTOR_KEYS(KEY)                                                                            \
    KEY(Escape, "ESC", 0x01) KEY(1, "DIGIT1", 0x02) KEY(2, "DIGIT2", 0x03) KEY(3, "DIGIT3", 0x04) KEY(4, "DIGIT4", 0x05)          \
    KEY(5, "DIGIT5", 0x06) KEY(6, "DIGIT6", 0x07) KEY(7, "DIGIT7", 0x08) KEY(8, "DIGIT8", 0x09) KEY(9, "DIGIT9", 0x0A)                 \
    KEY(0, "DIGIT0", 0x0B) KEY(Minus, "MINUS", 0x0C) KEY(Equals, "EQUALS", 0x0D)                               \
    KEY(Backspace, "BACKSPACE", 0x0E) KEY(Tab, "TAB", 0x0F) KEY(Q, "Q", 0x10) KEY(W, "W", 0x11)             \
    KEY(E, "E", 0x12) KEY(R, "R", 0x13) KEY(T, "T", 0x14) KEY(Y, "Y", 0x15) KEY(U, "U", 0x16)                 \
    KEY(I, "I", 0x17) KEY(O, "O", 0x18) KEY(P, "P", 0x19) KEY(LeftBracket, "LBRACKET", 0x1A)                \
    KEY(RightBracket, "RBRACKET", 0x1B) KEY(Enter, "ENTER", 0x1C) KEY(LeftControl, "LCTRL", 0x1D)         \
    KEY(A, "A", 0x1E) KEY(S, "S", 0x1F) KEY(D, "D", 0x20) KEY(F, "F", 0x21) KEY(G, "G", 0x22)                 \
    KEY(H, "H", 0x23) KEY(J, "J", 0x24) KEY(K, "K", 0x25) KEY(L, "L", 0x26)                                 \
    KEY(Semicolon, "SEMICOLON", 0x27) KEY(Apostrophe, "APOSTROPHE", 0x28) KEY(Grave, "GRAVE", 0x29)       \
    KEY(LeftShift, "LSHIFT", 0x2A) KEY(Backslash, "BACKSLASH", 0x2B) KEY(Z, "Z", 0x2C) KEY(X, "X", 0x2D)    \
    KEY(C, "C", 0x2E) KEY(V, "V", 0x2F) KEY(B, "B", 0x30) KEY(N, "N", 0x31) KEY(M, "M", 0x32)                 \
    KEY(Comma, "COMMA", 0x33) KEY(Period, "PERIOD", 0x34) KEY(Slash, "SLASH", 0x35)                       \
    KEY(RightShift, "RSHIFT", 0x36) KEY(KeypadMultiply, "KPMULTIPLY", 0x37) KEY(LeftAlt, "LALT", 0x38)    \
    KEY(Space, "SPACE", 0x39) KEY(CapsLock, "CAPSLOCK", 0x3A) KEY(F1, "F1", 0x3B) KEY(F2, "F2", 0x3C)       \
    KEY(F3, "F3", 0x3D) KEY(F4, "F4", 0x3E) KEY(F5, "F5", 0x3F) KEY(F6, "F6", 0x40) KEY(F7, "F7", 0x41)       \
    KEY(F8, "F8", 0x42) KEY(F9, "F9", 0x43) KEY(F10, "F10", 0x44) KEY(NumLock, "NUMLOCK", 0x45)             \
    KEY(ScrollLock, "SCROLLLOCK", 0x46) KEY(Keypad7, "KP7", 0x47) KEY(Keypad8, "KP8", 0x48)               \
    KEY(Keypad9, "KP9", 0x49) KEY(KeypadMinus, "KPMINUS", 0x4A) KEY(Keypad4, "KP4", 0x4B)                 \
    KEY(Keypad5, "KP5", 0x4C) KEY(Keypad6, "KP6", 0x4D) KEY(KeypadPlus, "KPPLUS", 0x4E)                   \
    KEY(Keypad1, "KP1", 0x4F) KEY(Keypad2, "KP2", 0x50) KEY(Keypad3, "KP3", 0x51) KEY(Keypad0, "KP0", 0x52) \
    KEY(KeypadPeriod, "KPPERIOD", 0x53) KEY(SysRq, "SYSRQ", 0x54) KEY(Key102, "KEY102", 0x56)             \
    KEY(F11, "F11", 0x57) KEY(F12, "F12", 0x58) KEY(KeypadEnter, "KPENTER", 0x9C)                         \
    KEY(RightControl, "RCTRL", 0x9D) KEY(KeypadDivide, "KPDIVIDE", 0xB5)                                \
    KEY(PrintScreen, "PRINTSCREEN", 0xB7) KEY(RightAlt, "RALT", 0xB8) KEY(Home, "HOME", 0xC7)             \
    KEY(Up, "UP", 0xC8) KEY(PageUp, "PAGEUP", 0xC9) KEY(Left, "LEFT", 0xCB) KEY(Right, "RIGHT", 0xCD)       \
    KEY(End, "END", 0xCF) KEY(Down, "DOWN", 0xD0) KEY(PageDown, "PAGEDOWN", 0xD1)                         \
    KEY(Insert, "INSERT", 0xD2) KEY(Delete, "DELETE", 0xD3)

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
