/*
 * Checks how plat::ParseCommandLine turns a list of arguments into a CommandAction and the fields
 * of a plat::Options. The parser writes into the Options it is given, so checks that must not
 * affect each other each get a new one. Accepted lists are compared field by field; refused ones
 * must give CommandAction::Error with a message, which in several tests has to name the option.
 * The paths in the lists are plain text here: no test creates the files they name.
 */
#include "app/CommandLine.h"
#include "platform/Options.h"

#include <gtest/gtest.h>

namespace {

using plat::CommandAction;

// Lets a test write its arguments as a braced list. The list carries no program name: an empty one
// is an ordinary run.
plat::CommandLine Parse(std::vector<std::string> args, plat::Options &o) { return plat::ParseCommandLine(args, o); }

// Mixes the two spellings, a value as the next argument and a value after an equals sign, so both
// must fill the same fields.
TEST(CommandLineTest, ReadsEveryOption)
{
    plat::Options o;
    plat::CommandLine cl =
        Parse({"--data", "/d", "--fullscreen", "--headless", "--dt", "0.02", "--script", "s.txt", "--frames=120",
               "--seconds", "3.5", "--screenshot", "100:a.png", "--screenshot=7:b:c.png", "--trace", "t.csv",
               "--transmitter", "sim", "--controller", "joystick-3-rudder", "--diagnose", "aerofoil:x.dat"},
              o);
    // An ASSERT, because the field checks below say nothing once the parse has failed; the
    // parser's message is printed as the cause.
    ASSERT_EQ(cl.action, CommandAction::Run) << cl.error;
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(o.seconds, 3.5);
    // Has to stop the test on a wrong size, or the indexing below would read past the end of the
    // vector.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].page, 100);
    EXPECT_EQ(o.screenshots[0].file, "a.png");
    // Only the first colon separates page from file: 7:b:c.png gives page 7 and the file b:c.png.
    // Repeated options add entries in the order given.
    EXPECT_EQ(o.screenshots[1].page, 7);
    EXPECT_EQ(o.screenshots[1].file, "b:c.png");
    EXPECT_EQ(o.trace, "t.csv");
    EXPECT_TRUE(o.simTransmitter);
    EXPECT_EQ(o.controller, "joystick-3-rudder");
    EXPECT_EQ(o.diagnose, "aerofoil:x.dat");
    // The demo needs a parse of its own, since --demo together with --diagnose is refused.
    plat::Options d;
    ASSERT_EQ(Parse({"--demo"}, d).action, CommandAction::Run);
    EXPECT_TRUE(d.demo);

    // Kept apart from the first list because a replay is refused beside --script or --diagnose.
    // Recording while replaying is accepted, and --headless is there because --no-render is
    // refused without it.
    plat::Options j;
    cl = Parse({"--record", "r.journal", "--replay=p.journal", "--flight-recorder", "--headless", "--no-render"}, j);
    ASSERT_EQ(cl.action, CommandAction::Run) << cl.error;
    EXPECT_EQ(j.record, "r.journal");
    EXPECT_EQ(j.replay, "p.journal");
    EXPECT_TRUE(j.flightRecorder);
    EXPECT_TRUE(j.noRender);
}

TEST(CommandLineTest, DefaultsAndInformationOptions)
{
    plat::Options o;
    EXPECT_EQ(Parse({}, o).action, CommandAction::Run);
    EXPECT_FALSE(o.headless);
    EXPECT_NEAR(o.dt, 1.0 / 60, 1e-12);
    // Zero is the default only: --frames 0 given by the user is refused, so a zero here means that
    // no count was asked for.
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(Parse({"--help"}, o).action, CommandAction::Help);
    EXPECT_EQ(Parse({"--version"}, o).action, CommandAction::Version);
}

// Where a list tests a bad value, --headless stands beside it if its absence could be the reason
// for the refusal: --seconds 3 alone is refused for that, so --seconds 0 comes with --headless to
// test the zero.
TEST(CommandLineTest, RefusesWhatItCannotUse)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "12x"},
        {"--dt", "-1", "--headless"},
        {"--dt", "abc", "--headless"},
        {"--seconds", "0", "--headless"},
        {"--screenshot", "100"},
        {"--screenshot", "0:a.png"},
        {"--screenshot", "5:"},
        {"--transmitter", "lpt1"},
        {"--controller", "wheel"},
        {"--fullscreen=yes"},
        {"--script", "s.txt"},          // a script plays only headless
        {"--seconds", "3"},             // so does the simulated clock
        {"--record"},
        {"--replay", ""},
        {"--replay", "j", "--headless", "--script", "s.txt"}, // a replay plays the journal's events
        {"--flight-recorder=yes"},
        {"--no-render"},                                        // it runs headless only
        {"--no-render", "--headless", "--screenshot", "5:a.png"}, // and draws no page
        {"plain-argument"},
        // Runs without end and options that would be dropped in silence.
        {"--seconds", "inf", "--headless"},
        {"--seconds", "86401", "--headless"},
        {"--dt", "1e-300", "--headless"},
        {"--dt", "0.0009", "--headless"},
        {"--dt", "nan", "--headless"},
        {"--data", ""},
        {"--script", "", "--headless"},
        {"--trace", ""},
        {"--replay", "j", "--diagnose", "input"},
        {"--replay", "j", "--map-joystick"},
        {"--demo", "--diagnose", "input"},
        // The aerofoil diagnostic takes a file of the data's Aerofoil folder by its name only.
        {"--diagnose", "aerofoil:/etc/shadow"},
        {"--diagnose", "aerofoil:Aerofoil\\Wing.dat"},
        {"--diagnose", "aerofoil:../Def/Trainer.def"},
        {"--diagnose", "aerofoil:"},
    };
    for (const auto &args : bad) {
        // New for each list, so that nothing stored before one refusal can change the outcome of
        // the next.
        plat::Options o;
        plat::CommandLine cl = Parse(args, o);
        EXPECT_EQ(cl.action, CommandAction::Error) << args[0];
        // Only the presence of a message is checked here, so its wording may change freely.
        EXPECT_FALSE(cl.error.empty()) << args[0];
    }
}

// Levels are accepted in either case and stored in lower case, so MANY becomes many. The word off
// is stored as the empty string, the same value an option that was not given has.
TEST(CommandLineTest, TurbulenceAndThermals)
{
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string turbulence, thermals;
    } cases[] = {
        {{"--turbulence", "moderate", "--thermals", "few"}, true, "moderate", "few"},
        {{"--turbulence=Strong", "--thermals=MANY"}, true, "strong", "many"},
        {{"--turbulence", "light"}, true, "light", ""},
        {{"--turbulence", "off", "--thermals", "off"}, true, "", ""},
        {{"--turbulence", "wild"}, false, "", ""},
        {{"--thermals", "some"}, false, "", ""},
        {{"--turbulence"}, false, "", ""},
        {{"--thermals", ""}, false, "", ""},
    };
    for (const Case &c : cases) {
        plat::Options o;
        plat::CommandLine cl = Parse(c.args, o);
        EXPECT_EQ(cl.action, c.ok ? CommandAction::Run : CommandAction::Error) << c.args[0];
        if (c.ok) {
            EXPECT_EQ(o.turbulence, c.turbulence) << c.args[0];
            EXPECT_EQ(o.thermals, c.thermals) << c.args[0];
        } else {
            // The message must name the option without its value: the argument is cut at an equals
            // sign, and without one find gives npos and substr keeps it whole.
            EXPECT_NE(cl.error.find(c.args[0].substr(0, c.args[0].find('='))), std::string::npos) << cl.error;
        }
    }
}

TEST(CommandLineTest, TimeScale)
{
    struct Case {
        std::vector<std::string> args;
        bool ok;
        // Compared only when ok is true; the zeros of the refused rows are fillers.
        float scale;
    } cases[] = {
        {{"--time-scale", "1"}, true, 1.0f},       {{"--time-scale=0.5"}, true, 0.5f},
        {{"--time-scale", "0.25"}, true, 0.25f},   {{"--time-scale", "0.50"}, true, 0.5f}, // the number, however written
        {{"--time-scale", "0.3"}, false, 0},       {{"--time-scale", "2"}, false, 0},
        {{"--time-scale", "0"}, false, 0},         {{"--time-scale", "-0.5"}, false, 0},
        {{"--time-scale", "half"}, false, 0},      {{"--time-scale", ""}, false, 0},
        {{"--time-scale"}, false, 0},
    };
    for (const Case &c : cases) {
        plat::Options o;
        plat::CommandLine cl = Parse(c.args, o);
        // Names the case in a failure by its value where that is a separate argument, otherwise by
        // the single argument, as for --time-scale=0.5.
        const std::string shown = c.args.size() > 1 ? c.args[1] : c.args[0];
        EXPECT_EQ(cl.action, c.ok ? CommandAction::Run : CommandAction::Error) << shown;
        // Exact comparison of floats is sound here, since 1, 0.5 and 0.25 are all represented
        // exactly in binary.
        if (c.ok)
            EXPECT_EQ(o.timeScale, c.scale) << shown;
        else
            EXPECT_NE(cl.error.find("--time-scale"), std::string::npos) << cl.error;
    }
}

TEST(CommandLineTest, JoystickAndMouseOptions)
{
    plat::Options o;
    // The defaults are read before the parse, which overwrites both fields.
    EXPECT_EQ(o.mouseDpi, 800);
    EXPECT_TRUE(o.joystick.empty());
    plat::CommandLine cl = Parse({"--joystick", "Taranis", "--map-joystick", "--mouse-dpi=1600"}, o);
    ASSERT_EQ(cl.action, CommandAction::Run) << cl.error;
    EXPECT_EQ(o.joystick, "Taranis");
    EXPECT_TRUE(o.mapJoystick);
    EXPECT_EQ(o.mouseDpi, 1600);
    // The window's tests play a script there onto an SDL virtual joystick.
    plat::Options w;
    // A script without --headless is refused on its own; --virtual-joystick is what makes this
    // list acceptable.
    cl = Parse({"--virtual-joystick", "--script", "s.txt"}, w);
    ASSERT_EQ(cl.action, CommandAction::Run) << cl.error;
    EXPECT_TRUE(w.virtualJoystick);
    // 99 and 25601 lie one outside the accepted range, 8OO is written with two letters O, and
    // --map-joystick is a switch that takes no value.
    for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
             {"--mouse-dpi", "99"}, {"--mouse-dpi", "25601"}, {"--mouse-dpi", "8OO"}, {"--joystick", ""},
             {"--joystick"}, {"--map-joystick=1"}}) {
        plat::Options b;
        EXPECT_EQ(Parse(args, b).action, CommandAction::Error) << args[0];
    }
    // The limits themselves are accepted: 100 and 25600 dpi, steps of 0.001 and 1 s, and 86400 s
    // of run. Giving --dt twice is no error, which lets one list try both ends.
    plat::Options edge;
    EXPECT_EQ(Parse({"--mouse-dpi", "100"}, edge).action, CommandAction::Run);
    EXPECT_EQ(Parse({"--mouse-dpi", "25600"}, edge).action, CommandAction::Run);
    EXPECT_EQ(Parse({"--headless", "--dt", "0.001", "--dt", "1", "--seconds", "86400"}, edge).action, CommandAction::Run);
    // The accepted counterpart of the refused aerofoil names: a bare file name without any folder.
    EXPECT_EQ(Parse({"--diagnose", "aerofoil:Wing.dat"}, edge).action, CommandAction::Run);
}

TEST(CommandLineTest, TheSoundCardTransmittersOptions)
{
    plat::Options o;
    EXPECT_EQ(o.audioRate, 48000);
    plat::CommandLine cl = Parse({"--controller", "ppm", "--audio-device", "USB", "--audio-file", "sticks.raw",
                                  "--audio-rate=44100", "--diagnose", "latency"},
                                 o);
    ASSERT_EQ(cl.action, CommandAction::Run) << cl.error;
    EXPECT_EQ(o.controller, "ppm");
    EXPECT_EQ(o.audioDevice, "USB");
    EXPECT_EQ(o.audioFile, "sticks.raw");
    EXPECT_EQ(o.audioRate, 44100);
    EXPECT_EQ(o.diagnose, "latency");
    // 7999 is too low a rate and 192001 too high, 48k is not a plain number, and the names may be
    // neither empty nor left out.
    for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
             {"--audio-rate", "7999"}, {"--audio-rate", "192001"}, {"--audio-rate", "48k"}, {"--audio-file", ""},
             {"--audio-device", ""}, {"--audio-file"}}) {
        plat::Options b;
        cl = Parse(args, b);
        EXPECT_EQ(cl.action, CommandAction::Error) << args[0];
        EXPECT_NE(cl.error.find(args[0]), std::string::npos) << cl.error;
    }
}

} // namespace
