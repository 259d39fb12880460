#pragma once
// Keys from the backends to the keyboard handler routine. The routine receives the set-1 bytes one
// at a time (make code, break = make | 0x80, 0xE0 before extended keys). With no handler installed
// the typed keys go to the fallback queue that ConsoleKbhit/ConsoleGetch read, as the BIOS buffer
// did, read with a US key layout.

namespace plat {

using KeyHandlerFn = void (*)(unsigned char);
KeyHandlerFn GetKeyHandler();
void SetKeyHandler(KeyHandlerFn fn);
// Backends call this for every byte a key press or release produces.
void DeliverKeyByte(unsigned char byte);
// Backends call this for a typed key while no handler is installed (ASCII code, or 0 followed by
// the scan code for a key without one, as the console library's getch gives them).
void DeliverFallbackKey(int code);
// The one conversion both backends use: a key press (auto-repeat included) or release, given by
// its key-state index (set-1 make code; 0x80 + make code for a key sent with the 0xE0 prefix).
// With a handler installed it receives the set-1 bytes (0xE0 first for an extended key, then the
// make code, or make | 0x80 on release); without one a press becomes a typed key of the fallback
// queue, read with a US layout and the Shift, Control and Alt keys as the BIOS did.
void DeliverKey(int nIndex, bool bDown);
// Every key up and no typed key waiting, as at the start of a run (one played again).
void ResetKeyDelivery();
// A release for every key held (the run went back to a moment when other keys were held).
void ReleaseHeldKeys();
// The console's reading of the fallback queue: whether a typed key waits, and the oldest one.
bool HasFallbackKey();
bool TakeFallbackKey(int &code);

} // namespace plat
