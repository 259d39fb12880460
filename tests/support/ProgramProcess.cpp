/*
 * Forks a child that sets up its folder, streams and environment and then becomes the program,
 * while the parent keeps its pid. Running polls for the end without blocking, and Wait repeats
 * that poll. When the end is seen, Reap records it and sets m_bEnded, so the pid is not waited for
 * or signalled again. Output goes to files, so Out and Err can be read while the program still
 * runs.
 */
#include "support/ProgramProcess.h"

#include "support/FileText.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

ProgramProcess::ProgramProcess(const std::string &dir, const std::vector<std::string> &args,
                               const std::vector<std::string> &env, const std::vector<std::string> &prefix)
    : m_strDir(dir)
{
    const std::string outPath = dir + "/.process-stdout", errPath = dir + "/.process-stderr";
    m_pid = ::fork();
    if (m_pid == 0) {
        // _exit leaves the child without running the exit handlers or flushing the stdio buffers
        // copied from the test process.
        if (::chdir(dir.c_str()) != 0)
            ::_exit(126);
        int in = ::open("/dev/null", O_RDONLY);
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (dir + "/state").c_str(), 1); // the flight recorder, the logbook
        ::setenv("XDG_DATA_HOME", (dir + "/share").c_str(), 1);  // the pilot's own lessons
        // Applied after the XDG folders, so an entry can override them. The split is at the first
        // equals sign: A=b=c sets A to b=c.
        for (const std::string &e : env) {
            size_t eq = e.find('=');
            ::setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        std::vector<std::string> copy = prefix;
        copy.push_back(VOLANTOR_BIN);
        copy.insert(copy.end(), args.begin(), args.end());
        // The pointers refer to the strings in copy, which must not change before execvp.
        std::vector<char *> argv;
        for (std::string &a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
}

ProgramProcess::~ProgramProcess()
{
    if (m_pid > 0 && !m_bEnded) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}

// After a normal exit m_nSignal stays 0; after a death by signal m_nStatus stays -1.
void ProgramProcess::Reap(int status)
{
    m_bEnded = true;
    if (WIFEXITED(status))
        m_nStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        m_nSignal = WTERMSIG(status);
}

bool ProgramProcess::Running()
{
    if (m_pid <= 0 || m_bEnded)
        return false;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running.
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
        Reap(status);
        return false;
    }
    return true;
}

bool ProgramProcess::Wait(double timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // Running is asked before the clock, so a program that has already ended counts as ended even
    // with a timeout of 0.
    while (Running()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return m_bEnded;
}

std::string ProgramProcess::Out() const { return ReadText(m_strDir + "/.process-stdout"); }
std::string ProgramProcess::Err() const { return ReadText(m_strDir + "/.process-stderr"); }
