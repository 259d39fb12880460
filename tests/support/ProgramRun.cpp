/*
 * Gives each ProgramRun a fresh folder and starts the program there through ProgramProcess. Run,
 * WriteFile and ReadFile share that folder, so files left by one run are there for the next until
 * the destructor removes them.
 */
#include "support/ProgramRun.h"

#include "support/FileText.h"
#include "support/ProgramProcess.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

ProgramRun::ProgramRun(bool calibration)
{
    // mkdtemp replaces the X characters in place, so this must be a writable array.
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
    // Any value of the variable, even an empty one, keeps the folder. The error code overload
    // stops a failed removal from throwing out of the destructor.
    if (!std::getenv("VOLANTOR_KEEP_TEST_DIRS"))
        fs::remove_all(m_strDir, ec);
}

void ProgramRun::WriteFile(const std::string &name, const std::string &text) const
{
    fs::path p = Path(name);
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::string ProgramRun::ReadFile(const std::string &name) const { return ReadText(Path(name)); }

ProgramResult ProgramRun::Run(const std::vector<std::string> &args, double timeoutSeconds,
                              const std::vector<std::string> &env, const std::vector<std::string> &prefix) const
{
    ProgramResult r;
    {
        ProgramProcess process(m_strDir, args, env, prefix);
        // After a timeout status stays -1 and signal 0, and the output is what was written so far.
        r.timedOut = !process.Wait(timeoutSeconds);
        if (!r.timedOut) {
            r.status = process.Status();
            r.signal = process.Signal();
        }
        r.out = process.Out();
        r.err = process.Err();
    } // a program past its time is killed here
    return r;
}
