/*
 * Starts an X server for a test and runs client programs against it. The constructor writes an
 * authority file, forks Xvfb and reads the display number back through a pipe; a failed step
 * leaves a reason in m_strError and returns early. Environment turns the display and authority
 * path into the variables clients need, RunWithDisplay sets them in the child it forks, and the
 * destructor stops the server, so the object must outlive its clients.
 */
#include "support/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

namespace {

bool InPath(const std::string &program)
{
    const char *path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t colon = dirs.find(':', start);
        std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        // Empty entries are skipped: "/a::/b" tries only /a and /b.
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    return false;
}

// Writes a two-byte length, high byte first, then the bytes: the 18 characters of
// MIT-MAGIC-COOKIE-1 are preceded by 0x00 0x12. The length rather than a terminator ends the
// field, so the cookie may contain zero bytes.
void PutField(std::ofstream &out, const std::string &field)
{
    out.put(static_cast<char>((field.size() >> 8) & 0xFF));
    out.put(static_cast<char>(field.size() & 0xFF));
    out.write(field.data(), static_cast<std::streamsize>(field.size()));
}

// An authority file with one MIT-MAGIC-COOKIE-1 entry for any host and any display number (the
// number is known only once the server has chosen it). The server reads it at start-up, clients
// through XAUTHORITY.
bool WriteAuthority(const std::string &path)
{
    std::random_device rd;
    std::string cookie(16, '\0');
    for (char &c : cookie)
        c = static_cast<char>(rd() & 0xFF);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.put(static_cast<char>(0xFF)); // FamilyWild
    out.put(static_cast<char>(0xFF));
    PutField(out, "");  // address
    PutField(out, "");  // display number: any
    PutField(out, "MIT-MAGIC-COOKIE-1");
    PutField(out, cookie);
    return static_cast<bool>(out);
}

} // namespace

bool XvfbServer::Available() { return InPath("Xvfb"); }

XvfbServer::XvfbServer(const std::string &workDir, int width, int height)
{
    m_strAuthority = workDir + "/Xauthority";
    if (!WriteAuthority(m_strAuthority)) {
        m_strError = "cannot write " + m_strAuthority;
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        m_strError = "pipe failed";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string logPath = workDir + "/Xvfb.log";
    m_pid = ::fork();
    // The child moves to a process group of its own, so Ctrl+C at the terminal, which signals the
    // tests' group, does not reach the server.
    if (m_pid == 0) {
        ::close(fds[0]);
        int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, 0);
        ::dup2(log, 1);
        ::dup2(log, 2);
        ::setpgid(0, 0);
        // This descriptor stays open across exec, and -displayfd makes the server choose a free
        // display and write its number there.
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                 "-auth", m_strAuthority.c_str(), "-noreset", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (m_pid < 0) {
        ::close(fds[0]);
        m_strError = "fork failed";
        return;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        // Waiting at most 100 ms at a time lets the loop notice its deadline even when the server
        // stays silent.
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char c;
        ssize_t n = ::read(fds[0], &c, 1);
        // The parent has closed its own write end, so a server that exits early shows up as end of
        // file instead of using up the 20 seconds. The digits 99 and a newline give the display
        // :99.
        if (n <= 0 || c == '\n')
            break;
        number += c;
    }
    ::close(fds[0]);
    // The child may still be running here; m_pid is kept, so the destructor stops it.
    if (number.empty()) {
        std::ifstream log(logPath);
        std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        m_strError = "Xvfb did not start: " + text;
        return;
    }
    m_strDisplay = ":" + number;
}

XvfbServer::~XvfbServer()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    // After SIGTERM the server gets 200 tries of 10 ms, about two seconds, to end by itself before
    // SIGKILL.
    for (int i = 0; i < 200; ++i) {
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, &status, 0);
}

std::vector<std::string> XvfbServer::Environment() const
{
    return {"DISPLAY=" + m_strDisplay, "XAUTHORITY=" + m_strAuthority};
}

// Gathers stdout and stderr together through one pipe. The result is the program's exit status,
// 127 when it cannot be executed, and -1 for a failed pipe or fork, a timeout or death by a
// signal.
int RunWithDisplay(const XvfbServer &x, const std::vector<std::string> &argv, std::string *output,
                   double timeoutSeconds)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        for (const std::string &e : x.Environment()) {
            size_t eq = e.find('=');
            ::setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        std::vector<char *> args;
        std::vector<std::string> copy = argv;
        for (std::string &a : copy)
            args.push_back(a.data());
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return -1;
    }
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    bool timedOut = false;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        int r = ::poll(&p, 1, 50);
        if (r > 0) {
            char buf[512];
            ssize_t n = ::read(fds[0], buf, sizeof buf);
            // End of file comes once every holder of the write end has closed it, normally when
            // the program exits.
            if (n <= 0)
                break;
            text.append(buf, static_cast<size_t>(n));
        }
        // Tested after a read as well, so a program that keeps printing cannot outlast the limit.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            timedOut = true;
            break;
        }
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // After a timeout this is the part read before the kill.
    if (output)
        *output = text;
    if (timedOut || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

int RunXdotool(const XvfbServer &x, const std::vector<std::string> &args, std::string *output)
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunWithDisplay(x, argv, output);
}
