/*
 * Turns the argument strings into the fields of Options and refuses a run whose options contradict
 * each other before anything is opened. ParseCommandLine walks the arguments once, storing each
 * value as it is checked, and then tests combinations, since these can be judged only when the
 * last argument is in. Its result tells main whether to run, print a text or end with an error
 * message. OutputOverInput is a separate, later step that looks at the disk: main calls it once
 * the demo's journal path is filled in and before an output is written. All of them report by
 * return value and print nothing themselves.
 */
#include "app/CommandLine.h"

#include "devices/AudioFileSource.h"
#include "platform/Options.h"

#include <sys/stat.h>

namespace plat {

// One string literal joined from its lines, so the caller prints it and never frees it. It is kept
// by hand apart from the parser: a new option needs a line here, a branch in ParseCommandLine and,
// if it takes a value, its name in needsValue there.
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
           "                        rc, rc-rudder, ppm (a transmitter through the sound card)\n"
           "  --diagnose WHAT       run one diagnostic screen and end: input, joystick,\n"
           "                        joystick-devices, transmitter, transmitter-signal,\n"
           "                        transmitter-pulses, ppm (the sound-card transmitter's\n"
           "                        signal), latency (the input check), aerofoil:NAME (a file\n"
           "                        of the data's Aerofoil folder)\n"
           "  --audio-device N|NAME the sound card's capture device for --controller ppm: its\n"
           "                        number or part of its name (default the first)\n"
           "  --audio-file FILE     play a recorded capture (raw signed 16-bit little-endian mono)\n"
           "                        instead of the sound card, at the pace of the clock\n"
           "  --audio-rate N        the recording's samples a second (default 48000)\n"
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
           "  --lesson N|NAME       fly a lesson of the flight school at once: its number in the\n"
           "                        list or its file's name; its result goes to standard output\n"
           "                        (headless: the run ends with the lesson)\n"
           "  --debrief             headless: show the touchdown report and the crash debrief\n"
           "  --logbook             headless: keep the logbook (logbook.csv) as window runs do\n"
           "  --error-box           also show a fatal error in a message box (for desktop starts)\n"
           "  --turbulence LEVEL    start with turbulence and gusts: off, light, moderate, strong\n"
           "  --thermals few|many   start with thermals over the field (or off)\n"
           "  --time-scale S        start in slow motion: 1 (real time), 0.5 or 0.25\n"
           "  --model NAME          fly this model: a file of the data's Def folder without\n"
           "                        .def, any case (trainer, glider, sport)\n"
           "  --buddy A,B           a buddy box: the instructor flies controller A, the student B\n"
           "                        (two of the --controller names, or joystick:N,\n"
           "                        joystick:NAME for a joystick device; on two devices)\n"
           "  --settings            headless: read and write settings.conf as a window run does\n"
           "  --no-settings         start from the default settings and write none\n"
           "  --help                show this text\n"
           "  --version             show the version\n";
}

// Compares files by identity rather than by path text, so "run.csv", "./run.csv" and a link to it
// count as one. The demo is covered only after RunProgram has put its journal's path into
// o.replay; before that the entry is empty and is passed over. The first clash found is the one
// reported.
std::string OutputOverInput(const Options &o)
{
    // A vector, because --screenshot can be given several times and each shot adds its own entry.
    // An option that was not given stays in the list with an empty path.
    std::vector<std::pair<std::string, std::string>> outputs = {{"--trace", o.trace}, {"--record", o.record}};
    for (const Options::Shot &shot : o.screenshots)
        outputs.emplace_back("--screenshot", shot.file);
    // The demo's journal sits in the same field as a replay's, so the label is chosen here to name
    // the option the user really typed.
    const std::pair<std::string, std::string> inputs[] = {
        {"--script", o.script}, {o.demo ? "--demo" : "--replay", o.replay}, {"--audio-file", o.audioFile}};
    for (const auto &[outputOption, output] : outputs) {
        // The word struct is needed: the function stat has the same name and would hide the type.
        struct stat out {};
        // An output that does not exist yet cannot be one of the inputs, so a failing stat means
        // there is nothing to lose. The usual first run with a new trace file leaves the loop
        // here.
        if (output.empty() || ::stat(output.c_str(), &out) != 0)
            continue;
        for (const auto &[inputOption, input] : inputs) {
            struct stat in {};
            // An inode number is unique only within its device, so both must match. stat follows
            // symbolic links, and hard links share the inode, so either kind is caught. An input
            // that does not exist is passed over; this function does not report it.
            if (!input.empty() && ::stat(input.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino)
                return outputOption + " " + output + " is the file " + inputOption + " reads (" + input +
                       "); writing it would destroy it";
        }
    }
    return "";
}

// Options is filled as the loop goes, so after an error it holds whatever the earlier arguments
// set, and the caller must look at the action first. An option given twice keeps its last value,
// except --screenshot, which collects.
CommandLine ParseCommandLine(const std::vector<std::string> &args, Options &o)
{
    CommandLine result;
    // Sets the action to Error over a Help or Version seen earlier, so "--help --frames 0" ends as
    // an error and not with the usage text.
    auto fail = [&](const std::string &message) {
        result.action = CommandAction::Error;
        result.error = message;
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        // The first equals sign splits name and value, so a value may hold more of them:
        // "--trace=a=b.csv" gives the name "--trace" and the value "a=b.csv".
        size_t eq = name.find('=');
        if (name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        // Takes the value after the equals sign or else the next argument, and then moves i on so
        // that the loop does not read the value as an option. The next argument is taken whatever
        // it looks like: "--trace --headless" names a trace file "--headless".
        auto takeValue = [&]() -> bool {
            if (hasValue)
                return true;
            if (i + 1 >= args.size())
                return false;
            value = args[++i];
            return true;
        };
        // Decided before the branches below, which can then rely on value being filled in. An
        // option missing from this list would reach its branch with an empty value, and its
        // argument would be read as the next option.
        bool needsValue = name == "--data" || name == "--dt" || name == "--script" || name == "--frames" ||
                          name == "--seconds" || name == "--screenshot" || name == "--trace" ||
                          name == "--transmitter" || name == "--controller" || name == "--diagnose" ||
                          name == "--joystick" || name == "--mouse-dpi" || name == "--record" ||
                          name == "--replay" || name == "--audio-device" || name == "--audio-file" ||
                          name == "--audio-rate" || name == "--turbulence" || name == "--thermals" ||
                          name == "--time-scale" || name == "--model" || name == "--lesson" || name == "--buddy";
        // Fails only when the option is the last argument and has no equals sign. An empty value
        // passes, as in "--trace=", and is left to the option's own branch.
        if (needsValue && !takeValue())
            return fail("option " + name + " needs a value");
        if (!needsValue && hasValue)
            return fail("option " + name + " takes no value");

        // Help and version only set the action and the loop goes on, so of the two the last one
        // given wins and a bad option after them is still reported.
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
        else if (name == "--debrief")
            o.debrief = o.touchdownReport = 1;
        else if (name == "--logbook")
            o.logbook = true;
        else if (name == "--no-render")
            o.noRender = true;
        else if (name == "--settings")
            o.settingsFlag = true;
        else if (name == "--no-settings")
            o.noSettings = true;
        else if (IsFlightOption(name.substr(2)) && name != "--touchdown-report") {
            // The flight options are parsed elsewhere, under their names without the two dashes;
            // one that takes no value arrives with an empty string. The text put into why becomes
            // the error message. --touchdown-report is kept out of this branch and, as no later
            // one takes it, ends as an unknown option.
            std::string why;
            if (!SetFlightOption(o, name.substr(2), value, why))
                return fail(why);
        } else if (name == "--data" || name == "--script" || name == "--trace") {
            // An empty name is no file: taken as not given, it would quietly drop what was asked.
            if (value.empty())
                return fail(name + (name == "--data" ? " needs a folder" : " needs a file"));
            (name == "--data" ? o.dataDir : name == "--script" ? o.script : o.trace) = value;
        } else if (name == "--audio-device" || name == "--audio-file") {
            if (value.empty())
                return fail(name + (name == "--audio-file" ? " needs a file"
                                                           : " wants a capture device's number or part of its name"));
            (name == "--audio-file" ? o.audioFile : o.audioDevice) = value;
        } else if (name == "--audio-rate") {
            long rate = 0;
            // The limits come from AudioFileSource, but the message spells them out, so both must
            // change together. The check also comes before the narrowing to int below.
            if (!ParseCount(value, rate) || rate < AudioFileSource::kMinRate || rate > AudioFileSource::kMaxRate)
                return fail("--audio-rate wants a whole number of samples a second from 8000 to 192000, not '" +
                            value + "'");
            o.audioRate = static_cast<int>(rate);
        } else if (name == "--record" || name == "--replay") {
            if (value.empty())
                return fail(name + " needs a journal file");
            (name == "--record" ? o.record : o.replay) = value;
        } else if (name == "--flight-recorder")
            o.flightRecorder = true;
        else if (name == "--seconds") {
            // Written as a negated range so that a NaN, for which both comparisons are false,
            // would be refused too. The 86400 in the message is typed by hand beside kMaxSeconds.
            if (!ParseNumber(value, o.seconds) || !(o.seconds > 0.0 && o.seconds <= kMaxSeconds))
                return fail("--seconds wants a number of seconds above 0 and at most 86400, not '" + value + "'");
        } else if (name == "--frames") {
            if (!ParseCount(value, o.frames) || o.frames <= 0)
                return fail("--frames wants a whole number above 0, not '" + value + "'");
        } else if (name == "--screenshot") {
            size_t colon = value.find(':');
            Options::Shot shot;
            // The missing colon must be tested first, since npos + 1 wraps to 0 and would pass the
            // last test. For "3:out.png" the colon is at 1, giving page 3 and the file "out.png";
            // "3:" has 2 characters, so colon + 1 reaches the end and is refused. Only the first
            // colon splits, so the file name may contain others.
            if (colon == std::string::npos || !ParseCount(value.substr(0, colon), shot.page) || shot.page <= 0 ||
                colon + 1 >= value.size())
                return fail("--screenshot wants N:FILE with N a page number from 1, not '" + value + "'");
            shot.file = value.substr(colon + 1);
            o.screenshots.push_back(shot);
        } else {
            return fail("unknown option '" + args[i] + "'");
        }
    }
    // This and the tests below apply only to a real run, so --help and --version still work beside
    // options that exclude each other. --demo with --script is not tested here; RunProgram refuses
    // that pair.
    if (result.action == CommandAction::Run && !o.replay.empty() && (!o.script.empty() || o.demo))
        return fail("--replay plays the journal's own events; leave out --script and --demo");
    // Both fields are tested because --demo does not fill o.replay until RunProgram resolves the
    // journal's path.
    if (result.action == CommandAction::Run && (!o.replay.empty() || o.demo) && !o.lesson.empty())
        return fail(std::string(o.demo ? "--demo" : "--replay") + " plays what its journal recorded; leave out --lesson");
    // A replay and the demo run what their journal recorded: a diagnostic or the mapping asked for
    // beside them would be dropped in silence.
    if (result.action == CommandAction::Run && (!o.replay.empty() || o.demo) && (!o.diagnose.empty() || o.mapJoystick))
        return fail(std::string(o.demo ? "--demo" : "--replay") + " plays what its journal recorded; leave out " +
                    (o.diagnose.empty() ? "--map-joystick" : "--diagnose"));
    if (result.action == CommandAction::Run && o.settingsFlag && o.noSettings)
        return fail("--settings and --no-settings exclude each other");
    if (result.action == CommandAction::Run && o.settingsFlag && (!o.replay.empty() || o.demo))
        return fail("a replay plays with its journal's settings; leave out --settings");
    if (result.action == CommandAction::Run && o.noRender && !o.screenshots.empty())
        return fail("--no-render draws no page to take a screenshot of; leave out --screenshot");
    // Judged by the --headless flag as typed. RunProgram may turn a demo headless when it finds no
    // display, but that comes later, so "--demo --seconds 5" is refused here on such a machine
    // too.
    if (result.action == CommandAction::Run && !o.headless) {
        // The virtual joystick is the one case in which a window run plays a script.
        if (!o.script.empty() && !o.virtualJoystick)
            return fail("--script needs --headless");
        // An accepted value is above 0, so this tells whether --seconds was given.
        if (o.seconds > 0.0)
            return fail("--seconds needs --headless");
        if (o.noRender)
            return fail("--no-render needs --headless");
    }
    return result;
}

} // namespace plat
