#pragma once
// A lesson of the flight school, read from its file: the title and the briefing, where and how the
// model starts, the aids it allows, and its goals, the checks the flight is scored by.
//
// The shipped lessons are the files NN-Name.lesson of the data directory's Lessons/ folder (NN
// orders the list); a pilot's own are those of $XDG_DATA_HOME/volantor/lessons/ (default
// ~/.local/share/volantor/lessons/), listed after them. A lesson is named by its file's name
// without ".lesson".
//
// The format: text lines (LF or CR LF), each "<key> <value>"; '#' starts a comment that runs to the
// end of the line, blank lines are skipped, the value is kept as written. The keys (one table,
// kLessonKeys in Lesson.cpp):
//   title <text>                the lesson's name in the list; needed, once, 1-40 characters
//   brief <text>                a line of the briefing: what to do and what is scored; up to 8,
//                               each at most 72 characters
//   position <x> <y> <z>        where the model starts, m (default 0 0.3 0: on the runway's centre;
//                               x, z within 1000 m, y 0.3-500)
//   heading <degrees>           where its nose points, as the compass shows it, 0-360 (default 270:
//                               along the runway, towards -x)
//   speed <km/h>                its speed along its heading, 0-150 (default 0)
//   throttle <percent>          the keyboard throttle at the start, 0-100 (default 0)
//   wind <km/h>                 the wind's speed during the lesson, 0-50 (default 0)
//   wind-direction <degrees>    where the wind blows to, 0-360 (default 90: along the runway, so
//                               that the model takes off and lands into it)
//   aids none|<aid>...          the aids the lesson allows: none (the default), or any of rewind
//                               (R), time-scale (G, and the scale chosen in Options > Training),
//                               rescue (V held); a lesson that does not allow one flies without it,
//                               in real time when it does not allow the time scale
//   assist none|<channel>...    the channels the program flies for the learner in this lesson
//                               (Assist.h): none (the default), or any of rudder, throttle, height;
//                               a lesson flies with its own assists, not with the menu's
//   time-scale 1|0.5|0.25       the slow motion the lesson starts in until the pilot has passed it
//                               in this run; after a pass it starts in real time (default 1)
//   model <name>                the model the lesson is flown with, a model of the hangar by its
//                               file's base name in any case (trainer, glider, sport: Def/<Name>.def);
//                               built as the lesson starts, the pilot's own choice kept for his next
//                               free flight (default: the model the pilot flies); a name the data has
//                               no model of is refused
//   thermals off|few|many       the thermals the lesson flies in, as Options > Weather names them
//                               (default off); the menus' own come back after it
//   goal <goal>                 a check over the flight; 1 to 16 of them, in the order the goal line
//                               offers them to the pilot
// A goal, optionally followed by "| <text>", the words the goal line shows for it (at most 48
// characters; without them the check itself is shown):
//   hold <check> from <event> to <event>    the check holds on every frame of the phase
//   reach <check> from <event> to <event>   the check holds on some frame of the phase
//   at <event> <check>                      the check holds on the frame the event happens
// A check: <quantity> <relation> <number> [<unit>], the relation one of <, <=, >, >=, or
// <quantity> within <number> of <number> [<unit>]. The quantities, each in its unit (LessonCheck.h
// holds the table): height (m), speed (km/h: airspeed; the bound may be given in m/s, or as
// "stall", times the model's stall speed), bank (deg, either way), pitch (deg), sink (m/s),
// distance (m, from the pilot's eyes), distance-to <x>,<z> (m, from that point on the ground), offset (m,
// from the runway's centre line), offset-from <x>,<z>,<heading> (m, from that line), heading (deg;
// within goes round the circle), time (s since the start), wheels (on the ground, 0-3), throttle
// (%), drop (m lost since the phase began), turn (deg turned since the phase began, to the right
// positive), left-turn, right-turn (deg turned each way since the phase began).
// An event: start (the first frame), lift-off (the lowest wheel 0.5 m above the ground), touchdown
// (a wheel on the ground after a lift-off, or after a start in the air), landed (the wheels on the
// ground for half a second after a touchdown), stop (on the ground below 1 m/s), stall (a main wing
// past its stall angle below 1.1 x the stall speed), recovered (after a stall: both wings below
// their stall angle, at 1.3 x the stall speed or more, sinking at most 1 m/s), end (the lesson's
// end: every goal that does not wait for it decided), or a check (the first frame on which it
// holds). A phase begins on the first frame of its from-event and lasts to the first frame of its
// to-event at or after that; "from end" is no phase. A lesson needs a goal that is decided before
// its end, and the lesson ends, passed, once every goal has held; the first goal that fails ends it,
// failed, and so does a crash.
// Example:
//   title Take-off and climb-out
//   brief Full throttle (Q), wings level; the model lifts off by itself.
//   heading 270
//   wind 5
//   goal reach height >= 20 m from start to time >= 60 s | Climb to 20 m, wings level
//   goal hold bank <= 20 deg from lift-off to height >= 20 m
// and one that brings its own model and air:
//   title Thermal soaring
//   model glider
//   thermals many
//   position 0 60 0
//   goal hold height > 2 m from start to time >= 180 s | Stay up three minutes
// Limits: the file at most 16 KiB (kMaxFileBytes) and a regular file, a line at most 200
// characters, at most 64 lines that are not blank or comments. A damaged shipped lesson ends the
// program with a message naming the file and the line (exit status 1); a damaged lesson of the
// pilot's own is listed with its error and cannot be started.

#include "math/Vector.h"
#include "platform/LessonFiles.h"
#include "scene/Thermals.h"
#include "sim/LessonCheck.h"

#include <cstddef>
#include <string>
#include <vector>

struct LessonEvent {
    enum Kind { START, LIFT_OFF, TOUCHDOWN, LANDED, STOP, STALL, RECOVERED, END, CHECK };
    Kind kind = START;
    LessonCheck check; // CHECK
    std::string text;  // as written
};

struct LessonGoal {
    enum Kind { HOLD, REACH, AT };
    Kind kind = HOLD;
    LessonCheck check;
    LessonEvent from, to; // AT: from is the event, to unused
    std::string text;     // the goal line's words for it ("" for the check itself)
    int line = 0;         // in the file

    // Whether the goal is decided only when the lesson ends.
    bool WaitsForEnd() const;
};

class Lesson {
public:
    static constexpr size_t kMaxFileBytes = plat::kMaxLessonFileBytes;
    static constexpr size_t kMaxLine = 200;
    static constexpr int kMaxLines = 64;
    static constexpr int kMaxBriefing = 8;
    static constexpr int kMaxGoals = 16;
    static constexpr size_t kMaxTitle = 40, kMaxBriefLine = 72, kMaxGoalText = 48;

    std::string name; // the file's name without ".lesson"
    std::string title;
    std::vector<std::string> briefing;
    Vector position{0.0f, 0.3f, 0.0f};
    float heading = 270.0f;      // degrees
    float speed = 0.0f;          // km/h
    float throttle = 0.0f;       // percent
    float wind = 0.0f;           // km/h
    float windDirection = 90.0f; // degrees
    std::vector<std::string> aids;
    float timeScale = 1.0f;      // the slow motion it starts in until passed
    std::string model;          // the model's name as written; "" for the pilot's own
    int thermals = Thermals::OFF;
    int assists = 0; // a mask of Assist::RUDDER, THROTTLE, HEIGHT

    // Whether the lesson allows this aid (a name of the aids line).
    bool Allows(const std::string &aid) const;
    std::vector<LessonGoal> goals;

    // Reads a lesson's text; false with the 1-based line and why.
    static bool Parse(const std::string &text, Lesson &lesson, int &line, std::string &why);
    // Reads the file (through the bounded reader); false with why, which names the line.
    static bool Read(const std::string &path, Lesson &lesson, std::string &why);
};
