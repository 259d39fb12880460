#pragma once
// The device-independent part of the keyboard: the table of the keys held right now and the
// queries on it. The table is indexed by the key's set-1 make code, 0x80 + make code for keys
// sent with the 0xE0 prefix; an entry is 1 while its key is held.

class KeyboardBase {
public:
    virtual unsigned char Init() = 0;
    virtual void Update() = 0;
    virtual void Close() = 0;
    // A simulated press or release.
    virtual void SetKeyDown(int nkey);
    virtual void SetKeyUp(int nkey);
    virtual ~KeyboardBase() = default;

    // Non-zero while the key is held.
    unsigned char IsKeyDown(int nkey);
    // 1 while the key is not held.
    unsigned char IsKeyUp(int nkey);
    // For keys that toggle something: when the key is held, waits (pumping the platform's events)
    // until it is released and returns 1; otherwise returns 0 at once.
    unsigned char IsKeyDownWait(int nkey);

    // Every key up, as at program start.
    static void ResetRunState();

    static unsigned char ms_cKeyBuffer[256];
};
