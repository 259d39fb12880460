// The menus of the headless program end to end: the top menu, flights started and left with
// Escape, "Exit Simulator", the wind of the Weather menu in the next flight, calibration from the
// Joystick menu, a joystick type chosen with no joystick attached, and the model of Options >
// Model flown in the next flight (one that cannot be read listed with why and not chosen).
#include "screen/Screen.h"
#include "support/CalibrationField.h"
#include "support/MenuKeys.h"
#include "support/PngImage.h"
#include "support/ProgramRun.h"
#include "support/TextFind.h"
#include "support/TextPixels.h"
#include "support/FlightTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

uint32_t Rgb(int colour) { return plat::kPalette[colour] & 0xFFFFFF; }

// True when every pixel of the text, drawn at (x, y) with the size and justification given, has
// the colour in the screenshot (or a share of them, where the view behind may cross the text).
bool Shows(const PngImage &png, int x, int y, int nSize, const char *text, int colour, int nHoriz = 0,
           int nVert = 2, double fShare = 1.0)
{
    const auto pixels = TextPixels(x, y, nSize, text, nHoriz, nVert);
    return !pixels.empty() && TextPixelsShown(pixels, [&](int px, int py) { return png.At(px, py) == Rgb(colour); }) >=
                                  fShare * pixels.size();
}

// The flights of a trace: runs of rows without a gap of more than half a second between them.
std::vector<std::vector<std::map<std::string, double>>> Flights(const std::string &text)
{
    std::vector<std::vector<std::map<std::string, double>>> flights;
    for (const auto &row : TraceTable(text).rows) {
        if (flights.empty() || row.at("time") - flights.back().back().at("time") > 0.5)
            flights.emplace_back();
        flights.back().push_back(row);
    }
    return flights;
}

ProgramResult RunScript(const ProgramRun &run, const std::string &script, std::vector<std::string> extra = {})
{
    run.WriteFile("menu.script", script);
    std::vector<std::string> args{"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "menu.script",
                                  "--trace",    "trace.csv"};
    args.insert(args.end(), extra.begin(), extra.end());
    return run.Run(args);
}

TEST(MenuRunTest, TopMenuShowsVolantorWithItsSixEntriesAndExitSimulatorEndsTheProgram)
{
    ProgramRun run;
    // No --seconds: only "Exit Simulator" ends this run before the safety stop.
    ProgramResult r = RunScript(run, ExitSimulatorAt(1.0), {"--screenshot", "30:top.png"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(EndsWith(r.out, kFarewell)) << r.out;
    EXPECT_TRUE(r.err.empty()) << r.err;
    PngImage png;
    ASSERT_TRUE(png.Load(run.Path("top.png")));
    EXPECT_TRUE(Shows(png, 50, 50, 9, "Volantor", 14));
    const char *entries[] = {"Fly", "Lessons", "Options", "Credits", "Help", "Exit Simulator"};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(Shows(png, 100, 100 + 24 * i, 7, entries[i], i == 0 ? 15 : 9)) << entries[i];
    EXPECT_TRUE(run.ReadFile("trace.csv").find('\n') == run.ReadFile("trace.csv").rfind('\n')) << "no flight";
}

TEST(MenuRunTest, EscapeStartsAFlightAndEscapeReturnsThreeTimesTheModelWhereItWasLeft)
{
    ProgramRun run;
    ProgramResult r = RunScript(run,
                                "0.5 key tap 1\n" // fly
                                "0.8 key down 16\n"
                                "2.3 key up 16\n" // some thrust: the model rolls
                                "3.0 key tap 1\n" // back to the menu
                                "4.0 key tap 1\n"
                                "5.0 key tap 1\n"
                                "6.0 key tap 1\n"
                                "7.0 key tap 1\n" +
                                    ExitSimulatorAt(8.0));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(EndsWith(r.out, kFarewell)) << r.out;
    const auto flights = Flights(run.ReadFile("trace.csv"));
    ASSERT_EQ(flights.size(), 3u);
    const double starts[] = {0.6, 4.1, 6.1}, ends[] = {3.0, 5.0, 7.0};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(flights[i].front().at("time"), starts[i], 0.05);
        EXPECT_NEAR(flights[i].back().at("time"), ends[i], 0.05);
    }
    // The menus between the flights leave the model where it was: the next flight goes on from
    // there (its first step is bounded to 0.05 s).
    auto Distance = [](const std::map<std::string, double> &a, const std::map<std::string, double> &b) {
        return std::hypot(a.at("px") - b.at("px"), a.at("pz") - b.at("pz"));
    };
    EXPECT_GT(Distance(flights[0].front(), flights[0].back()), 0.5) << "the model rolled";
    for (size_t i = 1; i < 3; ++i) {
        const auto &first = flights[i].front();
        EXPECT_LE(Distance(flights[i - 1].back(), first), std::hypot(first.at("vx"), first.at("vz")) * 0.05 + 0.01);
    }
    // The throttle too: the next flight's thrust is what it left at that speed.
    const double fThrottle = flights[0].back().at("thrust") / ThrustAt(flights[0].back(), 1.0);
    EXPECT_GT(fThrottle, 0.1);
    EXPECT_NEAR(flights[1].front().at("thrust"), ThrustAt(flights[1].front(), fThrottle), 0.01 * ThrustMax());
}

TEST(MenuRunTest, MenusStandWhereTheyStoodAtTheFirstStartAndMarkTheControllerInForce)
{
    ProgramRun run;
    const std::string script = TapAt(0.5, kScriptEscape) + TapAt(1.5, kScriptEscape) + // a flight
                               TapAt(2.5, kScriptDown) + TapAt(2.65, kScriptDown) + TapAt(2.8, kScriptDown) +
                               TapAt(3.1, kScriptReturn) + TapAt(4.0, kScriptEscape) + // the credits
                               TapAt(5.0, kScriptUp) + TapAt(5.3, kScriptReturn) + TapAt(5.6, kScriptReturn) +
                               TapAt(5.9, kScriptReturn) + // Options > Controller > Mouse
                               TapAt(7.0, kScriptReturn) + // "X=Rudder", back to the top menu
                               TapAt(7.5, kScriptReturn) + TapAt(7.8, kScriptReturn) + TapAt(8.1, kScriptReturn);
    ProgramResult r = RunScript(run, script,
                                {"--seconds", "9", "--screenshot", "20:first.png", "--screenshot", "120:flown.png",
                                 "--screenshot", "270:credits.png", "--screenshot", "390:aileron.png",
                                 "--screenshot", "516:rudder.png"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const char *shot : {"first.png", "flown.png", "credits.png"}) {
        SCOPED_TRACE(shot);
        PngImage png;
        ASSERT_TRUE(png.Load(run.Path(shot)));
        EXPECT_TRUE(Shows(png, 50, 50, 9, "Volantor", 14)) << "the title at (50, 50), top justified";
        EXPECT_TRUE(Shows(png, 100, 172, 7, "Credits", std::string(shot) == "credits.png" ? 15 : 9));
    }
    // The mouse axis in force is marked, wherever the highlight is.
    struct Mark {
        const char *shot;
        int nMarkedY, nOtherY;
    } marks[] = {{"aileron.png", 124, 100}, {"rudder.png", 100, 124}};
    for (const Mark &m : marks) {
        SCOPED_TRACE(m.shot);
        PngImage png;
        ASSERT_TRUE(png.Load(run.Path(m.shot)));
        EXPECT_TRUE(Shows(png, 50, 50, 9, "Mouse", 14)) << "the Mouse menu";
        EXPECT_TRUE(Shows(png, 80, m.nMarkedY, 7, ">", 14));
        EXPECT_FALSE(Shows(png, 80, m.nOtherY, 7, ">", 14));
    }
}

TEST(MenuRunTest, WindSetInTheWeatherMenuIsTheWindOfTheNextFlight)
{
    ProgramRun run;
    std::string script = TapAt(0.5, kScriptDown) + TapAt(0.65, kScriptDown) + TapAt(0.8, kScriptReturn) + // Options
                         TapAt(1.1, kScriptDown) + TapAt(1.4, kScriptDown) + TapAt(1.7, kScriptReturn); // Weather
    for (int i = 0; i < 5; ++i) // 5 km/h to 10 km/h
        script += TapAt(2.0 + 0.3 * i, kScriptRight);
    script += TapAt(3.5, kScriptDown) + TapAt(3.8, kScriptRight) + TapAt(4.1, kScriptRight) + // +2 km/h
              TapAt(4.4, kScriptDown) + TapAt(4.8, kScriptLeft) + TapAt(5.1, kScriptLeft) +   // 80 degrees
              TapAt(5.4, kScriptEscape) + TapAt(5.7, kScriptEscape) +                           // to the top
              TapAt(6.0, kScriptEscape) + TapAt(7.0, kScriptEscape) +                           // fly, back
              TapAt(7.5, kScriptUp) + TapAt(7.65, kScriptUp) + TapAt(7.8, kScriptUp) +        // exit
              TapAt(8.1, kScriptReturn);
    ProgramResult r = RunScript(run, script, {"--screenshot", "276:weather.png"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    PngImage png;
    ASSERT_TRUE(png.Load(run.Path("weather.png")));
    EXPECT_TRUE(Shows(png, 50, 50, 9, "Weather", 14));
    EXPECT_TRUE(Shows(png, 100, 100, 7, "Wind Speed            10.0 Km/h", 9));
    EXPECT_TRUE(Shows(png, 100, 124, 7, "Vertical Wind Speed  +2.0 Km/h", 9));
    EXPECT_TRUE(Shows(png, 100, 148, 7, "Wind Direction        90\xF8", 15));

    const auto flights = Flights(run.ReadFile("trace.csv"));
    ASSERT_EQ(flights.size(), 1u);
    const double kPi = 3.14159265358979, fSpeed = 10 / 3.6, fAngle = 80 * kPi / 180;
    for (const auto *row : {&flights[0].front(), &flights[0].back()}) {
        EXPECT_NEAR(row->at("wind_x"), fSpeed * std::sin(fAngle), 1e-3);
        EXPECT_NEAR(row->at("wind_y"), 2 / 3.6, 1e-3);
        EXPECT_NEAR(row->at("wind_z"), -fSpeed * std::cos(fAngle), 1e-3);
    }
}

TEST(MenuRunTest, CalibrateStaysInTheJoystickMenuAndWritesJoystickCal)
{
    ProgramRun run;
    const std::string script =
        "0.0 joystick connect\n"
        "0.0 joystick axis 0 192\n"
        "0.0 joystick axis 1 192\n" +
        TapAt(0.1, kScriptEscape) + TapAt(0.3, kScriptEscape) + // a flight first: its panel's justification
        TapAt(0.5, kScriptDown) + TapAt(0.65, kScriptDown) + TapAt(0.8, kScriptReturn) + // Options
        TapAt(1.1, kScriptReturn) +                                                    // Controller
        TapAt(1.4, kScriptDown) + TapAt(1.7, kScriptReturn) +                          // Joystick
        TapAt(2.0, kScriptDown) + TapAt(2.3, kScriptReturn) +                          // Calibrate
        TapAt(2.8, kScriptReturn) +                                                    // centred
        "3.0 joystick axis 0 10\n"
        "3.3 joystick axis 0 370\n"
        "3.6 joystick axis 1 20\n"
        "3.9 joystick axis 1 360\n"
        "4.2 joystick axis 3 5\n"
        "4.5 joystick axis 3 380\n" +
        TapAt(5.0, kScriptReturn) +                                                    // the extremes
        TapAt(7.0, kScriptEscape) + TapAt(7.3, kScriptEscape) + TapAt(7.6, kScriptEscape) + // to the top
        TapAt(7.9, kScriptUp) + TapAt(8.05, kScriptUp) + TapAt(8.2, kScriptUp) + TapAt(8.5, kScriptReturn); // exit
    ProgramResult r = RunScript(run, script, {"--screenshot", "128:calibrate.png", "--screenshot", "215:after.png"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(EndsWith(r.out, kFarewell)) << r.out;
    PngImage png;
    // The instruction stands whole at the top left, whatever justification the menus left.
    ASSERT_TRUE(png.Load(run.Path("calibrate.png")));
    const auto prompt = TextPixels(0, 0, 5, "Centre ALL Sticks and press ENTER");
    EXPECT_EQ(TextPixelsShown(prompt, [&](int x, int y) { return png.At(x, y) == Rgb(15) || png.At(x, y) == Rgb(14); }),
              prompt.size());
    ASSERT_TRUE(png.Load(run.Path("after.png")));
    EXPECT_TRUE(Shows(png, 50, 50, 9, "Joystick", 14)) << "still the Joystick menu";
    EXPECT_TRUE(Shows(png, 100, 124, 7, "Calibrate", 15)) << "with Calibrate highlighted";
    const std::string bytes = run.ReadFile("config/volantor/joystick.cal");
    ASSERT_EQ(bytes.size(), 32u);
    // Ax 10 ... 370 centred at 192, Ay 20 ... 360, the throttle By 5 ... 380; each maximum with a
    // tenth of the range added.
    const int fields[] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 15};
    const uint16_t expected[] = {10, 370 + 36, 192, 360, 20, 360 + 34, 192, 340, 5, 380 + 37, 375};
    for (size_t i = 0; i < std::size(fields); ++i)
        EXPECT_EQ(CalibrationField(bytes, fields[i]), expected[i]) << "field " << fields[i];
}

TEST(MenuRunTest, JoystickTypeWithNoJoystickShowsJoystickNotDetectedOnce)
{
    ProgramRun run;
    const std::string script =
        TapAt(0.5, kScriptDown) + TapAt(0.65, kScriptDown) + TapAt(0.8, kScriptReturn) + // Options
        TapAt(1.1, kScriptReturn) +                                   // Controller
        TapAt(1.4, kScriptDown) + TapAt(1.7, kScriptReturn) +         // Joystick
        TapAt(2.0, kScriptReturn) +                                   // Type
        TapAt(2.3, kScriptDown) + TapAt(2.6, kScriptReturn) +         // 2 Axis Aileron/Elevator
        TapAt(3.5, kScriptReturn) +                                   // answers the notice
        TapAt(4.0, kScriptEscape) + TapAt(6.0, kScriptEscape) +       // a flight from the top menu
        TapAt(6.5, kScriptUp) + TapAt(6.65, kScriptUp) + TapAt(6.8, kScriptUp) + TapAt(7.1, kScriptReturn); // exit
    std::vector<std::string> shots;
    for (int page = 140; page <= 180; ++page) {
        shots.push_back("--screenshot");
        shots.push_back(std::to_string(page) + ":p" + std::to_string(page) + ".png");
    }
    ProgramResult r = RunScript(run, script, shots);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The notice is shown once: one run of pages (the page after it, the first of the menu, is
    // drawn over it and still holds its text).
    int nShowings = 0;
    bool bShown = false;
    for (int page = 140; page <= 180; ++page) {
        PngImage png;
        ASSERT_TRUE(png.Load(run.Path("p" + std::to_string(page) + ".png"))) << page;
        const bool bNotice = Shows(png, 320, 175, 7, "Joystick Not Detected", 11, 1, 1);
        nShowings += bNotice && !bShown ? 1 : 0;
        bShown = bNotice;
    }
    EXPECT_EQ(nShowings, 1);
    // Back in the top menu, the flight runs with the joystick controller and never waits again.
    const auto flights = Flights(run.ReadFile("trace.csv"));
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_NEAR(flights[0].front().at("time"), 4.1, 0.05);
    EXPECT_NEAR(flights[0].back().at("time"), 6.0, 0.05);
    for (size_t i = 1; i < flights[0].size(); ++i)
        ASSERT_LT(flights[0][i].at("time") - flights[0][i - 1].at("time"), 0.1) << "a frame waited";
    EXPECT_EQ(flights[0].back().at("controller"), 2);
}

// Options > Model, then Model: the cursor starts on the model flown.
std::string ModelMenuAt(double t)
{
    return TapAt(t, kScriptDown) + TapAt(t + 0.15, kScriptDown) + TapAt(t + 0.3, kScriptReturn) + TapAt(t + 0.6, kScriptDown) +
           TapAt(t + 0.9, kScriptDown) + TapAt(t + 1.2, kScriptDown) + TapAt(t + 1.5, kScriptReturn);
}

TEST(MenuRunTest, OptionsModelListsTheModelsAndTheOneChosenFliesTheNextFlight)
{
    // The trainer's menu at start, the glider chosen and flown, then the sport model.
    ProgramRun run;
    const std::string script = ModelMenuAt(0.5) + TapAt(2.6, kScriptUp) + TapAt(2.9, kScriptUp) +
                               TapAt(3.2, kScriptReturn) + // the glider, back to the top menu
                               TapAt(3.5, kScriptEscape) + TapAt(6.0, kScriptEscape) + // its flight
                               TapAt(6.5, kScriptReturn) + TapAt(6.8, kScriptReturn) + // Options > Model again
                               TapAt(7.5, kScriptDown) + TapAt(7.8, kScriptReturn) + // the sport model
                               TapAt(8.1, kScriptEscape) + TapAt(9.5, kScriptEscape);
    ProgramResult r = RunScript(run, script, {"--seconds", "10", "--screenshot", "150:trainer.png", "--screenshot",
                                              "182:glider.png", "--screenshot", "420:flown.png"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    struct Shot {
        const char *file;
        const char *texts[3];
        int nHighlighted, nMarked;
    } shots[] = {{"trainer.png", {"Glider", "Sport", "Trainer"}, 2, 2},
                 {"glider.png", {"Glider", "Sport", "Trainer"}, 0, 2}, // the highlight moved, the mark stays
                 {"flown.png", {"Glider", "Sport", "Trainer"}, 0, 0}};
    for (const Shot &shot : shots) {
        SCOPED_TRACE(shot.file);
        PngImage png;
        ASSERT_TRUE(png.Load(run.Path(shot.file)));
        // The circling view behind the menu may cross a text with a line.
        EXPECT_TRUE(Shows(png, 50, 50, 9, "Model", 14, 0, 2, 0.9)) << "the Model menu";
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(Shows(png, 100, 100 + 24 * i, 7, shot.texts[i], i == shot.nHighlighted ? 15 : 9, 0, 2, 0.9))
                << shot.texts[i];
            EXPECT_EQ(Shows(png, 80, 100 + 24 * i, 7, ">", 14, 0, 2, 0.9), i == shot.nMarked) << shot.texts[i];
        }
    }
    // Each flight flies the model chosen before it; the trace names it before its rows.
    const TraceTable t(run.ReadFile("trace.csv"));
    const auto flights = Flights(run.ReadFile("trace.csv"));
    ASSERT_EQ(flights.size(), 2u);
    ASSERT_FALSE(t.models.empty());
    EXPECT_EQ(t.models.front(), "GLIDER");
    EXPECT_EQ(t.models.back(), "SPORT");
    EXPECT_GT(flights[0].front().at("py"), 25.0) << "the glider launched 30 m up";
    EXPECT_LT(flights[1].front().at("py"), 0.5) << "the sport model on the runway";
    EXPECT_EQ(run.ReadFile("trace.csv").rfind("# model ", 0), 0u) << "the trace's first line names the model";
}

TEST(MenuRunTest, AModelThatCannotBeReadIsListedWithWhyAndCannotBeChosen)
{
    // A copy of the data with a model whose mass is out of its range.
    ProgramRun run;
    namespace fs = std::filesystem;
    const fs::path data = run.Path("data");
    fs::copy(VOLANTOR_DATA_DIR, data, fs::copy_options::recursive);
    std::string text = run.ReadFile("data/Def/Sport.def");
    text.replace(text.find("fMass      1.65"), 15, "fMass      9   ");
    run.WriteFile("data/Def/Broken.def", text);
    const std::string script = ModelMenuAt(0.5) + TapAt(2.6, kScriptUp) + TapAt(2.9, kScriptUp) +
                               TapAt(3.2, kScriptUp) + TapAt(3.5, kScriptReturn) + // Broken: stays
                               TapAt(4.0, kScriptEscape) + TapAt(4.3, kScriptEscape) + TapAt(4.6, kScriptEscape) +
                               TapAt(6.0, kScriptEscape);
    run.WriteFile("menu.script", script);
    ProgramResult r = run.Run({"--headless", "--data", data.string(), "--script", "menu.script", "--trace",
                               "trace.csv", "--seconds", "6.5", "--screenshot", "230:broken.png"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    PngImage png;
    ASSERT_TRUE(png.Load(run.Path("broken.png")));
    EXPECT_TRUE(Shows(png, 50, 50, 9, "Model", 14)) << "still in the Model menu after Return on it";
    EXPECT_TRUE(Shows(png, 100, 100, 7, "Broken  (cannot be read)", 15));
    EXPECT_TRUE(Shows(png, 100, 172, 7, "Trainer", 9));
    EXPECT_TRUE(Shows(png, 20, 286, 4, "Aircraft file <Def\\Broken.def>: fMass 9 is outside the range 0.2 to 3", 12))
        << "why, under the list";
    const TraceTable t(run.ReadFile("trace.csv"));
    ASSERT_FALSE(t.models.empty());
    EXPECT_EQ(t.models.back(), "TRAINER") << "the trainer flies on";
}

} // namespace
