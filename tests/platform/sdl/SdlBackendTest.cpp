#include "platform/sdl/SdlBackend.h"

#include "platform/Backend.h"
#include "platform/DeviceReadings.h"
#include "record/EventQueue.h"
#include "record/Journal.h"
#include "platform/Options.h"
#include "devices/SimulatedJoystick.h"
#include "platform/sdl/SdlJoysticks.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>

namespace {

// SDL scancodes are the USB keyboard usage numbers; the cases name them by those numbers.
TEST(SdlBackendTest, KeyTable)
{
    // Scancodes outside the table, such as -1 and 300, must give 0 like a key without an index,
    // and must not read past the table.
    struct Case {
        int usage;
        int index;
        const char *key;
    } cases[] = {
        {4, 0x1E, "A"},          {20, 0x10, "Q"},           {29, 0x2C, "Z"},
        {30, 0x02, "1"},         {39, 0x0B, "0"},           {40, 0x1C, "Return"},
        {41, 0x01, "Escape"},    {44, 0x39, "Space"},       {49, 0x2B, "backslash"},
        {50, 0x2B, "non-US #"},  {53, 0x29, "grave"},       {57, 0x3A, "Caps Lock"},
        {58, 0x3B, "F1"},        {67, 0x44, "F10"},         {68, 0x57, "F11"},
        {69, 0x58, "F12"},       {70, 0xB7, "Print Screen"}, {71, 0x46, "Scroll Lock"},
        {72, 0, "Pause"},        {73, 0xD2, "Insert"},      {74, 0xC7, "Home"},
        {78, 0xD1, "Page Down"}, {79, 0xCD, "right"},       {80, 0xCB, "left"},
        {81, 0xD0, "down"},      {82, 0xC8, "up"},          {83, 0x45, "Num Lock"},
        {84, 0xB5, "keypad /"},  {85, 0x37, "keypad *"},    {88, 0x9C, "keypad Enter"},
        {92, 0x4B, "keypad 4"},  {96, 0x48, "keypad 8"},    {98, 0x52, "keypad 0"},
        {99, 0x53, "keypad ."},  {100, 0x56, "102nd key"},  {101, 0, "Application"},
        {104, 0, "F13"},         {224, 0x1D, "left Ctrl"},  {225, 0x2A, "left Shift"},
        {226, 0x38, "left Alt"}, {227, 0, "left GUI"},      {228, 0x9D, "right Ctrl"},
        {229, 0x36, "right Shift"}, {230, 0xB8, "right Alt"}, {231, 0, "right GUI"},
        {-1, 0, "none"},         {300, 0, "beyond the table"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(plat::SdlBackend::KeyIndex(c.usage), c.index) << c.key;
}

TEST(SdlBackendTest, EveryKeyOfA102KeyKeyboardHasItsOwnIndex)
{
    std::set<int> indices;
    int keys = 0;
    for (int sc = 0; sc < 256; ++sc) {
        // It shares index 0x2B with scancode 49, so counting it would give one key more than there
        // are indices.
        if (sc == 50) // non-US # is the key where US keyboards have backslash
            continue;
        if (int index = plat::SdlBackend::KeyIndex(sc)) {
            ++keys;
            indices.insert(index);
        }
    }
    // A set keeps equal indices once, so the two numbers agree only if no two of the counted keys
    // share an index.
    EXPECT_EQ(keys, static_cast<int>(indices.size()));
    // The 102 keys but Pause, and SysRq, which Alt + Print Screen sends.
    EXPECT_EQ(keys, 102 - 1 + 1);
}

// A window's run with a journal in memory.
class SdlJournalRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::Install(&backend);
        journal.OpenInMemory();
        plat::Events().AddJournal(&journal);
    }
    // The run ends (its journal closed, the backend gone); the journal holds each of these texts.
    void EndAndExpectJournaled(std::initializer_list<const char *> texts)
    {
        journal.Close();
        plat::Install(nullptr);
        for (const char *text : texts)
            EXPECT_NE(journal.Text().find(text), std::string::npos) << text << "\n" << journal.Text();
    }

    plat::Options options;
    plat::SdlBackend backend{options};
    plat::Journal journal;
};

// A joystick of the window (here an SDL virtual one, as a plugged-in device): its arrival, axes,
// buttons and removal reach the program through the queue, and so into the journal.
TEST_F(SdlJournalRun, TheJoystickComesThroughTheEventQueue)
{
    plat::SdlJoysticks plug("");
    plat::SimulatedJoystick device;
    device.Connect();
    device.SetRawAxis(2, -20000);
    device.SetRawButton(3, true);
    plug.Mirror(device);
    for (int i = 0; i < 3; ++i)
        backend.Pump();
    plat::JoystickDevice seen;
    plat::RawJoystickReading raw;
    ASSERT_TRUE(backend.ReadRawJoystick(seen, raw));
    EXPECT_EQ(seen.name, plat::SimulatedJoystick::kName);
    EXPECT_EQ(raw.axis[2], -20000);
    EXPECT_TRUE(raw.button[3]);
    EXPECT_EQ(backend.JoystickArrivals(), 1u);
    device.Disconnect();
    plug.Mirror(device);
    for (int i = 0; i < 3; ++i)
        backend.Pump();
    EXPECT_FALSE(backend.ReadRawJoystick(seen, raw));
    EndAndExpectJournaled({" joystick device attach 8 8 ", " joystick device axis 2 -20000\n",
                           " joystick device button 3 down\n", " joystick device detach\n"});
}

// A buddy box's second joystick: the device chosen (here the second of two SDL virtual ones) is
// read beside the first and journaled as "joystick2 device ..."; never the first one's device.
TEST_F(SdlJournalRun, TheSecondJoystickIsAnotherDeviceThroughTheEventQueue)
{
    plat::SdlJoysticks plugFirst(""), plugSecond("");
    plat::SimulatedJoystick first, second;
    first.Connect();
    first.SetRawAxis(0, 1000);
    plugFirst.Mirror(first);
    second.Connect();
    second.SetRawAxis(1, -30000);
    second.SetRawButton(1, true);
    plugSecond.Mirror(second);
    // Device 0 is the first joystick's: the second reads nothing there.
    backend.ChooseSecondJoystick("0");
    for (int i = 0; i < 3; ++i)
        backend.Pump();
    plat::JoystickDevice seen;
    plat::JoystickReading reading;
    EXPECT_FALSE(backend.ReadSecondJoystick(seen, reading));
    backend.ChooseSecondJoystick("1");
    for (int i = 0; i < 3; ++i)
        backend.Pump();
    ASSERT_TRUE(backend.ReadSecondJoystick(seen, reading));
    EXPECT_EQ(seen.name, plat::SimulatedJoystick::kName);
    plat::RawJoystickReading raw;
    ASSERT_TRUE(backend.ReadRawJoystick(seen, raw));
    EXPECT_EQ(raw.axis[0], 1000) << "the first joystick reads its own device";
    backend.ChooseSecondJoystick("");
    for (int i = 0; i < 3; ++i)
        backend.Pump();
    EXPECT_FALSE(backend.ReadSecondJoystick(seen, reading));
    EndAndExpectJournaled({" joystick2 device attach 8 8 ", " joystick2 device axis 1 -30000\n",
                           " joystick2 device button 1 down\n", " joystick2 device detach\n"});
    EXPECT_EQ(journal.Text().find(" joystick2 device axis 0 1000\n"), std::string::npos) << journal.Text();
}

} // namespace
