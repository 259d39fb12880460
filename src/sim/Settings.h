#pragma once
// settings.conf in $XDG_CONFIG_HOME/volantor/ (by default ~/.config/volantor/): what the pilot
// chose in the menus and with the instrument keys, kept from one start to the next. It is read at
// start, before the menus come up, and written again when a flight starts and when the program
// ends. A command-line option that sets the same thing (--controller) sets it for that run only:
// the file keeps its own value unless the pilot changes it in the program. --no-settings starts
// from the defaults and writes nothing; headless runs read and write the file only with
// --settings; a replay (and --demo) takes the settings its journal recorded and neither reads nor
// writes the file.
//
// Grammar, one setting a line; '#' starts a comment, blank lines are ignored:
//   line   = name "=" value              (blanks around the words are ignored)
//   name   = a name of the table in Settings.cpp (lower case, words joined by '-')
//   value  = "on" | "off"                for a switch
//          | a decimal number            for a number, within its limits (a whole number where
//                                        the setting counts steps)
//          | one of the setting's words  for a choice
// Example:
//   # Volantor settings
//   controller = mouse-rudder
//   mouse-speed = 3
//   moving-control-surfaces = on
//   pilots-eye-zoom = on
//   zoom-size = 60
//   horizon = on
//   angle-of-attack = 1
//   touchdown-report = on
//   crash-debrief = off
//   wind-speed = 10
//   wind-direction = 270
//   rewind = off
//   model = glider
//   assist-height = on
//   buddy-instructor = joystick-4
//   buddy-student = mouse
// Limits: a regular file of at most 16384 bytes, lines of at most 200 characters. A file that
// is not a regular file or is larger is reported once on standard error and read as if it were
// not there. A line that breaks the grammar (no '=', an unknown name, a value that is not one of
// the setting's or lies outside its limits) is reported once on standard error with the file and
// its line and ignored; the other lines are kept. A later line for a name replaces an earlier one;
// a setting that the file leaves out keeps its default. The program writes the whole table, a
// temporary file renamed over the old one; a folder that cannot be written gives one warning and
// the program goes on without keeping its settings.
//
// Adding a setting is one entry in the table of Settings.cpp: its name, its kind and limits, its
// default, and how its value is read from and put into the running program.

#include <string>
#include <utility>
#include <vector>

class Settings {
public:
    // Every setting's value as text, in the order of the table.
    using Values = std::vector<std::pair<std::string, std::string>>;

    static constexpr long kMaxBytes = 16384;
    static constexpr size_t kMaxLine = 200;

    // Every setting at its default.
    static Values Defaults();
    // The lines of a settings text over the values given; returns a message for every line
    // that was ignored ("<file> line <n>: ...; the line is ignored").
    static std::vector<std::string> Parse(const std::string &text, const std::string &fileName, Values &values);
    // The file's settings over the defaults (the defaults alone when there is no file); every
    // message about it goes to standard error.
    static Values Read(const std::string &path);
    // The file's text: a heading, then one line a setting.
    static std::string Text(const Values &values);
    // Writes the text atomically (a temporary file beside it, then renamed); false with the reason.
    static bool Write(const std::string &path, const Values &values, std::string &why);

    // The settings in force in the running program (Main's objects).
    static Values InForce();
    // Puts the values into the running program: each setting whose value differs from the one in
    // force, so that the program's own start state is left as it is where the values agree.
    static void Apply(const Values &values);

    // A run's settings. Start: the values of the file (or the journal) are put into the program.
    void Start(const Values &values);
    // Then the command line's options have been applied: what they changed is kept for this run only.
    void OptionsApplied();
    // Writes the settings in force into the file (nothing when path is empty); a file that cannot
    // be written gives one warning a run.
    void Save(const std::string &path);

private:
    Values m_started;       // after the file's values
    Values m_afterOptions;  // after the options too
    bool m_bWarned = false;
};
