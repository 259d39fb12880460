/*
 * Calls VolantorMain inside the calling process, between a save and a restore of the process-wide
 * state around it. Scoped objects hold the environment, while the options, data directory and
 * working directory are saved in locals and written back by hand. The ports, replay and backend
 * live in an inner block, so they are destroyed before that state returns. Within the block,
 * prepare runs after the backend is installed and before the journals start.
 */
#include "support/InProcessRun.h"

#include "platform/Backend.h"
#include "platform/DataFiles.h"
#include "platform/RunOutputs.h"
#include "platform/headless/HeadlessBackend.h"
#include "record/EventQueue.h"
#include "record/Replay.h"
#include "record/RunJournals.h"
#include "sim/Main.h"
#include "support/FreshPorts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

// An environment variable set while the object lives, then put back.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const std::string &value) : m_name(name)
    {
        // The old value is copied before setenv, which may invalidate the pointer from getenv. An
        // unset variable leaves m_old empty, which differs from one set to an empty string.
        if (const char *old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char *m_name;
    std::optional<std::string> m_old;
};

// A headless machine that calls onPage after every page it shows.
class WatchedBackend : public plat::HeadlessBackend {
public:
    explicit WatchedBackend(std::function<void()> onPage) : m_onPage(std::move(onPage)) {}
    void ShowPage(int page, bool bRetrace) override
    {
        HeadlessBackend::ShowPage(page, bRetrace);
        // Calling an empty std::function would throw, so a run without a callback skips it.
        if (m_onPage)
            m_onPage();
    }

private:
    std::function<void()> m_onPage;
};

} // namespace

int RunInThisProcess(const ProgramRun &run, plat::Options options, const std::function<void()> &prepare,
                     const std::function<void()> &onPage)
{
    const ScopedEnv config("XDG_CONFIG_HOME", run.Path("config")), state("XDG_STATE_HOME", run.Path("state")),
        share("XDG_DATA_HOME", run.Path("share"));
    const std::filesystem::path savedDir = std::filesystem::current_path();
    std::filesystem::current_path(run.Dir());
    const plat::Options savedOptions = plat::Opt();
    const std::string savedDataDir = plat::DataDir();
    options.headless = true;
    plat::Opt() = options;
    plat::SetDataDir(VOLANTOR_DATA_DIR);
    int status = -1;
    {
        // Declared first in the block and so destroyed last, after the backend and the replay.
        FreshPorts ports;
        std::unique_ptr<plat::Replay> replay;
        if (!options.replay.empty()) {
            replay = plat::Replay::Load(options.replay);
            replay->Prepare();
        }
        WatchedBackend backend(onPage);
        plat::Install(&backend);
        if (replay)
            plat::Events().SetReplay(replay.get());
        if (prepare)
            prepare();
        plat::RunJournals journals;
        journals.Start(plat::Opt());
        testing::internal::CaptureStdout();
        status = VolantorMain();
        testing::internal::GetCapturedStdout();
        journals.Finish();
        // A false result turns status 0 into 1, but a status such as 3 is kept.
        if (!plat::CheckOutputsMade() && status == 0)
            status = 1;
        // The backend is a local of this block, so it is uninstalled before it is destroyed.
        plat::Install(nullptr);
    }
    plat::Opt() = savedOptions;
    plat::SetDataDir(savedDataDir);
    std::filesystem::current_path(savedDir);
    return status;
}
