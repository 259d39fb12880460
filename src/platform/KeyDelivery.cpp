/*
 * Turns key presses and releases into set-1 bytes for the installed handler, or into typed
 * characters in a first-in, first-out queue when there is none. DeliverKey records the held state
 * before it takes either way, so the modifiers stay known across a change of handler. Installing a
 * handler leaves characters already queued in place; ResetKeyDelivery drops them.
 */
#include "platform/KeyDelivery.h"

#include "input/KeyCodes.h"

#include <algorithm>
#include <deque>
#include <iterator>

namespace plat {

namespace {
KeyHandlerFn g_pKeyHandler = nullptr;
std::deque<int> g_fallbackKeys;
} // namespace

KeyHandlerFn GetKeyHandler() { return g_pKeyHandler; }
void SetKeyHandler(KeyHandlerFn fn) { g_pKeyHandler = fn; }

void DeliverKeyByte(unsigned char byte)
{
    if (g_pKeyHandler)
        g_pKeyHandler(byte);
}

void DeliverFallbackKey(int code)
{
    if (!g_pKeyHandler)
        g_fallbackKeys.push_back(code);
}

namespace {
// Typed characters of the keys 0x00-0x39 without and with Shift (US layout; 0: no character).
const char kPlainChars[] = "\0\x1b" "1234567890-=\b\t" "qwertyuiop[]\r\0" "asdfghjkl;'`\0\\"
                           "zxcvbnm,./\0*\0 ";
// Both tables are indexed by make code: 0x1E gives 'a' or 'A'. The split after \x1b keeps the
// plain table's hex escape from taking in the digits that follow.
const char kShiftChars[] = "\0\x1b" "!@#$%^&*()_+\b\t" "QWERTYUIOP{}\r\0" "ASDFGHJKL:\"~\0|"
                           "ZXCVBNM<>?\0*\0 ";
// 0x3A entries and the closing null; a dropped character would shift the keys after it.
static_assert(sizeof(kPlainChars) == 0x3A + 1 && sizeof(kShiftChars) == 0x3A + 1);

bool g_bKeyDown[256]; // the keys held, kept for the modifier state of typed fallback keys

// The typed key a press gives without the handler: ASCII, or 0 and then the scan code.
void TypeFallbackKey(int nIndex)
{
    const int code = nIndex & 0x7F;
    const bool extended = nIndex & 0x80;
    const bool shift = g_bKeyDown[kKeyLeftShift] || g_bKeyDown[kKeyRightShift];
    const bool control = g_bKeyDown[kKeyLeftControl] || g_bKeyDown[kKeyRightControl];
    const bool alt = g_bKeyDown[kKeyLeftAlt] || g_bKeyDown[kKeyRightAlt];
    switch (nIndex) {
    case kKeyLeftControl: case kKeyLeftShift: case kKeyRightShift: case kKeyLeftAlt: // modifiers, locks
    case kKeyCapsLock: case kKeyNumLock: case kKeyScrollLock: case kKeyRightControl: case kKeyRightAlt:
    case kKeyPrintScreen: case 0x80 | kKeyLeftShift: case 0x80 | kKeyRightShift:
        return;
    case kKeyKeypadEnter: DeliverFallbackKey(13); return;
    case kKeyKeypadDivide: DeliverFallbackKey('/'); return;
    case kKeyKeypadMinus: DeliverFallbackKey('-'); return;
    case kKeyKeypadPlus: DeliverFallbackKey('+'); return;
    case kKeyKey102: DeliverFallbackKey(shift ? '|' : '\\'); return;
    default: break;
    }
    int ascii = 0;
    if (!extended && code < 0x3A && !alt)
        ascii = static_cast<unsigned char>(shift ? kShiftChars[code] : kPlainChars[code]);
    // Control with a letter gives its control code, 'c' (0x63) becoming 3. Enter, Escape and
    // Backspace keep their codes; another character is sent as 0 and its scan code.
    if (ascii != 0 && control) {
        if ((ascii >= 'a' && ascii <= 'z') || (ascii >= 'A' && ascii <= 'Z'))
            ascii &= 0x1F;
        else if (ascii != 13 && ascii != 27 && ascii != 8)
            ascii = 0;
    }
    if (ascii != 0) {
        DeliverFallbackKey(ascii);
    } else {
        // These are two queue entries, so the reader has to take twice: Alt+X gives 0, then 0x2D.
        DeliverFallbackKey(0);
        DeliverFallbackKey(code);
    }
}

} // namespace

void DeliverKey(int nIndex, bool bDown)
{
    nIndex &= 0xFF;
    if (nIndex == 0 || nIndex == 0x80)
        return;
    g_bKeyDown[nIndex] = bDown;
    if (g_pKeyHandler) {
        if (nIndex & 0x80)
            g_pKeyHandler(0xE0);
        // Releasing index 0xC8 sends 0xE0, then 0x48 | 0x80 = 0xC8.
        g_pKeyHandler(static_cast<unsigned char>((nIndex & 0x7F) | (bDown ? 0 : 0x80)));
    } else if (bDown) {
        TypeFallbackKey(nIndex);
    }
}

void ResetKeyDelivery()
{
    std::fill(std::begin(g_bKeyDown), std::end(g_bKeyDown), false);
    g_fallbackKeys.clear();
}

void ReleaseHeldKeys()
{
    // DeliverKey clears each state as it goes; without a handler a release types nothing.
    for (int n = 1; n < 256; ++n)
        if (g_bKeyDown[n] && n != 0x80)
            DeliverKey(n, false);
}

bool TakeFallbackKey(int &code)
{
    if (g_fallbackKeys.empty())
        return false;
    code = g_fallbackKeys.front();
    g_fallbackKeys.pop_front();
    return true;
}

bool HasFallbackKey() { return !g_fallbackKeys.empty(); }

} // namespace plat
