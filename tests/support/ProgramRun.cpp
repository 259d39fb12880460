#include "support/ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

ProgramRun::ProgramRun(bool calibration)
{
    char tmpl[] = "/tmp/volantor-e2e-XXXXXX";
    if (!::mkdtemp(tmpl))
        throw std::runtime_error("mkdtemp failed");
    m_strDir = tmpl;
    fs::create_directories(m_strDir + "/config/volantor");
    std::string fixture = std::string(VOLANTOR_FIXTURES) + "/input/joystick.cal";
    if (calibration && fs::exists(fixture))
        fs::copy_file(fixture, m_strDir + "/config/volantor/joystick.cal");
}

ProgramRun::~ProgramRun()
{
    std::error_code ec;
    if (!std::getenv("VOLANTOR_KEEP_TEST_DIRS"))
        fs::remove_all(m_strDir, ec);
}

void ProgramRun::WriteFile(const std::string &name, const std::string &text) const
{
    fs::path p = Path(name);
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::string ProgramRun::ReadFile(const std::string &name) const
{
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

ProgramResult ProgramRun::Run(const std::vector<std::string> &args, double timeoutSeconds,
                              const std::vector<std::string> &env) const
{
    std::string outPath = Path(".stdout"), errPath = Path(".stderr");
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(m_strDir.c_str()) != 0)
            ::_exit(126);
        int in = ::open("/dev/null", O_RDONLY);
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::setenv("XDG_CONFIG_HOME", (m_strDir + "/config").c_str(), 1);
        for (const std::string &e : env) {
            size_t eq = e.find('=');
            ::setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        std::vector<char *> argv;
        std::string bin = VOLANTOR_BIN;
        argv.push_back(bin.data());
        std::vector<std::string> copy = args;
        for (std::string &a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(bin.c_str(), argv.data());
        ::_exit(127);
    }
    ProgramResult r;
    auto start = std::chrono::steady_clock::now();
    int status = 0;
    for (;;) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > timeoutSeconds) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            r.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status))
        r.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        r.signal = WTERMSIG(status);
    r.out = ReadFile(".stdout");
    r.err = ReadFile(".stderr");
    return r;
}
