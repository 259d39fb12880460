#pragma once
// The pilot's logbook, $XDG_STATE_HOME/volantor/logbook.csv (by default ~/.local/state/volantor/):
// one line for every lesson attempt and every free flight, added when it ends. Window runs keep
// it, headless runs only with --logbook; a replay and the demo never do.
//
// The format: CSV, a header line and then one line a flight, seven fields separated by commas
// (no field holds a comma or a line end: the program writes a semicolon for a comma):
//   date,flight,result,seconds,landings,crashes,values
//   date      the local date and time the flight ended, "YYYY-MM-DD HH:MM"
//   flight    "free flight", or "lesson <name>" (the lesson file's name without .lesson)
//   result    a lesson: passed or failed; a free flight: flown or crashed
//   seconds   its length in seconds of flight
//   landings  the touchdowns made, crashes the crashes (0 or 1 a line)
//   values    what was scored: a lesson's goals with their values and marks, or the reason it
//             failed; a free flight's highest point and its landings' grades; then, after a
//             rescue (V), "rescues N": how many times the rescue took the model
// Example:
//   date,flight,result,seconds,landings,crashes,values
//   2026-03-01 14:05,lesson 01-TakeOff,passed,31.4,0,0,Climb to 20 m: reached 20.0 m ok; ...
//   2026-03-01 14:09,free flight,crashed,95.0,1,1,highest 62 m; landings Firm; crash Stall
//   2026-03-01 14:20,free flight,flown,120.0,1,0,highest 40 m; landings Good; rescues 2
// Limits: the file is read (for the logbook screen and the lessons' best results) only when it is
// a regular file of at most 16 MiB (kMaxFileBytes); a line that is not of this form (a damaged or a
// longer one than kMaxLine) is skipped. A logbook that cannot be written is said once a run on
// standard error and the run goes on.

#include <cstddef>
#include <string>
#include <vector>

class Logbook {
public:
    static constexpr size_t kMaxFileBytes = 16u << 20;
    static constexpr size_t kMaxLine = 4096;
    static constexpr const char *kHeader = "date,flight,result,seconds,landings,crashes,values";

    struct Line {
        std::string date, flight, result;
        double seconds = 0.0;
        int landings = 0, crashes = 0;
        std::string values;
    };
    struct Totals {
        int flights = 0;
        double hours = 0.0;
        int landings = 0, crashes = 0;
        int lessonsPassed = 0; // lessons passed at least once
    };

    // The logbook's path ("" with why when there is no state folder).
    static std::string Path(std::string &why);
    // The line as the file keeps it, with its line end.
    static std::string Format(const Line &line);
    // The lines of a logbook's text; skipped counts those that are not lines of it.
    static std::vector<Line> Parse(const std::string &text, int &skipped);
    // The lines of the pilot's logbook (none when there is none); false with why when it cannot be
    // read.
    static bool Read(std::vector<Line> &lines, int &skipped, std::string &why);
    static Totals Sum(const std::vector<Line> &lines);
    // The best result of a flight so far: "passed", "failed" or "" (never flown).
    static std::string Best(const std::vector<Line> &lines, const std::string &flight);

    // Adds a line (the header first in a new file); a failure is said once for this object.
    void Append(const Line &line);
    bool Warned() const { return m_bWarned; }

private:
    bool m_bWarned = false;
};
