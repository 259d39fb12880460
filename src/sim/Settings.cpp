/*
 * Turns the program's settings into name and text pairs and back, and keeps them in a file. One
 * table, kSettings, gives each setting its limits, its default and the functions that read and
 * apply it; the rest of the code loops over that table or looks names up in it. Read starts from
 * the defaults and lets Parse replace the values of good lines, Apply puts values into the running
 * program, and InForce reads them back. Start comes first, then OptionsApplied, then Save, which
 * compares the values in force with the snapshots those two took. Reading and applying need the
 * application object that g_pMain points to.
 */
#include "sim/Settings.h"

#include "core/Assert.h"
#include "input/ControllerOption.h"
#include "physics/Aircraft.h"
#include "physics/Hangar.h"
#include "platform/DataFiles.h"
#include "scene/Weather.h"
#include "sim/FlightSchool.h"
#include "sim/Main.h"
#include "sim/Rewind.h"
#include "ui/FSMenu.h"
#include "ui/InstrumentPanel.h"
#include "ui/ModelMenu.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

// The kind decides how TextOf writes a value and how ValueOf checks it; a new kind needs a case in
// both.
enum Kind { SWITCH, NUMBER, CHOICE };

// One setting: its name in the file, its kind and limits, its default, and how its value (a
// switch 0 or 1, a number, a choice's index) is read from the running program and put into it.
struct Setting {
    // The key in the settings file. Find matches it exactly, so it must be unique in the table and
    // in the same case as in the file.
    const char *name;
    Kind kind;
    // Checked for a NUMBER only, both ends included; ValueOf does not look at them for a switch or
    // a choice.
    float fMin, fMax;            // a number's limits
    bool bWhole;                 // a number that counts steps
    // The indices must run from 0 without a gap, because the loops over the words stop at the
    // first nullptr.
    const char *(*word)(int);    // a choice's i-th word, nullptr past the last
    // For a choice this is an index into its words, so 0 means the first word.
    float fDefault;
    // Goes through g_pMain at the moment of the call, so it must not be called before the
    // application object and its parts exist.
    float (*read)();
    void (*apply)(float);
};

std::string Lower(std::string s)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char above 127 can have.
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

Main &M() { return *g_pMain; }
InstrumentPanel &Panel() { return *g_pMain->m_pAircraft->m_pInsPanel; }
FSMenu &Menus() { return *g_pMain->m_pFSMenu; }
unsigned char Flag(float f) { return f != 0.0f ? 1 : 0; }

// The wind: the menu's values (km/h, degrees) are the ones in force, in the menus as in flight
// (a flight that ends gives the menu its wind back); a new value goes to the weather as well.
void SetWind(float &fMenuValue, float fValue)
{
    // The reference is one of the menu's three wind fields, so it has to be stored before all
    // three are read below and sent together. The factor is 1/3.6, from km/h to m/s: 18 km/h
    // becomes 5 m/s.
    fMenuValue = fValue;
    const FSMenu &m = Menus();
    M().m_pWeather->SetWind(m.m_fWindHorizontalSpeedKmh * 0.2777778f, m.m_fWindHorizontalDirectionDeg,
                            m.m_fWindVerticalSpeedKmh * 0.2777778f);
}

// The words of the "model" setting: the trainer first (the default), then the other models of the
// data directory by their names in lower case. Listed again when the data directory changes.
const char *ModelWord(int i)
{
    static std::string s_strDir;
    static std::vector<std::string> s_words;
    // The list is kept between calls because the callers ask for one word at a time in a loop. The
    // pointers returned point into it and hold only until it is built again.
    if (s_words.empty() || s_strDir != plat::DataDir()) {
        s_strDir = plat::DataDir();
        // The default model has place 0 even when the directory lists no such model, and the loop
        // below skips it so that it does not appear twice.
        s_words = {Lower(Hangar::kDefaultModel)};
        for (const Hangar::Model &m : Hangar::List())
            if (Lower(m.strName) != s_words[0])
                s_words.push_back(Lower(m.strName));
    }
    return i >= 0 && static_cast<size_t>(i) < s_words.size() ? s_words[i].c_str() : nullptr;
}

// The model chosen in Options > Model (or at start), as a word of the setting.
float ChosenModel()
{
    const std::string strChosen = Lower(Menus().m_pMenuModel->Chosen());
    // Compares in lower case, as the words are stored. A chosen model that is not among the words
    // is reported as 0, the default model.
    for (int i = 0; ModelWord(i); ++i)
        if (strChosen == ModelWord(i))
            return static_cast<float>(i);
    return 0.0f;
}

// The model of the next flight: as if chosen in the menu (the one flown is built anew then).
void ChooseModel(float f)
{
    const Hangar::Model *pModel = nullptr;
    const std::vector<Hangar::Model> models = Hangar::List();
    if (const char *strWord = ModelWord(static_cast<int>(f)))
        pModel = Hangar::Find(models, strWord);
    // Only the choice changes: the model flown is handed back as it was. A word that matches no
    // model leaves the menu untouched.
    ModelMenu &menu = *Menus().m_pMenuModel;
    if (pModel)
        menu.SetModels(pModel->strName, menu.Flown());
}

// The channels of Options > Training > Assist, each a switch of its own.
float AssistOn(int nAssist) { return (M().m_nAssists & nAssist) ? 1.0f : 0.0f; }
// Sets or clears just the bits of nAssist, so that the three assist settings can be applied in any
// order without disturbing each other.
void SetAssist(int nAssist, float f) { M().m_nAssists = Flag(f) ? (M().m_nAssists | nAssist) : (M().m_nAssists & ~nAssist); }

// A buddy box pilot's controller (Main::BuddyChoice): none, a controller's name, or the second
// joystick device.
const char *PilotWord(int i)
{
    // Place 0 is taken by "none", so the controllers' names are shifted by one: choice 1 is
    // controller 0.
    return i == 0 ? "none" : i == Main::kBuddySecondJoystick ? "joystick:1" : ControllerOption::Name(i - 1);
}

// The order of the rows is the order of the lines written and of the lists from Defaults and
// InForce; Save relies on it when it compares lists by index. A row added here is parsed, written
// and applied without further code. Where a row applies to two flags, as "input-feedback" does,
// only one of them is read back.
const Setting kSettings[] = {
    {"controller", CHOICE, 0, 0, false, ControllerOption::Name, CONTROLLER_MOUSE_AILERON,
     [] { return static_cast<float>(M().m_pAircraft->m_nCurrentController); },
     [](float f) { ControllerOption::Apply(ControllerOption::Name(static_cast<int>(f))); }},
    {"mouse-speed", NUMBER, 1, 5, true, nullptr, 2, [] { return Menus().m_fMouseSpeed; },
     [](float f) { Menus().m_fMouseSpeed = f; }},
    {"moving-control-surfaces", SWITCH, 0, 1, true, nullptr, 1,
     [] { return static_cast<float>(M().m_pAircraft->m_bMovingControlSurfaces); },
     [](float f) { M().m_pAircraft->m_bMovingControlSurfaces = Flag(f); }},
    {"pilots-eye-zoom", SWITCH, 0, 1, true, nullptr, 1, [] { return static_cast<float>(M().m_zoom.m_bOn); },
     [](float f) { M().m_zoom.m_bOn = Flag(f); }},
    {"zoom-size", NUMBER, PilotsEyeZoom::kMinTargetPixels, PilotsEyeZoom::kMaxTargetPixels, false, nullptr,
     PilotsEyeZoom::kDefaultTargetPixels, [] { return M().m_zoom.m_fTargetPixels; },
     [](float f) { M().m_zoom.m_fTargetPixels = f; }},
    {"instruments", SWITCH, 0, 1, true, nullptr, 1,
     [] { return static_cast<float>(Panel().m_bVisibleMainInstruments); },
     [](float f) { Panel().m_bVisibleMainInstruments = Flag(f); }},
    {"horizon", SWITCH, 0, 1, true, nullptr, 0, [] { return static_cast<float>(Panel().m_bVisibleArtificialHorizon); },
     [](float f) { Panel().m_bVisibleArtificialHorizon = Flag(f); }},
    {"input-feedback", SWITCH, 0, 1, true, nullptr, 1, [] { return static_cast<float>(Panel().m_bVisibleInputFeedback); },
     [](float f) { Panel().m_bVisibleInputFeedback = Panel().m_bVisibleThrust = Flag(f); }},
    {"angle-of-attack", NUMBER, 0, 2, true, nullptr, 0, [] { return static_cast<float>(Panel().m_nVisibleAngleAttack); },
     [](float f) { Panel().m_nVisibleAngleAttack = static_cast<int>(f); }},
    {"angle-of-slide", NUMBER, 0, 2, true, nullptr, 0, [] { return static_cast<float>(Panel().m_nVisibleAngleSlide); },
     [](float f) { Panel().m_nVisibleAngleSlide = static_cast<int>(f); }},
    {"close-up", SWITCH, 0, 1, true, nullptr, 0, [] { return static_cast<float>(M().m_bShowCloseUp); },
     [](float f) { M().m_bShowCloseUp = Flag(f); }},
    {"frame-rate", SWITCH, 0, 1, true, nullptr, 1, [] { return static_cast<float>(M().m_bShowFrameRate); },
     [](float f) { M().m_bShowFrameRate = Flag(f); }},
    {"touchdown-report", SWITCH, 0, 1, true, nullptr, 1,
     [] { return static_cast<float>(M().m_pSchool->m_bTouchdownReport); },
     [](float f) { M().m_pSchool->m_bTouchdownReport = Flag(f); }},
    {"crash-debrief", SWITCH, 0, 1, true, nullptr, 1, [] { return static_cast<float>(M().m_pSchool->m_bCrashDebrief); },
     [](float f) { M().m_pSchool->m_bCrashDebrief = Flag(f); }},
    {"wind-speed", NUMBER, 0, 50, false, nullptr, 5, [] { return Menus().m_fWindHorizontalSpeedKmh; },
     [](float f) { SetWind(Menus().m_fWindHorizontalSpeedKmh, f); }},
    {"wind-vertical", NUMBER, -10, 10, false, nullptr, 0, [] { return Menus().m_fWindVerticalSpeedKmh; },
     [](float f) { SetWind(Menus().m_fWindVerticalSpeedKmh, f); }},
    {"wind-direction", NUMBER, 0, 360, false, nullptr, 90, [] { return Menus().m_fWindHorizontalDirectionDeg; },
     [](float f) { SetWind(Menus().m_fWindHorizontalDirectionDeg, f); }},
    {"rewind", SWITCH, 0, 1, true, nullptr, 1, [] { return static_cast<float>(M().m_bRewindKey); },
     [](float f) { M().m_bRewindKey = Flag(f); }},
    {"model", CHOICE, 0, 0, false, ModelWord, 0, ChosenModel, ChooseModel},
    {"assist-rudder", SWITCH, 0, 1, true, nullptr, 0, [] { return AssistOn(Assist::RUDDER); },
     [](float f) { SetAssist(Assist::RUDDER, f); }},
    {"assist-throttle", SWITCH, 0, 1, true, nullptr, 0, [] { return AssistOn(Assist::THROTTLE); },
     [](float f) { SetAssist(Assist::THROTTLE, f); }},
    {"assist-height", SWITCH, 0, 1, true, nullptr, 0, [] { return AssistOn(Assist::HEIGHT); },
     [](float f) { SetAssist(Assist::HEIGHT, f); }},
    {"buddy-instructor", CHOICE, 0, 0, false, PilotWord, 0, [] { return static_cast<float>(M().BuddyChoice(0)); },
     [](float f) { M().SetBuddyChoice(0, static_cast<int>(f)); }},
    {"buddy-student", CHOICE, 0, 0, false, PilotWord, 0, [] { return static_cast<float>(M().BuddyChoice(1)); },
     [](float f) { M().SetBuddyChoice(1, static_cast<int>(f)); }},
};

// Gives equal values equal texts, which matters because Apply and Save compare settings as text
// and not as numbers.
std::string TextOf(const Setting &s, float f)
{
    char text[32];
    switch (s.kind) {
    case SWITCH:
        return f != 0.0f ? "on" : "off";
    case CHOICE: {
        // An index without a word gives an empty text rather than a null pointer, which
        // std::string could not take.
        const char *w = s.word(static_cast<int>(f));
        return w ? w : "";
    }
    case NUMBER:
        break;
    }
    // Six digits hide the rounding of a float: 0.1f is written as 0.1 and not as 0.100000001. The
    // test for zero turns a negative zero into a plain 0.
    if (s.bWhole)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(f)));
    else
        std::snprintf(text, sizeof text, "%.6g", static_cast<double>(f) == 0.0 ? 0.0 : static_cast<double>(f));
    return text;
}

// The value of a text, false with the reason when it is not one of the setting's.
bool ValueOf(const Setting &s, const std::string &text, float &f, std::string &why)
{
    // f is set only on success and why only on failure, so a caller must look at the result before
    // using either.
    switch (s.kind) {
    case SWITCH:
        if (text != "on" && text != "off") {
            why = "\"" + text + "\" is neither on nor off";
            return false;
        }
        f = text == "on" ? 1.0f : 0.0f;
        return true;
    case CHOICE:
        // The match is exact, capitals included; the words of "model" are in lower case, so a
        // model's name must be written that way.
        for (int i = 0; s.word(i); ++i)
            if (text == s.word(i)) {
                f = static_cast<float>(i);
                return true;
            }
        why = "\"" + text + "\" is not a " + s.name + " (";
        for (int i = 0; s.word(i); ++i)
            why += std::string(i ? ", " : "") + s.word(i);
        why += ")";
        return false;
    case NUMBER:
        break;
    }
    char *end = nullptr;
    const double v = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
    char range[64];
    std::snprintf(range, sizeof range, "%g to %g", static_cast<double>(s.fMin), static_cast<double>(s.fMax));
    // The whole text must be used up, so "5kmh" fails at the k. Infinity and NaN are refused, and
    // NaN needs the test of its own since it would pass both comparisons with the limits. For a
    // whole number 2.0 is accepted and 2.5 is not.
    if (text.empty() || !end || *end != '\0' || !std::isfinite(v) || v < s.fMin || v > s.fMax ||
        (s.bWhole && v != std::floor(v))) {
        why = "\"" + text + "\" is not " + (s.bWhole ? "a whole number from " : "a number from ") + range;
        return false;
    }
    f = static_cast<float>(v);
    return true;
}

const Setting *Find(const std::string &name)
{
    for (const Setting &s : kSettings)
        if (name == s.name)
            return &s;
    return nullptr;
}

std::string Trimmed(const std::string &text)
{
    // The carriage return is among the blanks because std::getline removes only the line feed, so
    // a file with CRLF line ends would otherwise keep one at the end of each value.
    const size_t a = text.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    return text.substr(a, text.find_last_not_of(" \t\r") - a + 1);
}

// Adds the name with an empty value when it is absent. The reference returned holds only until the
// list grows again.
std::string &ValueIn(Settings::Values &values, const std::string &name)
{
    for (auto &v : values)
        if (v.first == name)
            return v.second;
    values.emplace_back(name, "");
    return values.back().second;
}

} // namespace

Settings::Values Settings::Defaults()
{
    // The defaults pass through TextOf like any other value, so they compare equal to the same
    // values read from the program.
    Values values;
    for (const Setting &s : kSettings)
        values.emplace_back(s.name, TextOf(s, s.fDefault));
    return values;
}

// Changes only the values whose lines are good: a refused line adds a message and leaves what the
// caller put in, which for Read is the default.
std::vector<std::string> Settings::Parse(const std::string &text, const std::string &fileName, Values &values)
{
    std::vector<std::string> messages;
    std::istringstream lines(text);
    int nLine = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before any line is skipped, so that the number in a message is the one an editor
        // shows, comments and blank lines included.
        ++nLine;
        auto ignore = [&](const std::string &why) {
            messages.push_back(fileName + " line " + std::to_string(nLine) + ": " + why + "; the line is ignored");
        };
        if (line.size() > kMaxLine) {
            ignore("the line is longer than " + std::to_string(kMaxLine) + " characters");
            continue;
        }
        // A # starts a comment anywhere in a line, so no value can contain one. Without a #, find
        // gives npos and substr takes the whole line.
        const std::string content = Trimmed(line.substr(0, line.find('#')));
        if (content.empty())
            continue;
        const size_t eq = content.find('=');
        if (eq == std::string::npos) {
            ignore("no '=' between a name and a value");
            continue;
        }
        const std::string name = Trimmed(content.substr(0, eq)), value = Trimmed(content.substr(eq + 1));
        const Setting *pSetting = Find(name);
        if (!pSetting) {
            ignore("\"" + name + "\" is not a setting");
            continue;
        }
        float f = 0.0f;
        std::string why;
        if (!ValueOf(*pSetting, value, f, why)) {
            ignore(why);
            continue;
        }
        // The value is stored as TextOf writes it, not as typed: "wind-speed = 5.0" is kept as 5.
        // When a name comes twice, the later good line wins.
        ValueIn(values, name) = TextOf(*pSetting, f);
    }
    return messages;
}

Settings::Values Settings::Read(const std::string &path)
{
    Values values = Defaults();
    namespace fs = std::filesystem;
    std::error_code ec;
    // A missing file is normal and gives the defaults without a message. symlink_status looks at a
    // link itself, so a link to nothing counts as existing and is reported by the next test.
    if (!fs::exists(fs::symlink_status(path, ec)))
        return values;
    if (!fs::is_regular_file(path, ec)) {
        std::fprintf(stderr, "volantor: %s is not a regular file; the settings are the defaults\n", path.c_str());
        return values;
    }
    std::ifstream in(path, std::ios::binary);
    // One byte more than allowed is asked for, so that a file that is too large shows itself
    // without being read whole.
    std::string text(static_cast<size_t>(kMaxBytes) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends in both the fail and the end-of-file state, which is the
    // usual case here. Failing without the end of file means that it could not be opened or read.
    if (in.bad() || (!in && !in.eof())) {
        std::fprintf(stderr, "volantor: %s cannot be read; the settings are the defaults\n", path.c_str());
        return values;
    }
    text.resize(static_cast<size_t>(in.gcount()));
    if (static_cast<long>(text.size()) > kMaxBytes) {
        std::fprintf(stderr, "volantor: %s is larger than %ld bytes; the settings are the defaults\n", path.c_str(),
                     kMaxBytes);
        return values;
    }
    for (const std::string &message : Parse(text, path, values))
        std::fprintf(stderr, "volantor: %s\n", message.c_str());
    return values;
}

std::string Settings::Text(const Values &values)
{
    // The heading starts with # so that Parse skips it when the file is read back.
    std::string text = "# Volantor settings, written by the program; see its README for what each one does.\n";
    for (const auto &[name, value] : values)
        text += name + " = " + value + "\n";
    return text;
}

bool Settings::Write(const std::string &path, const Values &values, std::string &why)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            why = "the folder " + target.parent_path().string() + " cannot be made (" + ec.message() + ")";
            return false;
        }
    }
    // Writes a new file beside the target and renames it over the old one, so that a failure on
    // the way leaves the old settings as they were. The random suffix keeps two running programs
    // from normally sharing a temporary file.
    std::random_device random;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
    const std::string temporary = path + suffix;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            why = temporary + " cannot be made";
            return false;
        }
        out << Text(values);
        // Output is buffered, so a full disk may show only here or at the close; both are tested
        // before the rename can replace the old file.
        out.flush();
        if (!out) {
            why = temporary + " cannot be written";
            out.close();
            fs::remove(temporary, ec);
            return false;
        }
        out.close();
        if (out.fail()) {
            why = temporary + " cannot be closed";
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, target, ec);
    // The message is put together before the temporary file is removed, because remove uses the
    // same ec and would overwrite the reason.
    if (ec) {
        why = temporary + " cannot be renamed to " + path + " (" + ec.message() + ")";
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

Settings::Values Settings::InForce()
{
    AssertFile(g_pMain && g_pMain->m_pAircraft && g_pMain->m_pFSMenu && g_pMain->m_pWeather, __FILE__, __LINE__);
    Values values;
    for (const Setting &s : kSettings)
        values.emplace_back(s.name, TextOf(s, s.read()));
    return values;
}

void Settings::Apply(const Values &values)
{
    // Taken once, before anything changes. Only settings whose text differs from it are applied,
    // so that putting back a value already in force does not choose a controller or set the wind
    // again.
    const Values now = InForce();
    for (const auto &[name, text] : values) {
        const Setting *pSetting = Find(name);
        float f = 0.0f;
        std::string why;
        if (!pSetting || !ValueOf(*pSetting, text, f, why))
            continue; // a journal of another version's settings: the rest still applies
        for (const auto &[nowName, nowText] : now)
            if (nowName == name && nowText != text)
                pSetting->apply(f);
    }
}

void Settings::Start(const Values &values)
{
    Apply(values);
    // Reads the values back instead of copying the argument, so the lists have every setting in
    // table order. Both are set, so that without a call of OptionsApplied Save finds no difference
    // between them and keeps nothing back.
    m_started = m_afterOptions = InForce();
}

// Must come after the options are applied and before the pilot can change anything: whatever
// differs from Start by now counts as an option's doing.
void Settings::OptionsApplied() { m_afterOptions = InForce(); }

void Settings::Save(const std::string &path)
{
    // A run played again up to a moment it goes back to (a rewind) saved them when first flown.
    if (path.empty() || Rewind::Replaying())
        return;
    // If the run started with a wind of 5 and an option made it 20, a value still at 20 is saved
    // as 5, while 12 set by the pilot is saved as 12.
    Values values = InForce();
    // What an option changed and the pilot left as it was is kept for this run only.
    for (size_t i = 0; i < values.size() && i < m_started.size() && i < m_afterOptions.size(); ++i)
        if (values[i].second == m_afterOptions[i].second && m_afterOptions[i].second != m_started[i].second)
            values[i].second = m_started[i].second;
    std::string why;
    if (!Write(path, values, why) && !m_bWarned) {
        // Set at the first failure, so that later saves still try to write but do not repeat the
        // warning.
        m_bWarned = true;
        std::fprintf(stderr, "volantor: warning: the settings cannot be kept: %s\n", why.c_str());
    }
}
