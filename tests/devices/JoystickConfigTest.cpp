// joysticks.conf and the mapping it holds: counts and their inverse, the file's round trip, and
// bad lines that are reported and ignored.
#include "platform/DeviceReadings.h"
#include "devices/JoystickConfig.h"
#include "devices/PpmChannels.h"
#include "devices/SimulatedJoystick.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using plat::JoystickConfig;
using plat::JoystickMapping;

// Written in lower case; the round trip looks it up in upper case to show that the case is
// ignored.
const std::string kGuid = "0300aa3b8c2d00000060000011010000";

TEST(JoystickMappingTest, PositionsBecomeCountsAndBack)
{
    // The 65536 positions are spread over 384 counts, about 171 positions to a count: -16384 lies
    // a quarter of the way up, and 384 / 4 = 96.
    EXPECT_EQ(JoystickMapping::Count(-32768), 0);
    EXPECT_EQ(JoystickMapping::Count(0), 192);
    EXPECT_EQ(JoystickMapping::Count(32767), 384);
    EXPECT_EQ(JoystickMapping::Count(-16384), 96);
    JoystickMapping m;
    m.reversed[2] = true;
    for (int count = 0; count <= JoystickMapping::kMaxCount; ++count)
        for (int i : {0, 2}) {
            const int position = m.PositionFor(i, count);
            const int back = JoystickMapping::Count(position);
            // PositionFor allows for the reversal but Count does not, so the test turns the count
            // round itself. For count 100 on the reversed axis 2, the position must give 284, and
            // 384 - 284 = 100.
            EXPECT_EQ(m.reversed[i] ? JoystickMapping::kMaxCount - back : back, count) << i;
        }
}

// The index into axis and button is the program's input, and the value stored there is the
// device's. Reversal applies after the conversion: 32767 gives 384, reversed 0. Inputs not set
// here keep the device input of the same number.
TEST(JoystickMappingTest, AxesAndButtonsComeFromTheMappedDeviceInputs)
{
    JoystickMapping m;
    m.axis[0] = 3;
    m.reversed[0] = true;
    m.axis[3] = 7;
    m.button[1] = 5;
    plat::RawJoystickReading raw;
    raw.axes = 8;
    raw.buttons = 8;
    raw.axis[3] = 32767;   // full one way, reversed
    raw.axis[7] = -32768;
    raw.axis[1] = 16384;
    raw.button[5] = true;
    plat::JoystickReading r;
    m.Apply(raw, r);
    EXPECT_EQ(r.axis[0], 0);
    EXPECT_EQ(r.axis[1], JoystickMapping::Count(16384));
    EXPECT_EQ(r.axis[2], 192); // axis 2 rests centred
    EXPECT_EQ(r.axis[3], 0);
    EXPECT_FALSE(r.button[0]);
    EXPECT_TRUE(r.button[1]);
    // The highest inputs used are axis 7 and button 5. Numbers start at 0, so the device needs at
    // least 8 axes and 6 buttons; 7 axes or 5 buttons are one too few.
    EXPECT_TRUE(m.FitsDevice(8, 8));
    EXPECT_FALSE(m.FitsDevice(7, 8));
    EXPECT_FALSE(m.FitsDevice(8, 5));
}

TEST(JoystickConfigTest, RoundTripThroughTheFile)
{
    // The process number keeps test programs running at the same time out of each other's
    // directory.
    const std::string dir = std::filesystem::temp_directory_path() / ("volantor-conf-" + std::to_string(getpid()));
    JoystickConfig config;
    JoystickMapping m;
    m.axis[0] = 3;
    m.reversed[0] = true;
    m.axis[3] = 2;
    m.axis[2] = 0;
    m.reversed[1] = true;
    m.button[2] = 9;
    config.Set(kGuid, "FrSky Taranis", m);
    config.Set(plat::SimulatedJoystick::kGuid, "", JoystickMapping());
    // Neither the directory nor "sub" has been created, so Save has to make the missing
    // directories.
    const std::string path = dir + "/sub/joysticks.conf";
    std::string why;
    ASSERT_TRUE(config.Save(path, why)) << why;
    JoystickConfig read;
    read.Load(path);
    ASSERT_EQ(read.Entries().size(), 2u);
    const JoystickConfig::Entry *e = read.Find("0300AA3B8C2D00000060000011010000"); // case does not matter
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name, "FrSky Taranis");
    // The fields follow the array order, with "r" for reversed: axis[0] = 3 reversed gives
    // "Ax=3r", and button[2] = 9 gives "B1=9". Inputs left on their defaults are written out too.
    EXPECT_EQ(e->mapping.Text(), "Ax=3r Ay=1r Bx=0 By=2 A1=0 A2=1 B1=9 B2=3");
    // Comparing the whole text also covers the second entry, which has no name and is not looked
    // up above.
    EXPECT_EQ(read.Text(), config.Text());
    std::filesystem::remove_all(dir);
}

TEST(JoystickConfigTest, BadLinesAreReportedAndIgnored)
{
    struct Case {
        const char *what;
        std::string line;
        const char *message; // part of the message; empty: the line is taken
    } cases[] = {
        {"a comment", "# nothing here", ""},
        {"a partial entry", kGuid + " Ax=3r", ""},
        {"a short GUID", "0300aa3b Ax=1", "\"0300aa3b\" is not a device GUID"},
        {"not hexadecimal", std::string(32, 'g') + " Ax=1", "is not a device GUID"},
        {"garbage", "\x01\xff\xfe garbage", "is not a device GUID"},
        {"an axis past the limit", kGuid + " Ax=16", "\"Ax=16\" does not name a device axis 0-15"},
        {"a negative axis", kGuid + " Ay=-1", "does not name a device axis"},
        {"a reversed button", kGuid + " A1=2r", "\"A1=2r\" does not name a device button 0-31"},
        {"an unknown field", kGuid + " Cx=1", "\"Cx=1\" is not a field"},
        {"a field without a value", kGuid + " Ax", "does not name a device axis"},
        {"a field twice", kGuid + " Ax=1 Ax=2", "Ax is given twice"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        JoystickConfig config;
        const std::vector<std::string> messages = config.Parse("\n" + c.line + "\n", "joysticks.conf");
        if (*c.message == 0) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("joysticks.conf line 2: "), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find("the line is ignored"), std::string::npos) << messages[0];
        // A bad field drops the whole line: "Ax=1 Ax=2" does not leave an entry with the first
        // value.
        EXPECT_TRUE(config.Entries().empty());
    }
}

// A device whose GUID has no entry, and one whose entry names an axis it lacks, fly on the
// defaults: axes and buttons 0-3 in order.
TEST(JoystickConfigTest, UnknownDevicesAndEntriesBeyondTheDeviceUseTheDefaults)
{
    JoystickConfig config;
    ASSERT_TRUE(config.Parse(kGuid + " Ax=7r By=6\n", "joysticks.conf").empty());
    plat::JoystickDevice other;
    other.guid = "ffffffffffffffffffffffffffffffff";
    // Enough axes for the entry above, so only the differing GUID can lead to the defaults.
    other.axes = 8;
    other.buttons = 4;
    EXPECT_EQ(config.MappingFor(other).Text(), JoystickMapping().Text());
    plat::JoystickDevice small;
    small.name = "four-axis pad";
    small.guid = kGuid;
    small.axes = 4;
    small.buttons = 4;
    testing::internal::CaptureStdout();
    EXPECT_EQ(config.MappingFor(small).Text(), JoystickMapping().Text());
    // Asked a second time on purpose: the mapping must be the same, but the report must not be
    // printed again.
    EXPECT_EQ(config.MappingFor(small).Text(), JoystickMapping().Text());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("joysticks.conf line 1: \"four-axis pad\" has 4 axes and 4 buttons"), std::string::npos)
        << out;
    EXPECT_EQ(out.find("line 1", out.find("line 1") + 1), std::string::npos) << "reported once: " << out;
    // The entry was only passed over, not removed: with 8 axes, the same GUID gets it. Ay and Bx,
    // which the line leaves out, come from the defaults.
    small.axes = 8;
    EXPECT_EQ(config.MappingFor(small).Text(), "Ax=7r Ay=1 Bx=2 By=6 A1=0 A2=1 B1=2 B2=3");
}

// An empty choice accepts any device, a number is compared with the index, and other text is
// looked for in the name without regard to case. The long number does not fit in 32 bits and must
// simply match nothing.
TEST(JoystickChoiceTest, ByNumberOrPartOfTheName)
{
    plat::JoystickDevice d;
    d.index = 1;
    d.name = "FrSky Taranis Joystick";
    struct Case {
        const char *choice;
        bool chosen;
    } cases[] = {{"", true}, {"1", true}, {"0", false}, {"taranis", true}, {"FrSky Taranis", true},
                 {"Gamepad", false}, {"99999999999", false}};
    for (const Case &c : cases)
        EXPECT_EQ(plat::IsChosenJoystick(d, c.choice), c.chosen) << c.choice;
}

} // namespace

namespace {

// The sound-card transmitter's line, keyed "ppm": axes only (its channels less one), the defaults
// channels 1-4 as aileron, elevator, throttle (a longer pulse more) and rudder; it reads and writes
// back, and a button field or a channel it lacks is refused.
TEST(JoystickConfigTest, TheSoundCardTransmittersLine)
{
    plat::PpmChannels ppm;
    const plat::JoystickDevice device = ppm.Device();
    JoystickConfig none;
    // Axis numbers are one below the channel numbers: channel 3, the throttle, is axis 2 and
    // reversed by default, and channel 4 is axis 3.
    EXPECT_EQ(none.MappingFor(device).AxesText(), "Ax=0 Ay=1 Bx=3 By=2r");

    struct Case {
        const char *line;
        const char *axes;    // the mapping taken, empty: refused
        const char *message; // part of the message when refused
    } cases[] = {
        {"ppm Ax=0r", "Ax=0r Ay=1 Bx=3 By=2r", ""},
        {"PPM Ay=1r By=2  # elevator and throttle the other way", "Ax=0 Ay=1r Bx=3 By=2", ""},
        {"ppm Ax=8 Ay=4 Bx=5 By=6", "Ax=8 Ay=4 Bx=5 By=6", ""},
        {"ppm Ax=9", "", "the sound-card transmitter has channels 1-9 (axes 0-8)"},
        {"ppm A1=0", "", "\"A1=0\": the sound-card transmitter has no buttons"},
        {"ppm Ax=1 Ax=2", "", "Ax is given twice"},
        {"ppmx Ax=1", "", "is not a device GUID of 32 hexadecimal digits nor \"ppm\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        JoystickConfig config;
        const std::vector<std::string> messages = config.Parse(std::string(c.line) + "\n", "joysticks.conf");
        if (*c.axes == 0) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
            continue;
        }
        // The streamed front() is evaluated only when the check fails, and then the list has a
        // message to show.
        EXPECT_TRUE(messages.empty()) << messages.front();
        EXPECT_EQ(config.MappingFor(device).AxesText(), c.axes);
        // The line it writes reads back the same.
        ASSERT_EQ(config.Entries().size(), 1u);
        const std::string written = JoystickConfig::EntryText(config.Entries()[0]);
        // The written line has the key in lower case, even when read as "PPM", and all four axes:
        // "ppm Ax=0r" becomes "ppm Ax=0r Ay=1 Bx=3 By=2r". It has no button fields, since reading
        // one back would be refused.
        EXPECT_EQ(written, std::string("ppm ") + c.axes);
        JoystickConfig again;
        EXPECT_TRUE(again.Parse(written + "\n", "joysticks.conf").empty());
        EXPECT_EQ(again.MappingFor(device).AxesText(), c.axes);
    }
}

} // namespace
