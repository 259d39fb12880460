#pragma once
// The PC keyboard: the handler routine that the platform feeds with the keyboard's set-1 bytes
// (the only writer of the key-state table and of the press queue while it is installed), the
// 16-slot queue of presses that menus and prompts read, and the translation of queued codes into
// key codes.

#include "input/KeyboardBase.h"
#include "platform/KeyDelivery.h"

class Keyboard : public KeyboardBase {
public:
    Keyboard();

    // Installs KeyHandler, keeping the handler that was there before.
    unsigned char Init() override;
    void Update() override;
    // Puts the previous handler back.
    void Close() override;

    // With the handler installed: 1 when a press is queued. Without it: the console's kbhit.
    int Kbhit();
    // With the handler installed: waits (pumping) for a press and returns its key code from
    // key_ascii; holding K, E, Y and B meanwhile gives the keyboard back (the emergency release).
    // Without it: the console's getch.
    int Getch();
    // Discards every queued press.
    void EmptyBuffer();
    // The press queue empty and the handler between two keys, as at program start.
    static void ResetRunState();

    unsigned char m_bKeybInitialised;
    plat::KeyHandlerFn m_keyb_oldhandler;

private:
    // Set by the emergency release, so that the program's own Close afterwards changes nothing.
    bool m_bReleased = false;
};

// The handler routine: one byte from the keyboard at a time.
void KeyHandler(unsigned char byte);

// The press queue: the make code of an ordinary key, 0x80 + make code of an 0xE0 key.
extern unsigned char m_cKey_buffer[16];
extern int g_nIndex_read_kbuf;  // the slot read last
extern int g_nIndex_write_kbuf; // the slot written last

// Key codes by queued code.
extern const int key_ascii[256];
