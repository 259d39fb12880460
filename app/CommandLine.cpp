#include "app/CommandLine.h"

#include "devices/MickeyCounter.h"
#include "platform/Options.h"

#include <cerrno>
#include <cstdlib>

namespace plat {

namespace {

const char *const kControllers[] = {"mouse",      "mouse-rudder",      "joystick-2", "joystick-2-rudder",
                                    "joystick-3", "joystick-3-rudder", "joystick-4", "rc",
                                    "rc-rudder"};

bool ParseNumber(const std::string &text, double &value)
{
    if (text.empty())
        return false;
    errno = 0;
    char *end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == 0;
}

bool ParseCount(const std::string &text, long &value)
{
    if (text.empty())
        return false;
    errno = 0;
    char *end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end && *end == 0;
}

} // namespace

const char *UsageText()
{
    return "Usage: volantor [OPTION]...\n"
           "A flight simulator for radio-controlled model aeroplanes.\n"
           "It starts in its menus: \"Fly\" (or Escape) starts a flight, Escape in the flight\n"
           "returns to the menus, \"Exit Simulator\" ends the program.\n"
           "\n"
           "  --data DIR            the data directory\n"
           "  --fullscreen          start full screen (F11 toggles)\n"
           "  --headless            no window and no sound; simulated clock and scripted input\n"
           "  --dt SECONDS          headless: simulated time between two page flips (default 1/60)\n"
           "  --script FILE         headless: input events to play\n"
           "  --frames N            end after the N-th shown page\n"
           "  --seconds S           headless: end when the simulated clock passes S\n"
           "  --screenshot N:FILE   write the N-th shown page as a 640x350 PNG (repeatable)\n"
           "  --trace FILE          one CSV row per flight frame\n"
           "  --no-render           headless: step the flight without drawing (the same trace)\n"
           "  --transmitter sim     use the simulated transmitter interface\n"
           "  --controller TYPE     start with this controller: mouse, mouse-rudder, joystick-2,\n"
           "                        joystick-2-rudder, joystick-3, joystick-3-rudder, joystick-4,\n"
           "                        rc, rc-rudder\n"
           "  --diagnose WHAT       run one diagnostic screen and end: input, joystick,\n"
           "                        joystick-devices, transmitter, transmitter-signal,\n"
           "                        transmitter-pulses, aerofoil:FILE\n"
           "  --joystick N|NAME     the joystick to fly with: its number or part of its name\n"
           "                        (default the first)\n"
           "  --map-joystick        map and reverse the joystick's axes interactively, then calibrate\n"
           "  --mouse-dpi N         the mouse's sensor counts per inch, 100-25600 (default 800)\n"
           "  --virtual-joystick    tests: play --script's joystick in the window on an SDL virtual one\n"
           "  --record FILE         write every input event and clock reading to a journal\n"
           "  --replay FILE         play a journal, in the window or headless; the trace is that\n"
           "                        of the recording\n"
           "  --flight-recorder     headless: keep the flight recorder's journal as a window run\n"
           "                        does (last-run.journal)\n"
           "  --demo                play the demo flight shipped with the data\n"
           "  --error-box           also show a fatal error in a message box (for desktop starts)\n"
           "  --help                show this text\n"
           "  --version             show the version\n";
}

CommandLine ParseCommandLine(const std::vector<std::string> &args, Options &o)
{
    CommandLine result;
    auto fail = [&](const std::string &message) {
        result.action = CommandAction::Error;
        result.error = message;
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        size_t eq = name.find('=');
        if (name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (hasValue)
                return true;
            if (i + 1 >= args.size())
                return false;
            value = args[++i];
            return true;
        };
        bool needsValue = name == "--data" || name == "--dt" || name == "--script" || name == "--frames" ||
                          name == "--seconds" || name == "--screenshot" || name == "--trace" ||
                          name == "--transmitter" || name == "--controller" || name == "--diagnose" ||
                          name == "--joystick" || name == "--mouse-dpi" || name == "--record" ||
                          name == "--replay";
        if (needsValue && !takeValue())
            return fail("option " + name + " needs a value");
        if (!needsValue && hasValue)
            return fail("option " + name + " takes no value");

        if (name == "--help")
            result.action = CommandAction::Help;
        else if (name == "--version")
            result.action = CommandAction::Version;
        else if (name == "--fullscreen")
            o.fullscreen = true;
        else if (name == "--headless")
            o.headless = true;
        else if (name == "--demo")
            o.demo = true;
        else if (name == "--map-joystick")
            o.mapJoystick = true;
        else if (name == "--virtual-joystick")
            o.virtualJoystick = true;
        else if (name == "--error-box")
            o.errorBox = true;
        else if (name == "--no-render")
            o.noRender = true;
        else if (name == "--joystick") {
            if (value.empty())
                return fail("--joystick wants a joystick's number or part of its name");
            o.joystick = value;
        } else if (name == "--mouse-dpi") {
            long dpi = 0;
            if (!ParseCount(value, dpi) || dpi < MickeyCounter::kMinDpi || dpi > MickeyCounter::kMaxDpi)
                return fail("--mouse-dpi wants a whole number of counts per inch from 100 to 25600, not '" + value +
                            "'");
            o.mouseDpi = static_cast<int>(dpi);
        }
        else if (name == "--data")
            o.dataDir = value;
        else if (name == "--record" || name == "--replay") {
            if (value.empty())
                return fail(name + " needs a journal file");
            (name == "--record" ? o.record : o.replay) = value;
        } else if (name == "--flight-recorder")
            o.flightRecorder = true;
        else if (name == "--script")
            o.script = value;
        else if (name == "--trace")
            o.trace = value;
        else if (name == "--diagnose") {
            if (value.empty())
                return fail("--diagnose needs what to diagnose");
            o.diagnose = value;
        } else if (name == "--dt") {
            if (!ParseNumber(value, o.dt) || !(o.dt > 0.0) || o.dt > 1.0)
                return fail("--dt wants a number of seconds above 0 and at most 1, not '" + value + "'");
        } else if (name == "--seconds") {
            if (!ParseNumber(value, o.seconds) || !(o.seconds > 0.0))
                return fail("--seconds wants a number of seconds above 0, not '" + value + "'");
        } else if (name == "--frames") {
            if (!ParseCount(value, o.frames) || o.frames <= 0)
                return fail("--frames wants a whole number above 0, not '" + value + "'");
        } else if (name == "--screenshot") {
            size_t colon = value.find(':');
            Options::Shot shot;
            if (colon == std::string::npos || !ParseCount(value.substr(0, colon), shot.page) || shot.page <= 0 ||
                colon + 1 >= value.size())
                return fail("--screenshot wants N:FILE with N a page number from 1, not '" + value + "'");
            shot.file = value.substr(colon + 1);
            o.screenshots.push_back(shot);
        } else if (name == "--transmitter") {
            if (value != "sim")
                return fail("--transmitter knows only 'sim', not '" + value + "'");
            o.simTransmitter = true;
        } else if (name == "--controller") {
            bool known = false;
            for (const char *c : kControllers)
                known = known || value == c;
            if (!known)
                return fail("unknown controller '" + value + "'");
            o.controller = value;
        } else {
            return fail("unknown option '" + args[i] + "'");
        }
    }
    if (result.action == CommandAction::Run && !o.replay.empty() && (!o.script.empty() || o.demo))
        return fail("--replay plays the journal's own events; leave out --script and --demo");
    if (result.action == CommandAction::Run && o.noRender && !o.screenshots.empty())
        return fail("--no-render draws no page to take a screenshot of; leave out --screenshot");
    if (result.action == CommandAction::Run && !o.headless) {
        if (!o.script.empty() && !o.virtualJoystick)
            return fail("--script needs --headless");
        if (o.seconds > 0.0)
            return fail("--seconds needs --headless");
        if (o.noRender)
            return fail("--no-render needs --headless");
    }
    return result;
}

} // namespace plat
