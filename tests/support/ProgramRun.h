#pragma once
// Runs the built program the way a user would, in a temporary directory of its own with
// XDG_CONFIG_HOME inside it, and collects what it printed and how it ended.

#include <string>
#include <vector>

// What every run that ends as "Exit Simulator" does prints last.
inline const std::string kFarewell = "See you soon at: https://volantor.example.org\n"
                                     "or send your comments to: pilots@volantor.example.org\n";

struct ProgramResult {
    int status = -1;       // exit status, or -1 when it did not exit normally
    int signal = 0;        // the signal that ended it, if any
    bool timedOut = false; // killed after the time limit
    std::string out, err;
};

class ProgramRun {
public:
    // Makes the directory; with calibration set, a fixture joystick.cal is put in its config folder.
    explicit ProgramRun(bool calibration = true);
    ~ProgramRun();

    const std::string &Dir() const { return m_strDir; }
    std::string Path(const std::string &name) const { return m_strDir + "/" + name; }
    void WriteFile(const std::string &name, const std::string &text) const;
    std::string ReadFile(const std::string &name) const;

    // Runs the program with these arguments (and extra environment entries NAME=VALUE), through
    // a command prefix when one is given.
    ProgramResult Run(const std::vector<std::string> &args, double timeoutSeconds = 120,
                      const std::vector<std::string> &env = {}, const std::vector<std::string> &prefix = {}) const;

private:
    std::string m_strDir;
};
