#pragma once
// The program's settings, as the command line gave them (app/CommandLine reads argv into them),
// and the options that change the flight, which a journal carries (record/JournalHeader) and a
// replay takes back through the same checks as the command line.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace plat {

struct Options {
    std::string dataDir;          // --data
    bool fullscreen = false;      // --fullscreen
    bool headless = false;        // --headless
    double dt = 1.0 / 60.0;       // --dt
    std::string script;           // --script
    long frames = 0;              // --frames (0: no limit)
    double seconds = 0.0;         // --seconds (0: no limit)
    struct Shot { long page; std::string file; };
    std::vector<Shot> screenshots; // --screenshot N:FILE
    std::string trace;            // --trace
    bool noRender = false;        // --no-render: headless, the flight steps without drawing
    bool simTransmitter = false;  // --transmitter sim
    std::string controller;       // --controller
    std::string diagnose;         // --diagnose
    bool demo = false;            // --demo
    std::string joystick;         // --joystick N|NAME (empty: the first)
    bool mapJoystick = false;     // --map-joystick
    int mouseDpi = 800;           // --mouse-dpi
    bool virtualJoystick = false; // --virtual-joystick (tests): the script's joystick as an SDL virtual one
    std::string record;           // --record FILE: the run's journal
    std::string replay;           // --replay FILE: the journal played
    bool flightRecorder = false;  // --flight-recorder: headless runs keep last-run.journal too
    bool errorBox = false;        // --error-box: a fatal error is also shown in a message box
    std::string audioDevice;      // --audio-device N|NAME: the sound-card transmitter's capture device
    std::string audioFile;        // --audio-file FILE: a recorded capture played instead
    int audioRate = 48000;        // --audio-rate N: the recording's samples a second
    std::string turbulence;       // --turbulence LEVEL (a level's name; empty: off)
    std::string thermals;         // --thermals few|many (empty: off)
    std::string model;            // --model NAME: Def/NAME.def, any case (empty: the trainer)
    unsigned long airSeed = 0;    // the seed of the air's random streams (journaled)
    float timeScale = 1.0f;       // --time-scale: 1, or 0.5 and 0.25 for slow motion
    std::string lesson;           // --lesson N|NAME: the lesson flown at once, without the menus
    std::string buddy;            // --buddy INSTRUCTOR,STUDENT: two controllers' names (empty: one pilot)
    // The touchdown report and the crash debrief: 1 shown, 0 not, -1 as the run's kind has them
    // (ResolveFlightSchoolScreens); --debrief turns both on, a journal says what the recording had.
    int touchdownReport = -1;
    int debrief = -1;
    bool logbook = false;         // --logbook: a headless run keeps the logbook too
    bool lessonsMenu = true;      // the top menu offers "Lessons" (a journal of an earlier version: not)
    bool settingsFlag = false;    // --settings: a headless run reads and writes settings.conf too
    bool noSettings = false;      // --no-settings: the defaults, and nothing written
    // The settings this run starts with (settings.conf's, the defaults or a journal's), by name,
    // and the file they are written back to (empty: none, as for a replay or --no-settings).
    std::vector<std::pair<std::string, std::string>> settings;
    std::string settingsFile;
};
// The settings of this run.
Options &Opt();

// The bounds of the numeric options.
inline constexpr double kMinDt = 0.001, kMaxDt = 1.0; // --dt, seconds
inline constexpr double kMaxSeconds = 86400.0;        // --seconds: a day of simulated time
// The controllers of --controller.
inline constexpr const char *kControllerNames[] = {"mouse",      "mouse-rudder",      "joystick-2",
                                                   "joystick-2-rudder", "joystick-3", "joystick-3-rudder",
                                                   "joystick-4", "rc",                "rc-rudder",
                                                   "ppm"};
// The levels of --turbulence and --thermals, from off (each option's value is one of its names).
inline constexpr const char *kTurbulenceLevels[] = {"off", "light", "moderate", "strong"};
inline constexpr const char *kThermalsLevels[] = {"off", "few", "many"};
// The time scales of --time-scale, the G key and the Training menu, in the order G steps them:
// the option's value, the scale, and how the screen shows it.
struct TimeScale {
    const char *strOption;
    float fScale;
    const char *strShown;
};
inline constexpr TimeScale kTimeScales[] = {{"1", 1.0f, "x1"}, {"0.5", 0.5f, "x1/2"}, {"0.25", 0.25f, "x1/4"}};
inline constexpr int kTimeScaleCount = sizeof kTimeScales / sizeof kTimeScales[0];
// The index of a scale in kTimeScales (0, real time, for any other).
int TimeScaleIndex(float fScale);
// A time scale from its text: the number of one of kTimeScales, however written ("0.5", ".50");
// false for any other (the command line's --time-scale, a journal's, a lesson's).
bool ParseTimeScale(const std::string &text, float &fScale);

// A whole text as a number (strtod: "inf" and "nan" read as such), or as a whole decimal number;
// false for anything else.
bool ParseNumber(const std::string &text, double &value);
bool ParseCount(const std::string &text, long &value);

// A file's name without any folder in it (no '/', no '\\', not "." or "..").
bool IsPlainFileName(const std::string &name);
// A model's name as --model takes it: 1 to 64 letters, digits, '-' and '_' (the base name of a
// file of the data directory's Def folder, so nothing else is ever read for it).
bool IsModelName(const std::string &name);

// The device a controller of kControllerNames flies with: 0 the mouse, 1 the joystick (the
// sound-card transmitter is read as one), 2 the RC transmitter interface; -1 for another name.
int ControllerDevice(const std::string &name);
// A buddy box's pilot on a joystick device of his own, "joystick:N" or "joystick:NAME" (flying the
// joystick-4 controller): the device's choice as --joystick takes it (N 0-15, or 1 to
// kMaxBuddyJoystickName printable characters, neither ',' nor '#', no space at either end); empty
// for another name.
constexpr const char *kBuddyJoystickPrefix = "joystick:";
constexpr size_t kMaxBuddyJoystickName = 64;
constexpr int kMaxBuddyJoystickNumber = 15;
std::string BuddyJoystick(const std::string &pilot);
// The two controllers of a buddy box, "INSTRUCTOR,STUDENT", each a name of kControllerNames or a
// joystick device (BuddyJoystick), on two different devices (two joysticks: one at least named by
// its device, the two not alike); false with why.
bool ParseBuddy(const std::string &value, std::string &instructor, std::string &student, std::string &why);

// The options that change the flight, by name without "--": dt, controller, transmitter,
// mouse-dpi, joystick, diagnose, map-joystick (its value "yes"), turbulence, thermals, air-seed,
// time-scale, model, lesson, buddy, touchdown-report and debrief (their values "on" or "off").
bool IsFlightOption(const std::string &name);
// Sets one of them from its text, checked as the command line checks it; false with why (the
// command line's message, such as "--dt wants ...") and o unchanged. A diagnostic is named by a
// word, or aerofoil:NAME with NAME a file of the data directory's Aerofoil folder, never a path.
bool SetFlightOption(Options &o, const std::string &name, const std::string &value, std::string &why);
// The touchdown report and the crash debrief when no option chose them: in a window run as its
// settings (touchdown-report, crash-debrief) say, in a headless run only in a lesson.
void ResolveFlightSchoolScreens(Options &o);

} // namespace plat
