#pragma once
// A virtual X display of a test's own: Xvfb on a display number it picks itself (-displayfd),
// reachable only with a fresh authorisation cookie, stopped with the test.

#include <sys/types.h>

#include <string>
#include <vector>

class XvfbServer {
public:
    // True when Xvfb is installed (tests skip without it).
    static bool Available();

    // Starts the server; Ok() tells whether it answers, Error() why not.
    explicit XvfbServer(const std::string &workDir, int width = 1280, int height = 1024);
    ~XvfbServer();
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    bool Ok() const { return m_pid > 0 && !m_strDisplay.empty(); }
    const std::string &Error() const { return m_strError; }
    const std::string &Display() const { return m_strDisplay; }         // ":N"
    const std::string &Authority() const { return m_strAuthority; }     // the cookie file
    // DISPLAY=... and XAUTHORITY=... for a program run on this display.
    std::vector<std::string> Environment() const;

private:
    pid_t m_pid = -1;
    std::string m_strDisplay, m_strAuthority, m_strError;
};

// Runs a command line with this display's environment and returns its exit status (-1 when it could
// not run or was stopped after timeoutSeconds); what it printed goes to output.
int RunWithDisplay(const XvfbServer &x, const std::vector<std::string> &argv, std::string *output = nullptr,
                   double timeoutSeconds = 20);
// Runs xdotool with these arguments on the display; its exit status (what it printed to output).
int RunXdotool(const XvfbServer &x, const std::vector<std::string> &args, std::string *output = nullptr);
