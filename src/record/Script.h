#pragma once
// The input events of a headless run: one event a line, "<seconds> <event>", '#' starting a
// comment. A key tap becomes a press and, 0.1 s later, a release. The events are those of the
// script format of the command line's documentation:
//   key down|up|tap <code>           code: key-state index 1-255 (decimal or 0x-hex) or a key's
//                                    name of the key table in input/KeyCodes.h (F8, Q, KP8, ESC)
//   mouse move <dx> <dy>             mickeys, -1000000..1000000 each
//   mouse counts <dx> <dy>           sensor counts, divided into mickeys by --mouse-dpi
//   mouse button left|middle|right down|up
//   joystick connect|disconnect      joystick axis <0-3> <0-384>    joystick button <0-3> down|up
//   joystick raw-axis <0-7> <-32768..32767>
//   transmitter channel <1-9> <0-65535>    transmitter unplug|plug
//   focus in|out                     the window gained or lost the input focus
//   joystick device attach <axes 0-16> <buttons 0-32> <guid> <name...>   the window's joystick
//   joystick device detach           joystick device axis <0-15> <-32768..32767>
//   joystick device button <0-31> down|up
//   joystick2 ...                    any joystick event above (connect, axis, raw-axis, button,
//                                    device ...) for a second joystick (a buddy box's second
//                                    pilot): the scripted one is device 1, "Volantor simulated
//                                    joystick 2"; the window's is the device --buddy chose
//   ppm frame <w1> ... <wn>          the sound-card transmitter's decoded frame: 4-9 channels,
//                                    each a pulse width of 500-2500 us
//   ppm lost                         its signal is lost (no valid frame for 100 ms)
//   quit
// A rewind and a step of the time scale are keys like the others: "key tap R" goes back 5 s of
// flight (again while the moment is shown, 5 s more) and a mouse move or "key tap ENTER" takes
// over; "key tap G" steps the time scale. The times are the clock's: in slow motion an event at
// simulated second s comes at clock second s divided by the scale.
// Limits: the file at most 16 MiB (kMaxFileBytes) and a regular file (a FIFO or a device such as
// /dev/zero is refused: it could hang the program or feed it without end).
// Example:
//   0.5 key tap ESC      # start a flight
//   0.6 joystick2 connect
//   0.8 joystick2 axis 0 300
//   1.0 mouse move 120 0
//   3.0 key down KP8

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct ScriptEvent {
    enum Kind {
        KEY_DOWN,      // a: key-state index
        KEY_UP,        // a: key-state index
        MOUSE_MOVE,    // a, b: dx, dy in mickeys
        MOUSE_COUNTS,  // a, b: dx, dy in sensor counts (divided into mickeys by --mouse-dpi)
        MOUSE_BUTTON,  // a: 0 left, 1 middle, 2 right; down
        JOY_CONNECT,
        JOY_DISCONNECT,
        JOY_AXIS,      // a: axis 0-3; b: count 0-384
        JOY_BUTTON,    // a: button 0-3; down
        JOY_RAW_AXIS,  // a: device axis 0-7; b: position -32768..32767 (before the mapping)
        TX_CHANNEL,    // a: channel 1-9; b: raw value
        TX_UNPLUG,
        TX_PLUG,
        QUIT,
        FOCUS,         // down: the window gained (true) or lost (false) the input focus
        DEV_ATTACH,    // the window's joystick: a, b: its axes and buttons; guid, name
        DEV_DETACH,
        DEV_AXIS,      // a: device axis 0-15; b: position -32768..32767
        DEV_BUTTON,    // a: device button 0-31; down
        PPM_FRAME,     // a: channels 4-9; widths: their pulse widths in microseconds
        PPM_LOST,
    };
    static constexpr int kPpmChannels = 9, kPpmMinChannels = 4;
    static constexpr int kPpmMinWidth = 500, kPpmMaxWidth = 2500;
    uint64_t micros = 0; // when it applies, simulated microseconds since start
    Kind kind = QUIT;
    int a = 0;
    int b = 0;
    bool down = false;
    int unit = 0; // JOY_* and DEV_* events: 0 the joystick, 1 the second joystick ("joystick2")
    std::string guid = {}, name = {}; // DEV_ATTACH only
    int widths[kPpmChannels] = {};    // PPM_FRAME only
};

class Script {
public:
    static constexpr size_t kMaxFileBytes = 16u << 20;

    // Parses one line and appends its events (none for a blank or comment line). False with the
    // reason for a malformed line.
    static bool ParseLine(const std::string &line, std::vector<ScriptEvent> &events, std::string &why);
    // Parses a whole text; false with the reason and the 1-based number of the first bad line.
    static bool Parse(const std::string &text, std::vector<ScriptEvent> &events, int &badLine, std::string &why);
    // Reads a script file, its events in time order (events of the same time in the order of the
    // file). A file that cannot be read or a malformed line is reported on standard error, naming
    // the file and line, and ends the program with status 1.
    static std::vector<ScriptEvent> Load(const std::string &path);
    // A whole text file of at most maxBytes (a script or a journal, named by what in the message),
    // read through InputFile.h; one that cannot be read or is refused is reported on standard
    // error, with why, and ends the program with status 1.
    static std::string ReadOrExit(const std::string &path, const char *what, size_t maxBytes);
};

} // namespace plat
