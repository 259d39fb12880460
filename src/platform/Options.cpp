/*
 * Holds the run's options and checks the text of those that change the flight. SetFlightOption
 * picks a branch by name, lets a small parser or name test judge the value, and stores it only
 * once it has passed, so a refusal leaves the options as they were and puts a message in why.
 * ResolveFlightSchoolScreens belongs after the options and settings are filled in, since it reads
 * headless, lesson and settings to decide what was left open.
 */
#include "platform/Options.h"

#include "devices/MickeyCounter.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace plat {

Options &Opt()
{
    // Built on the first call; later calls return the same object, so a change made through the
    // reference is seen by the whole program.
    static Options options;
    return options;
}

bool ParseNumber(const std::string &text, double &value)
{
    if (text.empty())
        return false;
    // strtod sets errno on a range error but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    char *end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The end must be the closing null: "0.5s" stops at 's' and is refused, and "1e999" fails
    // through errno. value has been written by then, so callers must not use it after false.
    return errno == 0 && end && *end == 0;
}

bool ParseCount(const std::string &text, long &value)
{
    if (text.empty())
        return false;
    errno = 0;
    char *end = nullptr;
    // Base 10 is fixed, so "010" is ten, and "0x10" stops at 'x' and is refused.
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end && *end == 0;
}

bool IsPlainFileName(const std::string &name)
{
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

bool IsModelName(const std::string &name)
{
    if (name.empty() || name.size() > 64)
        return false;
    // isalnum is undefined for negative values other than EOF, hence the cast for bytes above 127.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            return false;
    return true;
}

namespace {

// A diagnostic's name: a word of letters, digits and '-', or aerofoil:NAME with NAME a plain file
// name (no folder, so that nothing outside the data directory's Aerofoil folder is read).
bool IsDiagnosticName(const std::string &what)
{
    const std::string prefix = "aerofoil:";
    // rfind from position 0 can match only at the start, so this is a prefix test.
    if (what.rfind(prefix, 0) == 0)
        return IsPlainFileName(what.substr(prefix.size()));
    if (what.empty() || what.size() > 64)
        return false;
    for (char c : what)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

// A lesson's number in the list, or its file's name without ".lesson" (letters, digits, '-', '_',
// '.'): never a path, so that nothing outside the lesson folders is named.
bool IsLessonName(const std::string &name)
{
    // Names with a leading dot are refused, "." and ".." among them; a dot further in is allowed.
    if (name.empty() || name.size() > 64 || name[0] == '.')
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '.'))
            return false;
    return true;
}

} // namespace

bool ParseTimeScale(const std::string &text, float &fScale)
{
    double scale = 0.0;
    if (!ParseNumber(text, scale))
        return false;
    // Exact comparison works because 1, 0.5 and 0.25 have exact binary forms. An entry such as
    // 0.1f would not equal the double read from "0.1". fScale is written only on a match.
    for (const TimeScale &t : kTimeScales)
        if (scale == t.fScale) {
            fScale = t.fScale;
            return true;
        }
    return false;
}

int TimeScaleIndex(float fScale)
{
    for (int n = 0; n < kTimeScaleCount; ++n)
        if (kTimeScales[n].fScale == fScale)
            return n;
    return 0;
}

int ControllerDevice(const std::string &name)
{
    // The whole name must be in the table before its prefix picks the device: "mouse-rudder" gives
    // 0, "rc-rudder" 2, "ppm" 1, but "mousepad" gives -1.
    for (const char *c : kControllerNames)
        if (name == c)
            return name.rfind("mouse", 0) == 0 ? 0 : name.rfind("rc", 0) == 0 ? 2 : 1;
    return -1;
}

std::string BuddyJoystick(const std::string &pilot)
{
    const std::string prefix = kBuddyJoystickPrefix;
    if (pilot.rfind(prefix, 0) != 0)
        return "";
    const std::string choice = pilot.substr(prefix.size());
    if (choice.empty() || choice.size() > kMaxBuddyJoystickName || choice.front() == ' ' || choice.back() == ' ')
        return "";
    // A comma would be taken by ParseBuddy as the break between the pilots. Bytes above 127 are
    // refused whether char is signed or not: they fall below ' ' or above '~'.
    for (char c : choice)
        if (c < ' ' || c > '~' || c == ',' || c == '#')
            return "";
    // A number is a device's number (as --joystick takes it), 0-15.
    if (std::all_of(choice.begin(), choice.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        (choice.size() > 2 || std::stoi(choice) > kMaxBuddyJoystickNumber))
        return "";
    // The length test before stoi keeps it to two digits, so it cannot overflow: "15" passes, "16"
    // fails on its value and "015" on its length.
    return choice;
}

bool ParseBuddy(const std::string &value, std::string &instructor, std::string &student, std::string &why)
{
    // The split is at the first comma, so "mouse,rc,ppm" leaves "rc,ppm" as the student, which is
    // no known name.
    const size_t comma = value.find(',');
    const std::string a = value.substr(0, comma), b = comma == std::string::npos ? "" : value.substr(comma + 1);
    auto known = [](const std::string &pilot) { return ControllerDevice(pilot) >= 0 || !BuddyJoystick(pilot).empty(); };
    if (comma == std::string::npos || !known(a) || !known(b)) {
        why = "--buddy wants two controllers, INSTRUCTOR,STUDENT (mouse, mouse-rudder, joystick-2, ..., rc, "
              "rc-rudder, ppm, or joystick:N, joystick:NAME for a joystick device: N 0-15, NAME 1-64 "
              "characters), not '" + value + "'";
        return false;
    }
    // Two joysticks are two devices when one at least is named by its device, and not both alike.
    const std::string ja = BuddyJoystick(a), jb = BuddyJoystick(b);
    // ControllerDevice gives -1 for a "joystick:" name, so such a pilot is set to 1, the joystick,
    // here.
    const int da = ja.empty() ? ControllerDevice(a) : 1, db = jb.empty() ? ControllerDevice(b) : 1;
    // On the same device, "mouse,mouse-rudder" fails because it is not the joystick,
    // "joystick-2,ppm" because neither names a device, and "joystick:1,joystick:1" because the
    // choices match. "joystick-4,joystick:1" and "joystick:0,joystick:1" pass.
    if (da == db && (da != 1 || (ja.empty() && jb.empty()) || ja == jb)) {
        why = "--buddy wants the two pilots on two devices (the mouse, a joystick, the transmitter), not '" +
              value + "'";
        return false;
    }
    instructor = a;
    student = b;
    return true;
}

bool IsFlightOption(const std::string &name)
{
    // These names must match the branches of SetFlightOption; a new option needs an entry in both,
    // and in the message of its last branch.
    for (const char *known : {"dt", "controller", "transmitter", "mouse-dpi", "joystick", "diagnose", "map-joystick",
                              "turbulence", "thermals", "air-seed", "time-scale", "model", "lesson", "buddy",
                              "touchdown-report", "debrief"})
        if (name == known)
            return true;
    return false;
}

bool SetFlightOption(Options &o, const std::string &name, const std::string &value, std::string &why)
{
    if (name == "dt") {
        double dt = 0.0;
        // Written as a negated range so that "nan", which ParseNumber accepts, is refused: its
        // comparisons are both false.
        if (!ParseNumber(value, dt) || !(dt >= kMinDt && dt <= kMaxDt)) {
            why = "--dt wants a number of seconds from 0.001 to 1, not '" + value + "'";
            return false;
        }
        o.dt = dt;
    } else if (name == "controller") {
        bool known = false;
        for (const char *c : kControllerNames)
            known = known || value == c;
        if (!known) {
            why = "unknown controller '" + value + "'";
            return false;
        }
        o.controller = value;
    } else if (name == "transmitter") {
        if (value != "sim") {
            why = "--transmitter knows only 'sim', not '" + value + "'";
            return false;
        }
        o.simTransmitter = true;
    } else if (name == "mouse-dpi") {
        long dpi = 0;
        if (!ParseCount(value, dpi) || dpi < MickeyCounter::kMinDpi || dpi > MickeyCounter::kMaxDpi) {
            why = "--mouse-dpi wants a whole number of counts per inch from 100 to 25600, not '" + value + "'";
            return false;
        }
        o.mouseDpi = static_cast<int>(dpi);
    } else if (name == "joystick") {
        if (value.empty()) {
            why = "--joystick wants a joystick's number or part of its name";
            return false;
        }
        o.joystick = value;
    } else if (name == "diagnose") {
        if (value.empty()) {
            why = "--diagnose needs what to diagnose";
            return false;
        }
        if (!IsDiagnosticName(value)) {
            why = "--diagnose wants a diagnostic's name, or aerofoil:NAME with NAME a file of the data directory's "
                  "Aerofoil folder (no path), not '" + value + "'";
            return false;
        }
        o.diagnose = value;
    } else if (name == "map-joystick") {
        if (value != "yes") {
            why = "--map-joystick takes no value";
            return false;
        }
        o.mapJoystick = true;
    } else if (name == "turbulence" || name == "thermals") {
        const bool bTurbulence = name == "turbulence";
        std::string level;
        // Levels are taken in any case and stored in lower case, unlike controller names, which
        // must match exactly. "Light" becomes "light", and "OFF" ends up as the empty string that
        // stands for off.
        for (char c : value)
            level += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bool known = false;
        if (bTurbulence)
            for (const char *l : kTurbulenceLevels)
                known = known || level == l;
        else
            for (const char *l : kThermalsLevels)
                known = known || level == l;
        if (!known) {
            why = "--" + name + (bTurbulence ? " knows off, light, moderate and strong" : " knows off, few and many") +
                  ", not '" + value + "'";
            return false;
        }
        (bTurbulence ? o.turbulence : o.thermals) = level == "off" ? "" : level;
    } else if (name == "air-seed") {
        long seed = 0;
        if (!ParseCount(value, seed) || seed < 0 || seed > 4294967295L) {
            why = "the air's seed wants a whole number from 0 to 4294967295, not '" + value + "'";
            return false;
        }
        o.airSeed = static_cast<unsigned long>(seed);
    } else if (name == "time-scale") {
        // The field can be passed directly because ParseTimeScale leaves it alone when it fails.
        if (!ParseTimeScale(value, o.timeScale)) {
            why = "--time-scale wants 1, 0.5 or 0.25, not '" + value + "'";
            return false;
        }
    } else if (name == "model") {
        if (!IsModelName(value)) {
            why = "--model wants a model's name (letters, digits, '-' and '_': the base name of a file of the data "
                  "directory's Def folder), not '" + value + "'";
            return false;
        }
        o.model = value;
    } else if (name == "lesson") {
        if (!IsLessonName(value)) {
            why = "--lesson wants a lesson's number or its file's name without .lesson (letters, digits, -, _), not '" +
                  value + "'";
            return false;
        }
        o.lesson = value;
    } else if (name == "buddy") {
        std::string instructor, student;
        // The parse serves as a check here: the two names are dropped and the whole text is kept.
        if (!ParseBuddy(value, instructor, student, why))
            return false;
        o.buddy = value;
    } else if (name == "touchdown-report" || name == "debrief") {
        if (value != "on" && value != "off") {
            why = name + " is on or off, not '" + value + "'";
            return false;
        }
        (name == "debrief" ? o.debrief : o.touchdownReport) = value == "on";
    } else {
        why = "'" + name + "' is not an option that changes the flight (dt, controller, transmitter, mouse-dpi, "
              "joystick, diagnose, map-joystick, turbulence, thermals, air-seed, time-scale, model, lesson, "
              "buddy, touchdown-report, debrief)";
        return false;
    }
    return true;
}

void ResolveFlightSchoolScreens(Options &o)
{
    // A window run shows them as its settings say (on unless the pilot turned them off).
    auto setting = [&](const char *name) {
        // The first entry of that name decides. Only the exact value "off" hides a screen; another
        // value or no entry shows it.
        for (const auto &[n, v] : o.settings)
            if (n == name)
                return v != "off" ? 1 : 0;
        return 1;
    };
    // Only a negative value is still open, so a choice already made stays and a second call
    // changes nothing.
    if (o.touchdownReport < 0)
        o.touchdownReport = o.headless ? !o.lesson.empty() : setting("touchdown-report");
    if (o.debrief < 0)
        o.debrief = o.headless ? !o.lesson.empty() : setting("crash-debrief");
}

} // namespace plat
