#include "input/Keyboard.h"

#include "core/Assert.h"
#include "input/KeyCodes.h"
#include "platform/Console.h"
#include "record/EventLog.h"
#include "platform/KeyDelivery.h"
#include "platform/Pump.h"

#include <cstring>

unsigned char m_cKey_buffer[16];
int g_nIndex_read_kbuf = 0;
int g_nIndex_write_kbuf = 0;

// Printable keys give their upper-case character, keys with a BIOS extended code that code times
// 256, modifier and keypad keys 0x0100-0x011A, keys without a meaning the code itself (0xFFB1 for
// the codes 0x00 and 0x55). The three values 0xFFxx are the bytes 0xB1, 0xAD and 0xA5 sign-extended
// to 16 bits.
const int key_ascii[256] = {
    // 0x00
    0xFFB1, 0x001B, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036,
    0x0037, 0x0038, 0x0039, 0x0030, 0x0027, 0xFFAD, 0x0008, 0x0009,
    // 0x10
    0x0051, 0x0057, 0x0045, 0x0052, 0x0054, 0x0059, 0x0055, 0x0049,
    0x004F, 0x0050, 0x005B, 0x005D, 0x000D, 0x0111, 0x0041, 0x0053,
    // 0x20
    0x0044, 0x0046, 0x0047, 0x0048, 0x004A, 0x004B, 0x004C, 0xFFA5,
    0x007B, 0x005C, 0x0113, 0x007D, 0x005A, 0x0058, 0x0043, 0x0056,
    // 0x30
    0x0042, 0x004E, 0x004D, 0x002C, 0x002E, 0x002D, 0x0114, 0x010C,
    0x0115, 0x0020, 0x0117, 0x3B00, 0x3C00, 0x3D00, 0x3E00, 0x3F00,
    // 0x40
    0x4000, 0x4100, 0x4200, 0x4300, 0x4400, 0x010A, 0x011A, 0x0107,
    0x0108, 0x0109, 0x010E, 0x0104, 0x0105, 0x0106, 0x010F, 0x0101,
    // 0x50
    0x0102, 0x0103, 0x0100, 0x0110, 0x0118, 0xFFB1, 0x003C, 0x8500,
    0x8600, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    // 0x60
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    // 0x70
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F,
    // 0x80
    0x0080, 0x0081, 0x0082, 0x0083, 0x0084, 0x0085, 0x0086, 0x0087,
    0x0088, 0x0089, 0x008A, 0x008B, 0x008C, 0x008D, 0x008E, 0x008F,
    // 0x90
    0x0090, 0x0091, 0x0092, 0x0093, 0x0094, 0x0095, 0x0096, 0x0097,
    0x0098, 0x0099, 0x009A, 0x009B, 0x010D, 0x0112, 0x009E, 0x009F,
    // 0xA0
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    // 0xB0
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x010B, 0x00B6, 0x0119,
    0x0116, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    // 0xC0
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x4700,
    0x4800, 0x4900, 0x00CA, 0x4B00, 0x00CC, 0x4D00, 0x00CE, 0x4F00,
    // 0xD0
    0x5000, 0x5100, 0x5200, 0x5300, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    // 0xE0
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    // 0xF0
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

namespace {
// The handler's state between two bytes: the byte read, 1 after an 0xE0 byte and 2 after an 0xE1
// byte, and the make code of an extended key (here rather than in KeyHandler so that
// ResetRunState reaches them).
unsigned char data;
int extended = 0;
unsigned char aux;

// Queues a press when there is room: at most 15 codes wait.
void QueueCode(unsigned char code)
{
    if ((g_nIndex_read_kbuf + 15) % 16 != g_nIndex_write_kbuf) {
        g_nIndex_write_kbuf = (g_nIndex_write_kbuf + 1) % 16;
        m_cKey_buffer[g_nIndex_write_kbuf] = code;
    }
}
} // namespace

void KeyHandler(unsigned char byte)
{
    data = byte;
    if (data == 0xE0) {
        extended = 1;
        return;
    }
    if (data == 0xE1) {
        extended = 2;
        return;
    }
    const bool make = (data & 0x80) == 0;
    if (extended == 0) {
        KeyboardBase::ms_cKeyBuffer[data & 0x7F] = make ? 1 : 0;
        if (plat::EventLogging())
            plat::LogEvent("key %02X %s", data & 0x7F, make ? "down" : "up");
        if (make)
            QueueCode(data & 0x7F);
        return;
    }
    // The byte after a prefix: an extended key, unless it is one of the shift codes that
    // keyboards send around extended keys.
    extended = 0;
    aux = data & 0x7F;
    if (aux == kKeyLeftShift || aux == kKeyRightShift)
        return;
    KeyboardBase::ms_cKeyBuffer[aux + 0x80] = make ? 1 : 0;
    if (plat::EventLogging())
        plat::LogEvent("key %02X %s", aux + 0x80, make ? "down" : "up");
    if (make)
        QueueCode(static_cast<unsigned char>(aux + 0x80));
}

Keyboard::Keyboard() : m_bKeybInitialised(0), m_keyb_oldhandler(nullptr)
{
    g_nIndex_read_kbuf = 0;
    g_nIndex_write_kbuf = 0;
}

unsigned char Keyboard::Init()
{
    AssertFile(m_bKeybInitialised == 0, __FILE__, __LINE__);
    m_bKeybInitialised = 1;
    m_bReleased = false;
    m_keyb_oldhandler = plat::GetKeyHandler();
    plat::SetKeyHandler(KeyHandler);
    return 1;
}

void Keyboard::Update() {}

void Keyboard::Close()
{
    // After the emergency release the handler is already gone: a second Close changes nothing.
    if (m_bReleased && m_bKeybInitialised == 0)
        return;
    plat::SetKeyHandler(m_keyb_oldhandler);
    AssertFile(m_bKeybInitialised == 1, __FILE__, __LINE__);
    m_bKeybInitialised = 0;
}

int Keyboard::Kbhit()
{
    if (!m_bKeybInitialised)
        return plat::ConsoleKbhit();
    return g_nIndex_write_kbuf != g_nIndex_read_kbuf ? 1 : 0;
}

int Keyboard::Getch()
{
    if (!m_bKeybInitialised) {
        int code = plat::ConsoleGetch();
        if (plat::EventLogging())
            plat::LogEvent("getch %04X", static_cast<unsigned>(code));
        return code;
    }
    while (g_nIndex_write_kbuf == g_nIndex_read_kbuf)
        plat::PumpIdle();
    g_nIndex_read_kbuf = (g_nIndex_read_kbuf + 1) % 16;
    // Emergency release: K, E, Y and B held together give the keyboard back. No release reaches
    // the table afterwards, so every key then reads up: a wait on a held key cannot last for good.
    if (ms_cKeyBuffer[kKeyK] && ms_cKeyBuffer[kKeyE] && ms_cKeyBuffer[kKeyY] && ms_cKeyBuffer[kKeyB]) {
        Close();
        m_bReleased = true;
        std::memset(ms_cKeyBuffer, 0, sizeof ms_cKeyBuffer);
    }
    const int code = key_ascii[m_cKey_buffer[g_nIndex_read_kbuf]];
    if (plat::EventLogging())
        plat::LogEvent("getch %04X", static_cast<unsigned>(code));
    return code;
}

void Keyboard::EmptyBuffer() { g_nIndex_write_kbuf = g_nIndex_read_kbuf; }

void Keyboard::ResetRunState()
{
    std::memset(m_cKey_buffer, 0, sizeof m_cKey_buffer);
    g_nIndex_read_kbuf = g_nIndex_write_kbuf = 0;
    data = 0;
    extended = 0;
    aux = 0;
}
