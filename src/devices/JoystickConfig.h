#pragma once
// joysticks.conf in $XDG_CONFIG_HOME/volantor/: the mapping of each joystick device onto the game
// port, keyed by the device's GUID, written by --map-joystick and open to the pilot's editor.
//
// Grammar, one device a line ('#' starts a comment, blank lines are ignored):
//   line   = guid { blank field } | "ppm" { blank axisfield }
//   guid   = 32 hexadecimal digits (as --diagnose joystick-devices shows it; case does not matter)
//   field  = axisfield
//          | ("A1" | "A2" | "B1" | "B2") "=" button          the device button feeding that button
//   axisfield = ("Ax" | "Ay" | "Bx" | "By") "=" axis ["r"]   the device axis feeding that port axis,
//                                                            "r" when it is reversed
// The "ppm" line is the sound-card transmitter's (--controller ppm): its axes are its channels less
// one (axis 0 is channel 1), and it has no buttons.
// Example:
//   # FrSky Taranis: aileron on axis 3 reversed, throttle on axis 2
//   0300aa3b8c2d00000060000011010000 Ax=3r Ay=1 Bx=0 By=2 A1=0 A2=1 B1=2 B2=3  # FrSky Taranis
//   ppm Ax=0 Ay=1r Bx=3 By=2r  # the trainer cable: elevator the other way
// Limits: axis 0-15, button 0-31; a field left out keeps its default (axes and buttons 0-3 in order;
// for "ppm" Ax=0 Ay=1 Bx=3 By=2r: channels 1-4 are aileron, elevator, throttle and rudder, and a
// longer pulse is right, up elevator and more throttle); a later line for the same key replaces an
// earlier one. A line that breaks these rules is
// reported (file and line) on standard output and ignored. An entry naming an axis or button that
// its device lacks is reported once when the device is read, and the device keeps the defaults.
// A device without an entry uses the defaults. The file is at most 64 KiB (kMaxFileBytes) and a
// regular file; a larger one, or a FIFO or device in its place, is reported and not used.
// Saving (--map-joystick) keeps every line the pilot wrote, comments and ignored lines included:
// the line of the device mapped is replaced, a new device's line is added at the end, and the file
// is written whole or not at all.

#include "platform/DeviceReadings.h"
#include "devices/JoystickMapping.h"

#include <set>
#include <string>
#include <vector>

namespace plat {

class JoystickConfig {
public:
    static constexpr size_t kMaxFileBytes = 64u << 10;

    struct Entry {
        std::string guid; // lower case; "ppm" for the sound-card transmitter
        std::string name; // the comment after the fields, kept when saving
        JoystickMapping mapping;
        int line = 0;     // where it was read (in the lines read so far), 0 for one made by the program
        bool changed = false; // set by the program since it was read: its line is written anew
    };

    // Reads the lines of a text; returns a message for every line that was ignored
    // ("<file> line <n>: ..."). Earlier entries and lines are kept.
    std::vector<std::string> Parse(const std::string &text, const std::string &fileName);
    // Reads the file (none is no entry) and prints the messages on standard output.
    void Load(const std::string &path);
    // Writes the file (WriteFileAtomically); false with why.
    bool Save(const std::string &path, std::string &why) const;
    // The file's text: the lines read, with the line of each entry the program changed written
    // anew, then the entries it added; a header first when nothing was read.
    std::string Text() const;

    const Entry *Find(const std::string &guid) const;
    void Set(const std::string &guid, const std::string &name, const JoystickMapping &mapping);
    const std::vector<Entry> &Entries() const { return m_entries; }

    // The device's mapping: its entry when that fits the device, else the defaults (an entry that
    // does not fit is reported once, on standard output).
    JoystickMapping MappingFor(const JoystickDevice &device);
    // The device's reading mapped onto the game port.
    void Map(const JoystickDevice &device, const RawJoystickReading &raw, JoystickReading &reading);

    static bool IsGuid(const std::string &text);
    // The line of an entry, "<guid> <fields>" (for "ppm" its axes only), as the file holds it.
    static std::string EntryText(const Entry &entry);
    // The sound-card transmitter's mapping without an entry.
    static JoystickMapping PpmDefaults();

private:
    std::vector<Entry> m_entries;
    std::vector<std::string> m_lines; // the lines read, as they were
    std::set<std::string> m_reported;
};

// The program's joysticks.conf (read at the first use) and where it lives ("" without a
// configuration folder).
JoystickConfig &Joysticks();
std::string JoystickConfigPath();
// The text the program's joysticks.conf is read from: the file, or while a journal is replayed the
// journal's mappings. False when there is none (why empty) or the file is refused (why says why).
bool ReadJoystickConfigText(std::string &text, std::string &why);
// A replay: the recorded mappings stand in for joysticks.conf, which is then neither read nor
// written (a mapping made in the replay holds for the replay only).
void UseRecordedJoystickConfig(const std::string &text);
// The file again (a run ends).
void UseJoystickConfigFile();
bool JoystickConfigRecorded();

} // namespace plat
