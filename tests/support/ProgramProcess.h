#pragma once
// The built program running in the background while a test acts on it (sends keys, closes its
// window): started in a directory with XDG_CONFIG_HOME inside it, its output collected in files.

#include <sys/types.h>

#include <string>
#include <vector>

class ProgramProcess {
public:
    // Starts VOLANTOR_BIN with args in dir (extra environment entries NAME=VALUE), through the
    // command prefix when one is given (its words come before the program, as with setpriv).
    ProgramProcess(const std::string &dir, const std::vector<std::string> &args,
                   const std::vector<std::string> &env = {}, const std::vector<std::string> &prefix = {});
    // Kills the program if it is still running.
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess &) = delete;
    ProgramProcess &operator=(const ProgramProcess &) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    bool Running();
    // Waits up to timeoutSeconds for the end; true when it ended.
    bool Wait(double timeoutSeconds);
    int Status() const { return m_nStatus; } // exit status, -1 when it did not exit normally
    int Signal() const { return m_nSignal; }
    std::string Out() const;
    std::string Err() const;

private:
    void Reap(int status);

    std::string m_strDir;
    pid_t m_pid = -1;
    bool m_bEnded = false;
    int m_nStatus = -1;
    int m_nSignal = 0;
};
