/*
 * Keeps joystick mappings read from a text, one entry per device, and applies them to raw
 * readings. Parse() stores the lines as they stand and builds entries from the valid ones; Text()
 * rewrites the lines whose entry was changed through Set() and appends new entries, so comments
 * and ignored lines survive a save. Map() finds a device's entry by its lower-case GUID or falls
 * back to defaults. The shared instance from Joysticks() is filled once, at its first use, from
 * the recorded text or else from the file.
 */
#include "platform/DeviceReadings.h"
#include "devices/JoystickConfig.h"

#include "devices/PpmChannels.h"
#include "platform/AtomicWrite.h"
#include "platform/InputFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace plat {

namespace {

constexpr int kMaxField = 8; // the four axes and the four buttons

// A replay's mappings, in place of the file.
bool g_bRecorded = false;
std::string g_strRecorded;

std::string Lower(std::string text)
{
    // tolower() is defined only for unsigned char values and EOF, so a negative char has to be
    // cast first.
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A whole number lo..hi written with decimal digits only.
bool ParseIndex(const std::string &text, int hi, int &value)
{
    // The limit of three digits keeps std::stoi() from overflowing; "007" is accepted as 7. A
    // number above hi is stored even though the result is false, so the caller has to drop the
    // mapping then, as Parse() does.
    if (text.empty() || text.size() > 3 || !std::all_of(text.begin(), text.end(), ::isdigit))
        return false;
    value = std::stoi(text);
    return value <= hi;
}

bool IsPpmKey(const std::string &key) { return key == PpmChannels::kKey; }

// One field "Ax=3r" into the mapping; false with the reason. The sound-card transmitter's line
// takes axes only.
bool ParseField(const std::string &word, JoystickMapping &m, bool seen[kMaxField], bool bAxesOnly, std::string &why)
{
    const size_t eq = word.find('=');
    // A word without "=" becomes a key with an empty value, which ParseIndex() refuses, so "Ax"
    // alone is reported as naming no axis.
    const std::string key = eq == std::string::npos ? word : word.substr(0, eq);
    std::string value = eq == std::string::npos ? "" : word.substr(eq + 1);
    for (int i = 0; i < JoystickMapping::kPortAxes; ++i) {
        if (key != JoystickMapping::AxisName(i))
            continue;
        // "3r" is taken apart into the index 3 and the reversed flag; a lone "r" leaves an empty
        // index and is refused.
        const bool reversed = !value.empty() && value.back() == 'r';
        if (reversed)
            value.pop_back();
        if (!ParseIndex(value, kMaxRawAxes - 1, m.axis[i])) {
            why = "\"" + word + "\" does not name a device axis 0-" + std::to_string(kMaxRawAxes - 1) +
                  " (\"r\" after it for reversed)";
            return false;
        }
        m.reversed[i] = reversed;
        if (seen[i]) {
            why = key + " is given twice";
            return false;
        }
        seen[i] = true;
        return true;
    }
    for (int i = 0; i < JoystickMapping::kPortButtons; ++i) {
        if (key != JoystickMapping::ButtonName(i))
            continue;
        if (bAxesOnly) {
            why = "\"" + word + "\": the sound-card transmitter has no buttons";
            return false;
        }
        if (!ParseIndex(value, kMaxRawButtons - 1, m.button[i])) {
            why = "\"" + word + "\" does not name a device button 0-" + std::to_string(kMaxRawButtons - 1);
            return false;
        }
        // seen holds the axes first and the buttons after them: with four axes, the second button
        // is at index 5.
        if (seen[JoystickMapping::kPortAxes + i]) {
            why = key + " is given twice";
            return false;
        }
        seen[JoystickMapping::kPortAxes + i] = true;
        return true;
    }
    why = "\"" + word + "\" is not a field Ax=, Ay=, Bx=, By=, A1=, A2=, B1= or B2=";
    return false;
}

} // namespace

bool JoystickConfig::IsGuid(const std::string &text)
{
    // Both letter cases pass here; Parse(), Find() and Set() convert to lower case so that a
    // device has a single key.
    return text.size() == 32 && std::all_of(text.begin(), text.end(), ::isxdigit);
}

std::vector<std::string> JoystickConfig::Parse(const std::string &text, const std::string &fileName)
{
    std::vector<std::string> messages;
    std::istringstream lines(text);
    int nLine = 0;
    for (std::string line; std::getline(lines, line);) {
        ++nLine;
        // Stored before it is judged, so that Text() can write back blank, comment and ignored
        // lines. The entry's line number is the position among all stored lines, whereas nLine
        // starts anew with each call and serves the messages.
        m_lines.push_back(line);
        const int nKept = static_cast<int>(m_lines.size());
        const size_t hash = line.find('#');
        std::string name = hash == std::string::npos ? "" : line.substr(hash + 1);
        name.erase(0, std::min(name.find_first_not_of(" \t"), name.size()));
        // This also removes the carriage return that getline() leaves on a DOS line; Text() looks
        // for it in the stored line instead.
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
            name.pop_back();
        // Without a "#" hash is npos, and substr() yields the whole line.
        std::istringstream words(line.substr(0, hash));
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        auto ignore = [&](const std::string &why) {
            messages.push_back(fileName + " line " + std::to_string(nLine) + ": " + why + "; the line is ignored");
        };
        const bool bPpm = IsPpmKey(Lower(w[0]));
        if (!IsGuid(w[0]) && !bPpm) {
            ignore("\"" + w[0] + "\" is not a device GUID of 32 hexadecimal digits nor \"ppm\"");
            continue;
        }
        // The entry is built apart and stored only when all its fields were accepted, so a refused
        // line leaves an earlier entry for the same device as it was. A "ppm" line starts from
        // PpmDefaults(), so the axes it leaves out keep those channels.
        Entry entry;
        entry.guid = Lower(w[0]);
        entry.name = name;
        entry.line = nKept;
        if (bPpm)
            entry.mapping = PpmDefaults();
        bool seen[kMaxField] = {};
        std::string why;
        bool ok = true;
        for (size_t i = 1; i < w.size() && ok; ++i)
            ok = ParseField(w[i], entry.mapping, seen, bPpm, why);
        // ParseField() admits axis numbers up to kMaxRawAxes - 1, so the finished mapping is
        // tested again against the transmitter's own channels.
        if (ok && bPpm && !entry.mapping.FitsAxes(PpmChannels::kChannels)) {
            why = "the sound-card transmitter has channels 1-" + std::to_string(PpmChannels::kChannels) + " (axes 0-" +
                  std::to_string(PpmChannels::kChannels - 1) + ")";
            ok = false;
        }
        if (!ok) {
            ignore(why);
            continue;
        }
        // A later line for the same device replaces the earlier entry, line number included. A
        // change is then written to the later line, the one that also wins at the next load.
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &e) { return e.guid == entry.guid; });
        if (it != m_entries.end())
            *it = entry;
        else
            m_entries.push_back(entry);
    }
    return messages;
}

void JoystickConfig::Load(const std::string &path)
{
    std::string text, why;
    // A failure without a reason is passed over silently; one with a reason is printed.
    if (ReadOptionalInputFile(path, kMaxFileBytes, text, why))
        for (const std::string &message : Parse(text, path))
            std::printf("%s\n", message.c_str());
    else if (!why.empty())
        std::printf("%s; its joystick mappings are not used\n", why.c_str());
    std::fflush(stdout);
}

std::string JoystickConfig::EntryText(const Entry &entry)
{
    // ParseField() refuses a ppm line that has a button field, so such an entry is written with
    // its axes alone.
    return entry.guid + " " + (IsPpmKey(entry.guid) ? entry.mapping.AxesText() : entry.mapping.Text());
}

JoystickMapping JoystickConfig::PpmDefaults()
{
    JoystickMapping m;
    m.axis[0] = 0; // Ax, aileron: channel 1
    m.axis[1] = 1; // Ay, elevator: channel 2
    m.axis[2] = 3; // Bx, rudder: channel 4
    m.axis[3] = 2; // By, throttle: channel 3, more with a longer pulse
    m.reversed[3] = true;
    return m;
}

std::string JoystickConfig::Text() const
{
    auto entryLine = [](const Entry &e) {
        std::string line = EntryText(e);
        if (!e.name.empty())
            line += "  # " + e.name;
        return line;
    };
    // Working on a copy leaves m_lines as parsed, so a further save starts from the same text.
    std::vector<std::string> lines = m_lines;
    if (lines.empty())
        lines.push_back("# Volantor joysticks: <GUID> Ax= Ay= Bx= By= (device axis, r: reversed) A1= A2= B1= B2= "
                        "(device button); ppm Ax= Ay= Bx= By= (the sound-card transmitter's channels less one)");
    for (const Entry &e : m_entries) {
        // An entry read from the file and not set since keeps its line exactly as written, spacing
        // and comment included.
        if (e.line > 0 && !e.changed)
            continue;
        if (e.line > 0 && e.line <= static_cast<int>(lines.size())) {
            // A line of the file keeps its own line end (DOS or Unix).
            const bool bCr = !lines[e.line - 1].empty() && lines[e.line - 1].back() == '\r';
            lines[e.line - 1] = entryLine(e) + (bCr ? "\r" : "");
        } else {
            lines.push_back(entryLine(e));
        }
    }
    std::string text;
    // Each line gets a line feed, so a last line that had none gains one.
    for (const std::string &line : lines)
        text += line + "\n";
    return text;
}

bool JoystickConfig::Save(const std::string &path, std::string &why) const
{
    return WriteFileAtomically(path, Text(), why);
}

// The result points into m_entries: adding an entry through Set() or Parse() can move the vector's
// storage and leave the pointer invalid.
const JoystickConfig::Entry *JoystickConfig::Find(const std::string &guid) const
{
    const std::string key = Lower(guid);
    for (const Entry &e : m_entries)
        if (e.guid == key)
            return &e;
    return nullptr;
}

void JoystickConfig::Set(const std::string &guid, const std::string &name, const JoystickMapping &mapping)
{
    Entry entry;
    entry.guid = Lower(guid);
    entry.name = name;
    entry.mapping = mapping;
    entry.changed = true;
    // Forgetting the earlier report lets MappingFor() print its message again if the new mapping
    // does not fit either.
    m_reported.erase(entry.guid);
    for (Entry &e : m_entries)
        if (e.guid == entry.guid) {
            entry.line = e.line; // its line of the file is written anew
            e = entry;
            return;
        }
    m_entries.push_back(entry);
}

JoystickMapping JoystickConfig::MappingFor(const JoystickDevice &device)
{
    const bool bPpm = IsPpmKey(device.guid);
    const Entry *e = Find(device.guid);
    if (!e)
        return bPpm ? PpmDefaults() : JoystickMapping();
    // The transmitter's entry is used without the device test; for a line of the file, Parse() has
    // checked the axes against the channels.
    if (bPpm || e->mapping.FitsDevice(device.axes, device.buttons))
        return e->mapping;
    // insert() gives true only for a GUID not yet in the set, so the message is not repeated at
    // each reading that Map() handles.
    if (m_reported.insert(e->guid).second) {
        std::printf("joysticks.conf line %d: \"%s\" has %d axes and %d buttons, fewer than the entry names; "
                    "the device uses axes and buttons 0-3\n",
                    e->line, device.name.c_str(), device.axes, device.buttons);
        std::fflush(stdout);
    }
    return JoystickMapping();
}

void JoystickConfig::Map(const JoystickDevice &device, const RawJoystickReading &raw, JoystickReading &reading)
{
    MappingFor(device).Apply(raw, reading);
}

void UseRecordedJoystickConfig(const std::string &text)
{
    g_bRecorded = true;
    g_strRecorded = text;
}

void UseJoystickConfigFile()
{
    g_bRecorded = false;
    g_strRecorded.clear();
}

bool JoystickConfigRecorded() { return g_bRecorded; }

bool ReadJoystickConfigText(std::string &text, std::string &why)
{
    // Cleared first, so that a false result with an empty reason can stand for no configured path,
    // as opposed to a reported read error.
    why.clear();
    if (g_bRecorded) {
        text = g_strRecorded;
        return true;
    }
    const std::string path = JoystickConfigPath();
    return !path.empty() && ReadOptionalInputFile(path, JoystickConfig::kMaxFileBytes, text, why);
}

JoystickConfig &Joysticks()
{
    static JoystickConfig config;
    static bool bLoaded = false;
    // The flag is set before loading, so a file that cannot be read is not tried again at each
    // call. Switching between recorded text and file after the first call does not change the
    // mappings already held here.
    if (!bLoaded) {
        bLoaded = true;
        if (g_bRecorded)
            config.Parse(g_strRecorded, "the journal's joystick mappings");
        else if (!JoystickConfigPath().empty())
            config.Load(JoystickConfigPath());
    }
    return config;
}

bool IsChosenJoystick(const JoystickDevice &device, const std::string &choice)
{
    if (choice.empty())
        return true; // the first one asked about
    // A choice of digits alone is an index and is not compared with names: "2" picks the device
    // with index 2. The limit of five digits keeps std::stoi() in range.
    if (std::all_of(choice.begin(), choice.end(), ::isdigit))
        return choice.size() < 6 && device.index == std::stoi(choice);
    // Part of the name is enough, in either letter case: "pad" matches "GamePad".
    return Lower(device.name).find(Lower(choice)) != std::string::npos;
}

} // namespace plat
