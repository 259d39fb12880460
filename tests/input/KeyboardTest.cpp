#include "input/Keyboard.h"
#include "platform/Backend.h"
#include "platform/Console.h"
#include "platform/KeyDelivery.h"
#include "platform/Options.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A keyboard with its handler installed and a fresh key-state table; the platform feeds it as the
// backends do.
class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(KeyboardBase::ms_cKeyBuffer, 0, sizeof KeyboardBase::ms_cKeyBuffer);
        plat::SetKeyHandler(nullptr);
        while (plat::ConsoleKbhit())
            plat::ConsoleGetch(); // fallback keys left by another test
        ASSERT_EQ(keyboard.Init(), 1);
    }
    void TearDown() override
    {
        if (keyboard.m_bKeybInitialised)
            keyboard.Close();
        plat::SetKeyHandler(nullptr);
        plat::Install(nullptr);
    }
    static void Bytes(std::initializer_list<int> bytes)
    {
        for (int b : bytes)
            plat::DeliverKeyByte(static_cast<unsigned char>(b));
    }
    static void Tap(int index)
    {
        plat::DeliverKey(index, true);
        plat::DeliverKey(index, false);
    }
    std::vector<int> Typed()
    {
        std::vector<int> codes;
        while (keyboard.Kbhit())
            codes.push_back(keyboard.Getch());
        return codes;
    }
    Keyboard keyboard;
};

TEST_F(KeyboardTest, ExtendedKeysUseTheirOwnEntries)
{
    // Cursor up (0xE0 0x48) against keypad 8 (0x48).
    plat::DeliverKey(0xC8, true);
    EXPECT_EQ(keyboard.IsKeyDown(0xC8), 1);
    EXPECT_EQ(keyboard.IsKeyDown(0x48), 0);
    EXPECT_EQ(keyboard.IsKeyUp(0x48), 1);
    plat::DeliverKey(0xC8, false);
    EXPECT_EQ(keyboard.IsKeyDown(0xC8), 0);
    plat::DeliverKey(0x48, true);
    EXPECT_EQ(keyboard.IsKeyDown(0x48), 1);
    EXPECT_EQ(keyboard.IsKeyDown(0xC8), 0);
    plat::DeliverKey(0x48, false);
    EXPECT_EQ(Typed(), (std::vector<int>{0x4800, 0x0108}));
}

TEST_F(KeyboardTest, ByteSequences)
{
    struct Case {
        const char *what;
        std::vector<int> bytes;
        std::vector<int> held;   // entries set afterwards
        std::vector<int> queued; // key codes Getch returns
    } cases[] = {
        {"ordinary make", {0x10}, {0x10}, {0x0051}},
        {"ordinary make and break", {0x10, 0x90}, {}, {0x0051}},
        {"extended make", {0xE0, 0x48}, {0xC8}, {0x4800}},
        {"extended make and break", {0xE0, 0x48, 0xE0, 0xC8}, {}, {0x4800}},
        {"right Control", {0xE0, 0x1D}, {0x9D}, {0x0112}},
        {"keypad Enter", {0xE0, 0x1C}, {0x9C}, {0x010D}},
        {"Print Screen", {0xE0, 0x37}, {0xB7}, {0x0119}},
        {"shift codes around extended keys", {0xE0, 0x2A, 0xE0, 0xAA, 0xE0, 0x36, 0xE0, 0xB6}, {}, {}},
        {"fake shift then cursor left", {0xE0, 0x2A, 0xE0, 0x4B}, {0xCB}, {0x4B00}},
        {"0xE1 takes one byte as extended, then ordinary", {0xE1, 0x1D, 0x45}, {0x45, 0x9D}, {0x0112, 0x010A}},
        {"auto-repeat queues each make", {0x1E, 0x1E, 0x1E}, {0x1E}, {0x41, 0x41, 0x41}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(KeyboardBase::ms_cKeyBuffer, 0, sizeof KeyboardBase::ms_cKeyBuffer);
        keyboard.EmptyBuffer();
        for (int b : c.bytes)
            plat::DeliverKeyByte(static_cast<unsigned char>(b));
        std::vector<int> held;
        for (int i = 0; i < 256; ++i)
            if (KeyboardBase::ms_cKeyBuffer[i])
                held.push_back(i);
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(Typed(), c.queued);
    }
}

TEST_F(KeyboardTest, ShiftDoesNotChangeTheKeyCode)
{
    Tap(0x10);
    plat::DeliverKey(0x2A, true);
    Tap(0x10);
    plat::DeliverKey(0x2A, false);
    EXPECT_EQ(Typed(), (std::vector<int>{0x0051, 0x0113, 0x0051}));
}

TEST_F(KeyboardTest, AFullQueueDropsTheSixteenthPress)
{
    const int keys[16] = {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09,
                          0x0A, 0x0B, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15};
    for (int k : keys)
        Tap(k);
    plat::DeliverKey(0x16, true); // not queued, but its entry is kept
    EXPECT_EQ(keyboard.IsKeyDown(0x16), 1);
    // Reading one press makes room for one more.
    EXPECT_EQ(keyboard.Getch(), '1');
    Tap(0x1E);
    std::vector<int> expected = {'2', '3', '4', '5', '6', '7', '8', '9', '0', 'Q', 'W', 'E', 'R', 'T', 'A'};
    EXPECT_EQ(Typed(), expected);
}

TEST_F(KeyboardTest, EmptyBufferDiscardsQueuedPresses)
{
    Tap(0x1C);
    Tap(0x01);
    EXPECT_EQ(keyboard.Kbhit(), 1);
    keyboard.EmptyBuffer();
    EXPECT_EQ(keyboard.Kbhit(), 0);
    Tap(0x39);
    EXPECT_EQ(Typed(), std::vector<int>{0x20});
}

TEST_F(KeyboardTest, KeyAsciiCodes)
{
    // Every entry, built row by row from the key table: codes without a meaning give themselves.
    int expected[256];
    for (int c = 0; c < 256; ++c)
        expected[c] = c;
    auto chars = [&](int first, const char *text) {
        for (int i = 0; text[i]; ++i)
            expected[first + i] = static_cast<unsigned char>(text[i]);
    };
    auto run = [&](int first, int last, int code) {
        for (int c = first; c <= last; ++c)
            expected[c] = code++;
    };
    expected[0x00] = 0xFFB1;
    expected[0x01] = 0x001B;
    chars(0x02, "1234567890");
    expected[0x0C] = 0x0027;
    expected[0x0D] = 0xFFAD;
    expected[0x0E] = 0x0008;
    expected[0x0F] = 0x0009;
    chars(0x10, "QWERTYUIOP[]");
    expected[0x1C] = 0x000D;
    expected[0x1D] = 0x0111;
    chars(0x1E, "ASDFGHJKL");
    expected[0x27] = 0xFFA5;
    chars(0x28, "{\\");
    expected[0x2A] = 0x0113;
    chars(0x2B, "}ZXCVBNM,.-");
    expected[0x36] = 0x0114;
    expected[0x37] = 0x010C;
    expected[0x38] = 0x0115;
    expected[0x39] = 0x0020;
    expected[0x3A] = 0x0117;
    for (int c = 0x3B; c <= 0x44; ++c)
        expected[c] = c * 256; // F1-F10
    expected[0x45] = 0x010A;
    expected[0x46] = 0x011A;
    run(0x47, 0x49, 0x0107);
    expected[0x4A] = 0x010E;
    run(0x4B, 0x4D, 0x0104);
    expected[0x4E] = 0x010F;
    run(0x4F, 0x51, 0x0101);
    expected[0x52] = 0x0100;
    expected[0x53] = 0x0110;
    expected[0x54] = 0x0118;
    expected[0x55] = 0xFFB1;
    expected[0x56] = 0x003C;
    expected[0x57] = 0x8500;
    expected[0x58] = 0x8600;
    expected[0x9C] = 0x010D;
    expected[0x9D] = 0x0112;
    expected[0xB5] = 0x010B;
    expected[0xB7] = 0x0119;
    expected[0xB8] = 0x0116;
    for (int c : {0xC7, 0xC8, 0xC9, 0xCB, 0xCD, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3})
        expected[c] = (c - 0x80) * 256; // the cursor block: the BIOS extended codes
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(key_ascii[c], expected[c]) << "queued code " << std::hex << c;
}

TEST_F(KeyboardTest, CloseRestoresThePreviousHandler)
{
    keyboard.Close();
    static int seen = 0;
    plat::KeyHandlerFn other = [](unsigned char) { ++seen; };
    plat::SetKeyHandler(other);
    Keyboard second;
    second.Init();
    EXPECT_EQ(plat::GetKeyHandler(), &KeyHandler);
    plat::DeliverKeyByte(0x10);
    EXPECT_EQ(seen, 0);
    second.Close();
    EXPECT_EQ(plat::GetKeyHandler(), other);
    EXPECT_EQ(second.m_bKeybInitialised, 0);
}

TEST_F(KeyboardTest, EmergencyReleaseGivesTheKeyboardBack)
{
    for (int k : {0x25, 0x12, 0x15, 0x30})
        plat::DeliverKey(k, true);
    EXPECT_EQ(keyboard.Getch(), 'K'); // the first queued press, read as the release happens
    EXPECT_EQ(keyboard.m_bKeybInitialised, 0);
    EXPECT_EQ(plat::GetKeyHandler(), nullptr);
    // No release reaches the table any more, so it was cleared: every key reads up, and a wait on
    // one of the four (B toggles instruments in flight) returns at once instead of for ever.
    for (int k : {0x25, 0x12, 0x15, 0x30})
        ASSERT_EQ(keyboard.IsKeyDown(k), 0) << k; // else the wait below would never end
    for (int k : {0x25, 0x12, 0x15, 0x30})
        plat::DeliverKey(k, false);
    EXPECT_EQ(keyboard.Kbhit(), 0);
    // A B press and release now go to the console's functions; the table stays up.
    Tap(0x30);
    EXPECT_EQ(keyboard.IsKeyDownWait(0x30), 0);
    ASSERT_EQ(keyboard.Kbhit(), 1);
    EXPECT_EQ(keyboard.Getch(), 'b');
    // Typed keys come through the console's functions.
    Tap(0x1C);
    ASSERT_EQ(keyboard.Kbhit(), 1);
    EXPECT_EQ(keyboard.Getch(), 13);
    // The program's own Close afterwards changes nothing and does not stop it.
    keyboard.Close();
    EXPECT_EQ(plat::GetKeyHandler(), nullptr);
    EXPECT_EQ(keyboard.m_bKeybInitialised, 0);
}

TEST_F(KeyboardTest, FallbackKeysWithoutAHandler)
{
    keyboard.Close();
    struct Case {
        const char *what;
        std::vector<int> presses; // key-state indices pressed in order (modifiers stay held)
        std::vector<int> typed;
    } cases[] = {
        {"letter", {0x10}, {'q'}},
        {"shifted letter", {0x2A, 0x10}, {'Q'}},
        {"shifted digit", {0x36, 0x02}, {'!'}},
        {"Return and Escape", {0x1C, 0x01}, {13, 27}},
        {"function key", {0x3B}, {0, 0x3B}},
        {"cursor up", {0xC8}, {0, 0x48}},
        {"control letter", {0x1D, 0x2E}, {3}},
        {"keypad Enter", {0x9C}, {13}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (int k : c.presses)
            plat::DeliverKey(k, true);
        for (int k : c.presses)
            plat::DeliverKey(k, false);
        std::vector<int> typed;
        while (keyboard.Kbhit())
            typed.push_back(keyboard.Getch());
        EXPECT_EQ(typed, c.typed);
    }
}

TEST_F(KeyboardTest, WaitsPumpUntilTheKeyArrives)
{
    // Headless: the script releases F9 and types Return later; the waits pump the clock there.
    std::vector<plat::ScriptEvent> events;
    std::string why;
    ASSERT_TRUE(plat::Script::ParseLine("0.5 key up 0x43", events, why));
    ASSERT_TRUE(plat::Script::ParseLine("0.8 key tap 28", events, why));
    plat::Options options;
    plat::HeadlessBackend backend(options, events);
    plat::Install(&backend);
    EXPECT_EQ(keyboard.IsKeyDownWait(0x43), 0); // not held: at once
    EXPECT_EQ(backend.MonotonicMicros(), 0u);
    plat::DeliverKey(0x43, true);
    keyboard.EmptyBuffer();
    EXPECT_EQ(keyboard.IsKeyDownWait(0x43), 1);
    EXPECT_EQ(backend.MonotonicMicros(), 500000u);
    EXPECT_EQ(keyboard.Getch(), 13);
    EXPECT_EQ(backend.MonotonicMicros(), 800000u);
}

TEST(KeyboardDeathTest, InitTwiceIsAnAssertionFailure)
{
    EXPECT_DEATH(
        {
            Keyboard keyboard;
            keyboard.Init();
            keyboard.Init();
        },
        "Assertion failure in File <.*Keyboard.cpp>");
}

} // namespace
