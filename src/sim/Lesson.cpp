/*
 * Turns the text of a lesson file into a Lesson, or stops at the first fault and says why.
 * Lesson::Read loads the file and hands its bytes to Lesson::Parse, which cleans each line, takes
 * its first word as the key and looks it up in kLessonKeys. The reader of that row gets the rest
 * of the line, checks it with the small helpers and writes it straight into the Lesson. The reason
 * travels back through one shared string, to which outer callers add context. Rules that span
 * several lines are checked only after the last line.
 */
#include "sim/Lesson.h"

#include "physics/Hangar.h"
#include "platform/InputFile.h"
#include "platform/Options.h"
#include "sim/Assist.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// Splits at any white space, so a blank text gives an empty vector and the callers must check the
// count before they index.
std::vector<std::string> Words(const std::string &text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// A number within [lo, hi]; false with why.
bool Ranged(const std::string &word, double lo, double hi, const char *what, float &value, std::string &why)
{
    char *end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    // An empty word needs its own test: strtod stops at its terminator at once, so it would pass
    // as 0. The end test refuses trailing characters such as "12m", and isfinite refuses "nan",
    // which neither range comparison would catch.
    if (word.empty() || !end || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) {
        char range[64];
        std::snprintf(range, sizeof range, "%g to %g", lo, hi);
        why = std::string(what) + " wants a number from " + range + ", not '" + word + "'";
        return false;
    }
    // Written only once all tests have passed: a refused word leaves the field as it was.
    value = static_cast<float>(v);
    return true;
}

bool OneNumber(const std::string &value, double lo, double hi, const char *what, float &out, std::string &why)
{
    const std::vector<std::string> w = Words(value);
    if (w.size() != 1) {
        why = std::string(what) + " wants one number";
        return false;
    }
    return Ranged(w[0], lo, hi, what, out, why);
}

bool Text(const std::string &value, size_t max, const char *what, std::string &out, std::string &why)
{
    if (value.empty() || value.size() > max) {
        why = std::string(what) + " wants a text of 1 to " + std::to_string(max) + " characters";
        return false;
    }
    // Unsigned, because where char is signed the bytes from 0x80 up would be negative, and
    // accented UTF-8 letters would count as control characters. A tab inside the text is refused
    // as well.
    for (unsigned char c : value)
        if (c < 0x20 || c == 0x7F) {
            why = std::string(what) + " holds a control character";
            return false;
        }
    out = value;
    return true;
}

// The named events; any other event is a check.
struct NamedEvent {
    const char *name;
    LessonEvent::Kind kind;
};
// The error texts of ParseEvent and ParseGoal spell these names out by hand, so a new row must be
// added there too.
const NamedEvent kEvents[] = {
    {"start", LessonEvent::START},       {"lift-off", LessonEvent::LIFT_OFF}, {"touchdown", LessonEvent::TOUCHDOWN},
    {"landed", LessonEvent::LANDED},     {"stop", LessonEvent::STOP},         {"stall", LessonEvent::STALL},
    {"recovered", LessonEvent::RECOVERED}, {"end", LessonEvent::END},
};

// Reads the words from "from" up to, but not including, "to". The empty range is refused first,
// since &w[from] below needs a word to point at.
bool ParseEvent(const std::vector<std::string> &w, size_t from, size_t to, LessonEvent &event, std::string &why)
{
    event = LessonEvent();
    if (from >= to) {
        why = "an event is missing (start, lift-off, touchdown, landed, stop, stall, recovered, end, or a check)";
        return false;
    }
    for (size_t i = from; i < to; ++i)
        event.text += (i > from ? " " : "") + w[i];
    // Only a lone word can be a named event; several words go to the check parser even if the
    // first is such a name.
    if (to - from == 1)
        for (const NamedEvent &e : kEvents)
            if (w[from] == e.name) {
                event.kind = e.kind;
                return true;
            }
    event.kind = LessonEvent::CHECK;
    if (!LessonCheck::Parse(&w[from], static_cast<int>(to - from), event.check, why)) {
        why = "the event '" + event.text + "' is neither a named event (start, lift-off, touchdown, landed, stop, "
              "stall, recovered, end) nor a check: " + why;
        return false;
    }
    return true;
}

// Forms: "hold <check> from <event> to <event>", "reach" with the same tail, and "at <event>
// <check>", each with an optional "| text" behind.
bool ParseGoal(const std::string &value, LessonGoal &goal, std::string &why)
{
    std::string body = value;
    // The first bar splits the goal, so later bars belong to the text. A bar with only blanks
    // behind it gives an empty text, which Text refuses; to have no text, leave out the bar.
    const size_t bar = value.find('|');
    if (bar != std::string::npos) {
        body = value.substr(0, bar);
        std::string text = value.substr(bar + 1);
        const size_t a = text.find_first_not_of(" \t"), b = text.find_last_not_of(" \t");
        text = a == std::string::npos ? "" : text.substr(a, b - a + 1);
        if (!Text(text, Lesson::kMaxGoalText, "a goal's text after '|'", goal.text, why))
            return false;
    }
    const std::vector<std::string> w = Words(body);
    if (w.empty() || (w[0] != "hold" && w[0] != "reach" && w[0] != "at")) {
        why = "a goal begins with hold, reach or at" + (w.empty() ? std::string() : ", not '" + w[0] + "'");
        return false;
    }
    if (w[0] == "at") {
        goal.kind = LessonGoal::AT;
        // "at <event> <check>": the event is a named one (a check as the event would be ambiguous).
        if (w.size() < 2) {
            why = "'at' wants an event and a check";
            return false;
        }
        // Exactly one word is taken as the event. The reason set by ParseEvent is replaced,
        // because it would offer a check, which is not allowed here.
        if (!ParseEvent(w, 1, 2, goal.from, why) || goal.from.kind == LessonEvent::CHECK) {
            why = "'at' wants a named event (start, lift-off, touchdown, landed, stop, stall, recovered, end), not '" +
                  w[1] + "'";
            return false;
        }
        return LessonCheck::Parse(&w[2], static_cast<int>(w.size()) - 2, goal.check, why);
    }
    goal.kind = w[0] == "hold" ? LessonGoal::HOLD : LessonGoal::REACH;
    // Zero means not found, which works because word 0 is always hold or reach. For "hold A B from
    // lift-off to landed", from is 3 and to is 5: the check gets words 1 and 2, the events words 4
    // and 6. A "to" ahead of "from" is left in the check.
    size_t from = 0, to = 0;
    for (size_t i = 1; i < w.size(); ++i) {
        if (w[i] == "from" && !from)
            from = i;
        else if (w[i] == "to" && from && !to)
            to = i;
    }
    if (!from || !to) {
        why = "'" + w[0] + "' wants '<check> from <event> to <event>'";
        return false;
    }
    if (!LessonCheck::Parse(&w[1], static_cast<int>(from) - 1, goal.check, why))
        return false;
    if (!ParseEvent(w, from + 1, to, goal.from, why) || !ParseEvent(w, to + 1, w.size(), goal.to, why))
        return false;
    if (goal.from.kind == LessonEvent::END) {
        why = "a phase cannot begin at the end";
        return false;
    }
    return true;
}

// The keys of a lesson file, one row each: a new key is a row here and a field of Lesson.
struct Key {
    const char *name;
    // Gets the value trimmed, and empty when the key stands alone. On false it must have set why,
    // as Parse returns at once. The rows without a capture convert to this plain pointer.
    bool (*read)(const std::string &value, Lesson &lesson, std::string &why);
};

bool ReadPosition(const std::string &value, Lesson &l, std::string &why)
{
    const std::vector<std::string> w = Words(value);
    if (w.size() != 3) {
        why = "position wants three numbers, x y z in metres";
        return false;
    }
    // Stops at the first bad coordinate, so why names that one; those before it are already
    // stored.
    return Ranged(w[0], -1000, 1000, "position's x", l.position.x, why) &&
           Ranged(w[1], 0.3, 500, "position's y", l.position.y, why) &&
           Ranged(w[2], -1000, 1000, "position's z", l.position.z, why);
}

bool ReadAids(const std::string &value, Lesson &l, std::string &why)
{
    static const char *const kAids[] = {"rewind", "time-scale", "rescue"};
    const std::vector<std::string> w = Words(value);
    // Cleared first, so a second aids line replaces the earlier one instead of adding to it.
    // "none" counts only when alone: beside another word it is reported as an unknown aid.
    l.aids.clear();
    if (w.size() == 1 && w[0] == "none")
        return true;
    if (w.empty()) {
        why = "aids wants none or the aids' names (rewind, time-scale, rescue)";
        return false;
    }
    for (const std::string &aid : w) {
        bool known = false;
        for (const char *a : kAids)
            known = known || aid == a;
        if (!known) {
            why = "unknown aid '" + aid + "' (rewind, time-scale, rescue, or none)";
            return false;
        }
        l.aids.push_back(aid);
    }
    return true;
}

bool ReadModel(const std::string &value, Lesson &l, std::string &why)
{
    const std::vector<std::string> w = Words(value);
    // Fetched before the word count is checked, because both error texts list the models.
    const std::vector<Hangar::Model> models = Hangar::List();
    if (w.size() != 1) {
        why = "model wants one model's name (" + Hangar::Names(models) + ")";
        return false;
    }
    if (!Hangar::Find(models, w[0])) {
        why = "no model '" + w[0] + "': the data has no Def/" + w[0] + ".def (the models are " + Hangar::Names(models) +
              ")";
        return false;
    }
    l.model = w[0];
    return true;
}

bool ReadThermals(const std::string &value, Lesson &l, std::string &why)
{
    for (const char *level : plat::kThermalsLevels)
        if (value == level) {
            l.thermals = Thermals::LevelOf(level);
            return true;
        }
    why = "thermals wants off, few or many, not '" + value + "'";
    return false;
}

bool ReadAssists(const std::string &value, Lesson &l, std::string &why)
{
    static const struct {
        const char *name;
        int mask;
    } kChannels[] = {{"rudder", Assist::RUDDER}, {"throttle", Assist::THROTTLE}, {"height", Assist::HEIGHT}};
    const std::vector<std::string> w = Words(value);
    l.assists = 0;
    if (w.size() == 1 && w[0] == "none")
        return true;
    if (w.empty()) {
        why = "assist wants none or the channels' names (rudder, throttle, height)";
        return false;
    }
    for (const std::string &channel : w) {
        int mask = 0;
        for (const auto &c : kChannels)
            if (channel == c.name)
                mask = c.mask;
        // Zero stands for no match, so each channel in the table needs a mask other than 0.
        if (!mask) {
            why = "unknown assist '" + channel + "' (rudder, throttle, height, or none)";
            return false;
        }
        // Masks are joined by OR: "rudder height" gives RUDDER | HEIGHT, and a repeated name
        // changes nothing.
        l.assists |= mask;
    }
    return true;
}

const Key kLessonKeys[] = {
    {"title", [](const std::string &v, Lesson &l, std::string &why) {
         // Text never stores an empty title, so a filled one means an earlier title line. Keys
         // such as heading or wind have no such test: their last line wins.
         if (!l.title.empty()) {
             why = "a second title";
             return false;
         }
         return Text(v, Lesson::kMaxTitle, "title", l.title, why);
     }},
    {"brief", [](const std::string &v, Lesson &l, std::string &why) {
         if (static_cast<int>(l.briefing.size()) >= Lesson::kMaxBriefing) {
             why = "more than " + std::to_string(Lesson::kMaxBriefing) + " briefing lines";
             return false;
         }
         // Read into a local first, so that a refused line is not added to the briefing.
         std::string line;
         if (!Text(v, Lesson::kMaxBriefLine, "brief", line, why))
             return false;
         l.briefing.push_back(line);
         return true;
     }},
    {"position", ReadPosition},
    {"heading", [](const std::string &v, Lesson &l, std::string &why) { return OneNumber(v, 0, 360, "heading", l.heading, why); }},
    {"speed", [](const std::string &v, Lesson &l, std::string &why) { return OneNumber(v, 0, 150, "speed", l.speed, why); }},
    {"throttle", [](const std::string &v, Lesson &l, std::string &why) { return OneNumber(v, 0, 100, "throttle", l.throttle, why); }},
    {"wind", [](const std::string &v, Lesson &l, std::string &why) { return OneNumber(v, 0, 50, "wind", l.wind, why); }},
    {"wind-direction", [](const std::string &v, Lesson &l, std::string &why) {
         return OneNumber(v, 0, 360, "wind-direction", l.windDirection, why);
     }},
    {"aids", ReadAids},
    {"time-scale", [](const std::string &v, Lesson &l, std::string &why) {
         if (plat::ParseTimeScale(v, l.timeScale))
             return true;
         why = "time-scale wants 1, 0.5 or 0.25";
         return false;
     }},
    {"model", ReadModel},
    {"thermals", ReadThermals},
    {"assist", ReadAssists},
    {"goal", [](const std::string &v, Lesson &l, std::string &why) {
         if (static_cast<int>(l.goals.size()) >= Lesson::kMaxGoals) {
             why = "more than " + std::to_string(Lesson::kMaxGoals) + " goals";
             return false;
         }
         LessonGoal goal;
         if (!ParseGoal(v, goal, why))
             return false;
         l.goals.push_back(goal);
         return true;
     }},
};

} // namespace

bool LessonGoal::WaitsForEnd() const
{
    // An AT goal is decided at its from event, and ParseGoal leaves its to unset; hold and reach
    // are decided when their phase closes.
    return kind == AT ? from.kind == LessonEvent::END : to.kind == LessonEvent::END;
}

bool Lesson::Allows(const std::string &aid) const
{
    for (const std::string &a : aids)
        if (a == aid)
            return true;
    return false;
}

// On failure the lesson may be partly filled and should not be used; line then tells where reading
// stopped.
bool Lesson::Parse(const std::string &text, Lesson &lesson, int &line, std::string &why)
{
    // The name does not come from the text, so it is carried over the reset. The reset itself
    // matters when a Lesson is reused: an old title would make the new one a second title.
    const std::string name = lesson.name;
    lesson = Lesson();
    lesson.name = name;
    line = 0;
    int used = 0;
    std::istringstream in(text);
    for (std::string raw; std::getline(in, raw);) {
        ++line;
        // getline removes only the line feed, so the carriage return of a Windows file is dropped
        // here.
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        // Measured before the comment is cut off, so a long comment counts too.
        if (raw.size() > kMaxLine) {
            why = "the line is longer than " + std::to_string(kMaxLine) + " characters";
            return false;
        }
        // Cuts at a '#' anywhere, so titles, briefing lines and goal texts cannot contain one.
        const size_t hash = raw.find('#');
        if (hash != std::string::npos)
            raw.erase(hash);
        const size_t a = raw.find_first_not_of(" \t");
        if (a == std::string::npos)
            continue;
        const size_t b = raw.find_last_not_of(" \t");
        raw = raw.substr(a, b - a + 1);
        if (++used > kMaxLines) {
            why = "more than " + std::to_string(kMaxLines) + " lines";
            return false;
        }
        const size_t space = raw.find_first_of(" \t");
        const std::string key = raw.substr(0, space);
        std::string value;
        // The line has no trailing blanks by now, so a character always follows the gap. In "wind
        // 12" the gap starts at 4 and the value at 7.
        if (space != std::string::npos)
            value = raw.substr(raw.find_first_not_of(" \t", space));
        const Key *found = nullptr;
        for (const Key &k : kLessonKeys)
            if (key == k.name)
                found = &k;
        if (!found) {
            why = "unknown key '" + key + "' (";
            for (const Key &k : kLessonKeys)
                why += std::string(&k == kLessonKeys ? "" : ", ") + k.name;
            why += ")";
            return false;
        }
        if (!found->read(value, lesson, why))
            return false;
        // Readers do not know the line number, so it is filled in here; back() is valid because
        // the goal reader has just added one.
        if (key == "goal")
            lesson.goals.back().line = line;
    }
    if (lesson.title.empty()) {
        why = "the lesson has no title";
        return false;
    }
    if (lesson.goals.empty()) {
        why = "the lesson has no goal";
        return false;
    }
    // A goal "at end ..." or one running "to end" is decided only by the end itself. One goal "at
    // landed ..." beside them is enough to pass.
    bool decidedBeforeEnd = false;
    for (const LessonGoal &g : lesson.goals)
        decidedBeforeEnd = decidedBeforeEnd || !g.WaitsForEnd();
    if (!decidedBeforeEnd) {
        line = lesson.goals.back().line;
        why = "every goal waits for the end: the lesson would end at once (one goal must end before it)";
        return false;
    }
    return true;
}

bool Lesson::Read(const std::string &path, Lesson &lesson, std::string &why)
{
    std::string bytes;
    // The reason from ReadInputFile is worded to follow "the file". The lesson is untouched if
    // reading fails here.
    if (plat::ReadInputFile(path, kMaxFileBytes, bytes, why) != plat::InputFileResult::READ) {
        why = "the file " + why;
        return false;
    }
    int line = 0;
    if (!Parse(bytes, lesson, line, why)) {
        why = "line " + std::to_string(line) + ": " + why;
        return false;
    }
    return true;
}
