// settings.conf's reader and writer, and the settings in the running program: the defaults are
// the program's own start, values go in and come out again, a flight's start writes the file.
#include "sim/Settings.h"

#include "physics/Aircraft.h"
#include "platform/Options.h"
#include "scene/Weather.h"
#include "support/FileText.h"
#include "support/StartedMain.h"
#include "ui/FSMenu.h"
#include "ui/ModelMenu.h"
#include "ui/InstrumentPanel.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A linear search by name. A missing setting yields "(none)", so a comparison fails with a
// readable text.
std::string ValueOf(const Settings::Values &values, const std::string &name)
{
    for (const auto &[n, v] : values)
        if (n == name)
            return v;
    return "(none)";
}

// One text mixes accepted and refused lines. The messages are compared in order and word for word,
// then the values, so a refused line must neither stop the parsing nor change a setting.
TEST(SettingsTest, EveryLineThatBreaksTheGrammarIsReportedWithItsLineAndTheRestKept)
{
    // Parse changes the values it is given, so a setting whose line is refused keeps what it held
    // before, here the default.
    Settings::Values values = Settings::Defaults();
    const std::string text = "# a comment\n"
                             "\n"
                             "  horizon = on   # a comment after the value\n"
                             "horizon maybe\n"
                             "nonsense = 3\n"
                             "mouse-speed = 9\n"
                             "mouse-speed = 2.5\n"
                             "zoom-size = 60.5\n"
                             "controller = joystick-3\n"
                             "controller = helicopter\n"
                             "wind-speed = nan\n"
                             "instruments = yes\n"
                             "angle-of-attack = 2\r\n" +
                             std::string(Settings::kMaxLine + 1, 'x') + "\n";
    const std::vector<std::string> messages = Settings::Parse(text, "settings.conf", values);
    const char *expected[] = {
        "settings.conf line 4: no '=' between a name and a value; the line is ignored",
        "settings.conf line 5: \"nonsense\" is not a setting; the line is ignored",
        "settings.conf line 6: \"9\" is not a whole number from 1 to 5; the line is ignored",
        "settings.conf line 7: \"2.5\" is not a whole number from 1 to 5; the line is ignored",
        "settings.conf line 10: \"helicopter\" is not a controller (mouse, mouse-rudder, joystick-2, "
        "joystick-2-rudder, joystick-3, joystick-3-rudder, joystick-4, rc, rc-rudder, ppm); the line is ignored",
        "settings.conf line 11: \"nan\" is not a number from 0 to 50; the line is ignored",
        "settings.conf line 12: \"yes\" is neither on nor off; the line is ignored",
        "settings.conf line 14: the line is longer than 200 characters; the line is ignored",
    };
    // This has to be an ASSERT: the loop below indexes expected by the number of messages and
    // would run past the array if there were more.
    ASSERT_EQ(messages.size(), std::size(expected));
    for (size_t i = 0; i < messages.size(); ++i)
        EXPECT_EQ(messages[i], expected[i]);
    EXPECT_EQ(ValueOf(values, "horizon"), "on");
    EXPECT_EQ(ValueOf(values, "mouse-speed"), "2") << "the default kept";
    EXPECT_EQ(ValueOf(values, "zoom-size"), "60.5");
    EXPECT_EQ(ValueOf(values, "controller"), "joystick-3");
    // That line ends in a carriage return and a newline; the carriage return must not become part
    // of the value.
    EXPECT_EQ(ValueOf(values, "angle-of-attack"), "2");
    EXPECT_EQ(values.size(), Settings::Defaults().size()) << "every setting once, in the table's order";
}

TEST(SettingsTest, ReadRefusesWhatIsNoRegularFileOrTooLargeAndWriteLeavesNoTemporaryFile)
{
    // The process id keeps test processes running at the same time out of each other's folder, and
    // remove_all clears what an earlier process with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("volantor-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "a-folder");
    const Settings::Values defaults = Settings::Defaults();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Settings::Read((dir / "none.conf").string()), defaults);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no file is no message";

    testing::internal::CaptureStderr();
    EXPECT_EQ(Settings::Read((dir / "a-folder").string()), defaults);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is not a regular file"), std::string::npos);

    // The first line takes 13 bytes, so the file is 13 bytes over kMaxBytes. It holds a valid
    // horizon = on, which is not the default, so equality with the defaults shows that nothing of
    // the file was used.
    std::ofstream((dir / "large.conf").string()) << "horizon = on\n" << std::string(Settings::kMaxBytes, '#');
    testing::internal::CaptureStderr();
    EXPECT_EQ(Settings::Read((dir / "large.conf").string()), defaults);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is larger than 16384 bytes"), std::string::npos);

    Settings::Values values = defaults;
    // This relies on the table's order: the first setting must accept a controller name, or the
    // value would not read back below.
    values[0].second = "mouse-rudder";
    std::string why;
    // The folder "new" does not exist yet, so Write has to make it.
    const std::string path = (dir / "new" / "settings.conf").string();
    ASSERT_TRUE(Settings::Write(path, values, why)) << why;
    EXPECT_EQ(ReadText(path), Settings::Text(values));
    EXPECT_EQ(Settings::Read(path), values) << "what is written reads back";
    int nFiles = 0;
    for (const auto &entry : fs::directory_iterator(dir / "new"))
        nFiles += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(nFiles, 1) << "the temporary file was renamed";

    // A regular file in the folder's place makes creating the folder fail whatever the user's
    // permissions are.
    std::ofstream((dir / "blocked").string()) << "a file where the folder should be";
    EXPECT_FALSE(Settings::Write((dir / "blocked" / "settings.conf").string(), values, why));
    EXPECT_NE(why.find("cannot be made"), std::string::npos) << why;
    fs::remove_all(dir);
}

class SettingsInProgramTest : public StartedMainTest {
protected:
    // The touchdown report and the debrief as a window run starts them, from the default settings.
    void SetUp() override { plat::Opt().touchdownReport = plat::Opt().debrief = 1; }
    // The options are reached through plat::Opt() and outlive a test, so what the tests here set
    // is put back before the base class tears down.
    void TearDown() override
    {
        plat::Opt().settingsFile.clear();
        plat::Opt().touchdownReport = plat::Opt().debrief = -1;
        StartedMainTest::TearDown();
    }
};

TEST_F(SettingsInProgramTest, TheDefaultsAreTheProgramsStartAndValuesGoInAndComeOut)
{
    Start();
    main->m_pFSMenu->UpdateBeforeMenu();
    EXPECT_EQ(Settings::InForce(), Settings::Defaults());
    // Every setting gets a value other than its default, so one that Apply or InForce passes over
    // shows up as a difference.
    const std::string text = "controller = mouse-rudder\nmouse-speed = 4\nmoving-control-surfaces = off\n"
                             "pilots-eye-zoom = off\nzoom-size = 80\ninstruments = off\nhorizon = on\n"
                             "input-feedback = off\nangle-of-attack = 2\nangle-of-slide = 1\nclose-up = on\n"
                             "frame-rate = off\ntouchdown-report = off\ncrash-debrief = off\nwind-speed = 20\n"
                             "wind-vertical = -2\nwind-direction = 270\nrewind = off\nmodel = glider\n"
                             "assist-rudder = on\nassist-throttle = on\nassist-height = on\n"
                             "buddy-instructor = joystick-4\nbuddy-student = mouse\n";
    Settings::Values values = Settings::Defaults();
    ASSERT_TRUE(Settings::Parse(text, "test", values).empty());
    // Guards the text above: a setting added to the table without a line there keeps its default
    // and fails here.
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_NE(values[i].second, Settings::Defaults()[i].second) << values[i].first << ": every one changes";
    Settings::Apply(values);
    // The whole list is compared, names, values and order, so InForce must also format numbers as
    // the text wrote them.
    EXPECT_EQ(Settings::InForce(), values);
    EXPECT_EQ(main->m_pAircraft->m_nCurrentController, CONTROLLER_MOUSE_RUDDER);
    EXPECT_EQ(main->m_pAircraft->m_pInsPanel->m_bVisibleThrust, 0) << "the thrust bar goes with the input display";
    float fSpeed = 0, fDirection = 0, fVertical = 0;
    // GetWind gives metres per second while the settings are in km/h: 20 km/h is about 5.56 m/s,
    // and times 3.6 it is 20 again, within float rounding. The direction stays in degrees and is
    // compared exactly.
    main->m_pWeather->GetWind(&fSpeed, &fDirection, &fVertical);
    EXPECT_NEAR(fSpeed * 3.6f, 20.0f, 1e-4f) << "the wind of the weather, not only of the menu";
    EXPECT_NEAR(fVertical * 3.6f, -2.0f, 1e-4f);
    EXPECT_EQ(fDirection, 270.0f);
    EXPECT_EQ(main->m_pFSMenu->m_pMenuModel->Chosen(), "Glider") << "the model of the next flight";
}

TEST_F(SettingsInProgramTest, AFlightsStartWritesTheFile)
{
    // H switches the horizon from its default off to on in mid-flight, so the file from the start
    // and the one saved at the end must differ.
    Start("0.5 key tap H\n"
          "1.0 key tap ESC\n");
    const fs::path path = fs::temp_directory_path() / ("volantor-flight-" + std::to_string(::getpid()) + ".conf");
    // Removes a leftover file, so that the exists check below proves this flight wrote it.
    fs::remove(path);
    // The path has to be set before Loop runs, as the file is written while the flight starts.
    plat::Opt().settingsFile = path.string();
    main->m_pFSMenu->UpdateBeforeMenu();
    main->m_settings.Start(Settings::Defaults());
    main->Loop();
    ASSERT_TRUE(fs::exists(path)) << "written when the flight started";
    Settings::Values values = Settings::Defaults();
    // No messages means that each line the program wrote keeps the grammar its own reader checks.
    EXPECT_TRUE(Settings::Parse(ReadText(path.string()), "", values).empty());
    EXPECT_EQ(ValueOf(values, "horizon"), "off") << "as at the flight's start, before H";
    // Overwrites the same file with the settings now in force, so the check of the starting values
    // has to come before it.
    main->m_settings.Save(path.string());
    EXPECT_EQ(ValueOf(Settings::Read(path.string()), "horizon"), "on") << "and at the end";
    fs::remove(path);
}

} // namespace
