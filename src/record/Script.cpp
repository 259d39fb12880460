/*
 * Turns the text of an input script into a list of ScriptEvent values ordered by time. Load reads
 * the file and hands its text to Parse, which feeds it line by line to ParseLine; that splits a
 * line into words, takes the first as the time and picks the grammar by the second. The small
 * parsers at the top check single words and report failure by returning false. The reason for a
 * bad line travels back up in a string, and Load prints it with the line number and exits with
 * status 1.
 */
#include "platform/DeviceReadings.h"
#include "platform/Exit.h"
#include "platform/InputFile.h"
#include "record/Script.h"

#include "input/KeyCodes.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace plat {

namespace {

// A whole word as an integer, decimal or 0x-hex, within [lo, hi].
bool ParseInt(const std::string &word, long lo, long hi, int &value)
{
    if (word.empty())
        return false;
    const char *s = word.c_str();
    int base = 10;
    const char *digits = s;
    // The sign is skipped only to find a 0x prefix behind it; strtol still gets the whole word, so
    // "-0x10" gives -16.
    if (*digits == '+' || *digits == '-')
        ++digits;
    // Base 10 is the default rather than strtol's own detection, so a leading zero does not mean
    // octal: "010" is 10.
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        base = 16;
    if (*digits == '\0' || (base == 16 && digits[2] == '\0'))
        return false;
    // strtol reports overflow through errno but does not clear it on success, so an old error
    // would otherwise reject a good number.
    errno = 0;
    char *end = nullptr;
    long v = std::strtol(s, &end, base);
    // The end check refuses trailing characters, as in "12abc". The range is tested while the
    // value is still a long, before the cast to int could cut it, and the caller's value is left
    // alone on failure.
    if (errno != 0 || *end != '\0' || v < lo || v > hi)
        return false;
    value = static_cast<int>(v);
    return true;
}

// The first character must be a digit or a point, which keeps out signs and the words "inf" and
// "nan" that strtod would accept. A lone "." passes that test but fails at the end check, since
// strtod converts nothing. The cap of 1e9 seconds is 1e15 microseconds, well inside 64 bits.
bool ParseSeconds(const std::string &word, double &seconds)
{
    if (word.empty() || !(std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '.'))
        return false;
    errno = 0;
    char *end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < 0.0 || v > 1e9)
        return false;
    seconds = v;
    return true;
}

bool ParseUpDown(const std::string &word, bool &down)
{
    if (word == "down")
        down = true;
    else if (word == "up")
        down = false;
    else
        return false;
    return true;
}

// Rounds to the nearest microsecond, so a product that lands just under a whole number does not
// lose one; 1.5 becomes 1500000.
uint64_t ToMicros(double seconds) { return static_cast<uint64_t>(std::llround(seconds * 1e6)); }

// Takes exactly 32 hex digits in either case, with no dashes or braces.
bool IsGuid(const std::string &s)
{
    if (s.size() != 32)
        return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// "joystick device attach|detach|axis|button ...": the window's real joystick.
bool ParseDevice(const std::vector<std::string> &w, ScriptEvent &e, std::vector<ScriptEvent> &events, std::string &why)
{
    // The words before this one are the time, the joystick and "device", so the action is the
    // fourth word.
    const std::string what = w.size() >= 4 ? w[3] : "";
    // Eight words is a minimum, not an exact count, because the device name at the end may be
    // several words long.
    if (what == "attach" && w.size() >= 8) {
        if (!ParseInt(w[4], 0, kMaxRawAxes, e.a) || !ParseInt(w[5], 0, kMaxRawButtons, e.b) || !IsGuid(w[6])) {
            why = "expected \"<seconds> joystick device attach <axes 0-16> <buttons 0-32> <guid> <name>\"";
            return false;
        }
        e.kind = ScriptEvent::DEV_ATTACH;
        e.guid = w[6];
        // The name was split at blanks with the rest of the line, so it is joined again with
        // single spaces; a run of blanks inside it shrinks to one.
        for (size_t i = 7; i < w.size(); ++i)
            e.name += (i > 7 ? " " : "") + w[i];
    } else if (what == "detach" && w.size() == 4) {
        e.kind = ScriptEvent::DEV_DETACH;
    } else if (what == "axis" && w.size() == 6 && ParseInt(w[4], 0, kMaxRawAxes - 1, e.a) &&
               ParseInt(w[5], -32768, 32767, e.b)) {
        e.kind = ScriptEvent::DEV_AXIS;
    } else if (what == "button" && w.size() == 6 && ParseInt(w[4], 0, kMaxRawButtons - 1, e.a) &&
               ParseUpDown(w[5], e.down)) {
        e.kind = ScriptEvent::DEV_BUTTON;
    } else {
        // An axis or button number out of range also ends up here, because those numbers are
        // parsed inside the conditions above. The event may be half filled by then, but it is not
        // added to the list.
        why = "expected \"<seconds> joystick device attach <axes> <buttons> <guid> <name>\", \"... detach\", "
              "\"... axis <0-15> <-32768..32767>\" or \"... button <0-31> down|up\"";
        return false;
    }
    events.push_back(e);
    return true;
}

} // namespace

// Appends nothing for a blank or comment line, two events for a key tap and one for any other
// valid line. When it returns false, why is set and nothing from this line has been added.
bool Script::ParseLine(const std::string &rawLine, std::vector<ScriptEvent> &events, std::string &why)
{
    // Everything from the first # is dropped, even in the middle of a word. Without one, find
    // gives npos and substr keeps the whole line.
    std::string line = rawLine.substr(0, rawLine.find('#'));
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;)
        w.push_back(word);
    if (w.empty())
        return true;

    double seconds = 0.0;
    if (!ParseSeconds(w[0], seconds)) {
        why = "the time \"" + w[0] + "\" is not a number of seconds";
        return false;
    }
    if (w.size() < 2) {
        why = "an event is missing after the time";
        return false;
    }
    ScriptEvent e;
    e.micros = ToMicros(seconds);
    const std::string &device = w[1];
    // The count includes the time and the device word, so "quit" expects 2 and "key down 30"
    // expects 4.
    auto expectWords = [&](size_t n, const char *form) {
        if (w.size() != n) {
            why = std::string("expected \"<seconds> ") + form + "\"";
            return false;
        }
        return true;
    };

    if (device == "quit") {
        if (!expectWords(2, "quit"))
            return false;
        e.kind = ScriptEvent::QUIT;
    } else if (device == "key") {
        if (!expectWords(4, "key down|up|tap <code>"))
            return false;
        // A word that reads as a number from 1 to 255 is taken as an index, and the name lookup is
        // not tried. Anything else, a number out of range included, is looked up as a name, where
        // 0 means no such key.
        if (!ParseInt(w[3], 1, 255, e.a) && (e.a = KeyIndexOfName(w[3].c_str())) == 0) {
            why = "the key code \"" + w[3] + "\" is not a key-state index 1-255 (decimal or 0x-hex) nor a key's name";
            return false;
        }
        if (w[2] == "down" || w[2] == "tap") {
            e.kind = ScriptEvent::KEY_DOWN;
        } else if (w[2] == "up") {
            e.kind = ScriptEvent::KEY_UP;
        } else {
            why = "the key action \"" + w[2] + "\" is not down, up or tap";
            return false;
        }
        events.push_back(e);
        // A tap is a press and a release 100000 microseconds later: at 2 seconds, events at
        // 2000000 and 2100000. The release may lie after events from following lines, which the
        // sort in Parse puts right.
        if (w[2] == "tap") {
            e.kind = ScriptEvent::KEY_UP;
            e.micros += 100000;
            events.push_back(e);
        }
        return true;
    } else if (device == "mouse") {
        if (w.size() >= 3 && (w[2] == "move" || w[2] == "counts")) {
            const bool bCounts = w[2] == "counts";
            if (!expectWords(5, bCounts ? "mouse counts <dx> <dy>" : "mouse move <dx> <dy>"))
                return false;
            if (!ParseInt(w[3], -1000000, 1000000, e.a) || !ParseInt(w[4], -1000000, 1000000, e.b)) {
                why = "the mouse motion \"" + w[3] + " " + w[4] + "\" is not two whole numbers of " +
                      (bCounts ? "counts" : "mickeys");
                return false;
            }
            e.kind = bCounts ? ScriptEvent::MOUSE_COUNTS : ScriptEvent::MOUSE_MOVE;
        } else if (w.size() >= 3 && w[2] == "button") {
            if (!expectWords(5, "mouse button left|middle|right down|up"))
                return false;
            if (w[3] == "left")
                e.a = 0;
            else if (w[3] == "middle")
                e.a = 1;
            else if (w[3] == "right")
                e.a = 2;
            else {
                why = "the mouse button \"" + w[3] + "\" is not left, middle or right";
                return false;
            }
            if (!ParseUpDown(w[4], e.down)) {
                why = "the button action \"" + w[4] + "\" is not down or up";
                return false;
            }
            e.kind = ScriptEvent::MOUSE_BUTTON;
        } else {
            why = "expected \"<seconds> mouse move|counts <dx> <dy>\" or \"<seconds> mouse button left|middle|right down|up\"";
            return false;
        }
    } else if (device == "joystick" || device == "joystick2") {
        e.unit = device == "joystick2" ? 1 : 0;
        const std::string what = w.size() >= 3 ? w[2] : "";
        // ParseDevice adds the event itself, so its result is returned directly; going on to the
        // end of this function would add it twice.
        if (what == "device")
            return ParseDevice(w, e, events, why);
        if (what == "connect" || what == "disconnect") {
            if (!expectWords(3, "joystick connect|disconnect"))
                return false;
            e.kind = what == "connect" ? ScriptEvent::JOY_CONNECT : ScriptEvent::JOY_DISCONNECT;
        } else if (what == "axis") {
            if (!expectWords(5, "joystick axis <0-3> <count 0-384>"))
                return false;
            if (!ParseInt(w[3], 0, 3, e.a)) {
                why = "the joystick axis \"" + w[3] + "\" is not 0-3";
                return false;
            }
            if (!ParseInt(w[4], 0, 384, e.b)) {
                why = "the joystick count \"" + w[4] + "\" is not 0-384";
                return false;
            }
            e.kind = ScriptEvent::JOY_AXIS;
        } else if (what == "raw-axis") {
            if (!expectWords(5, "joystick raw-axis <0-7> <-32768..32767>"))
                return false;
            if (!ParseInt(w[3], 0, 7, e.a)) {
                why = "the device axis \"" + w[3] + "\" is not 0-7";
                return false;
            }
            if (!ParseInt(w[4], -32768, 32767, e.b)) {
                why = "the axis position \"" + w[4] + "\" is not -32768..32767";
                return false;
            }
            e.kind = ScriptEvent::JOY_RAW_AXIS;
        } else if (what == "button") {
            if (!expectWords(5, "joystick button <0-3> down|up"))
                return false;
            if (!ParseInt(w[3], 0, 3, e.a)) {
                why = "the joystick button \"" + w[3] + "\" is not 0-3";
                return false;
            }
            if (!ParseUpDown(w[4], e.down)) {
                why = "the button action \"" + w[4] + "\" is not down or up";
                return false;
            }
            e.kind = ScriptEvent::JOY_BUTTON;
        } else {
            why = "expected \"<seconds> joystick connect|disconnect|axis|raw-axis|button ...\"";
            return false;
        }
    } else if (device == "transmitter") {
        const std::string what = w.size() >= 3 ? w[2] : "";
        if (what == "channel") {
            if (!expectWords(5, "transmitter channel <1-9> <raw value>"))
                return false;
            if (!ParseInt(w[3], 1, 9, e.a)) {
                why = "the transmitter channel \"" + w[3] + "\" is not 1-9";
                return false;
            }
            if (!ParseInt(w[4], 0, 65535, e.b)) {
                why = "the raw value \"" + w[4] + "\" is not 0-65535";
                return false;
            }
            e.kind = ScriptEvent::TX_CHANNEL;
        } else if (what == "unplug" || what == "plug") {
            if (!expectWords(3, "transmitter unplug|plug"))
                return false;
            e.kind = what == "plug" ? ScriptEvent::TX_PLUG : ScriptEvent::TX_UNPLUG;
        } else {
            why = "expected \"<seconds> transmitter channel <1-9> <raw value>\" or \"<seconds> transmitter unplug|plug\"";
            return false;
        }
    } else if (device == "ppm") {
        const std::string what = w.size() >= 3 ? w[2] : "";
        if (what == "lost" && w.size() == 3) {
            // The number of widths is whatever follows the first three words, so a line of 9 words
            // is a frame of 6 channels. The upper limit also keeps the loop below within the
            // widths array.
            e.kind = ScriptEvent::PPM_LOST;
        } else if (what == "frame" && w.size() >= 3 + ScriptEvent::kPpmMinChannels &&
                   w.size() <= 3 + ScriptEvent::kPpmChannels) {
            e.kind = ScriptEvent::PPM_FRAME;
            e.a = static_cast<int>(w.size() - 3);
            for (int i = 0; i < e.a; ++i)
                if (!ParseInt(w[static_cast<size_t>(3 + i)], ScriptEvent::kPpmMinWidth, ScriptEvent::kPpmMaxWidth,
                              e.widths[i])) {
                    why = "the pulse width \"" + w[static_cast<size_t>(3 + i)] + "\" is not 500-2500 us";
                    return false;
                }
        } else {
            why = "expected \"<seconds> ppm frame <4-9 pulse widths in us>\" or \"<seconds> ppm lost\"";
            return false;
        }
    } else if (device == "focus") {
        if (!expectWords(3, "focus in|out"))
            return false;
        if (w[2] != "in" && w[2] != "out") {
            why = "the focus \"" + w[2] + "\" is not in or out";
            return false;
        }
        e.kind = ScriptEvent::FOCUS;
        // Focus events reuse the down flag: true for in, false for out.
        e.down = w[2] == "in";
    } else {
        why = "unknown event \"" + device + "\" (key, mouse, joystick, joystick2, transmitter, ppm, focus or quit)";
        return false;
    }
    events.push_back(e);
    return true;
}

// New events are appended to what the list already holds, and the sort then covers the whole list.
// On failure badLine counts from 1, and the events of the lines before it stay in the list,
// unsorted.
bool Script::Parse(const std::string &text, std::vector<ScriptEvent> &events, int &badLine, std::string &why)
{
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!ParseLine(line, events, why)) {
            badLine = number;
            return false;
        }
    }
    // The sort must be stable: events with the same time keep the order in which the script gives
    // them, so a press and a release written for the same moment do not swap.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent &l, const ScriptEvent &r) { return l.micros < r.micros; });
    return true;
}

// The caller supplies both the size limit and the word that names the file in the error message,
// so this serves for other inputs than scripts.
std::string Script::ReadOrExit(const std::string &path, const char *what, size_t maxBytes)
{
    std::string text, why;
    if (ReadInputFile(path, maxBytes, text, why) != InputFileResult::READ) {
        std::fprintf(stderr, "volantor: cannot read the %s %s: the file %s\n", what, path.c_str(), why.c_str());
        Exit(1);
    }
    return text;
}

std::vector<ScriptEvent> Script::Load(const std::string &path)
{
    const std::string text = ReadOrExit(path, "script", kMaxFileBytes);
    std::vector<ScriptEvent> events;
    int badLine = 0;
    std::string why;
    if (!Parse(text, events, badLine, why)) {
        std::fprintf(stderr, "volantor: %s:%d: %s\n", path.c_str(), badLine, why.c_str());
        Exit(1);
    }
    return events;
}

} // namespace plat
