// The main of the test programs: GoogleTest's, with two rules for every test. It starts on the
// run state of the program's classes as a run starts (RunState::Reset, as each Main does), and it
// leaves the process as it found it: a test that leaves the application object, a backend, the
// data directory, the working directory, the environment of the configuration folders or the
// display, the clock, the key handler, an interrupt vector, a parallel port or the options
// changed fails, naming what it left.
#include "core/RealTimeSync.h"
#include "devices/ParallelPort.h"
#include "devices/PcPorts.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/DataFiles.h"
#include "platform/KeyDelivery.h"
#include "platform/Options.h"
#include "sim/Main.h"
#include "sim/RunState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

// What a test may change but must put back, one line each.
std::vector<std::string> ProcessState()
{
    std::vector<std::string> state;
    state.push_back(std::string("the application object g_pMain ") + (g_pMain ? "set" : "null"));
    state.push_back(std::string("a backend ") + (plat::HasBackend() ? "installed" : "not installed"));
    state.push_back("the data directory <" + plat::DataDir() + ">");
    std::error_code ec;
    state.push_back("the working directory <" + std::filesystem::current_path(ec).string() + ">");
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "HOME", "DISPLAY", "XAUTHORITY"}) {
        const char *value = std::getenv(name);
        state.push_back(std::string(name) + (value ? std::string("=<") + value + ">" : " unset"));
    }
    state.push_back(std::string("the clock of RealTimeSync ") +
                    (RealTimeSync::ms_pfnClock == &plat::TimeOfDayHundredths ? "the platform's" : "another"));
    state.push_back(std::string("a key handler ") + (plat::GetKeyHandler() ? "installed" : "not installed"));
    for (int v = 0; v < 256; ++v)
        if (plat::GetVect(v))
            state.push_back("interrupt vector " + std::to_string(v) + " set");
    for (int n = 1; n <= plat::kParallelPortCount; ++n)
        if (plat::FindParallelPort(n))
            state.push_back("parallel port " + std::to_string(n) + " made");
    const plat::Options &o = plat::Opt(), d;
    if (o.dataDir != d.dataDir || o.fullscreen != d.fullscreen || o.headless != d.headless || o.dt != d.dt ||
        o.script != d.script || o.frames != d.frames || o.seconds != d.seconds || !o.screenshots.empty() ||
        o.trace != d.trace || o.simTransmitter != d.simTransmitter || o.controller != d.controller ||
        o.diagnose != d.diagnose || o.demo != d.demo || o.joystick != d.joystick || o.mapJoystick != d.mapJoystick ||
        o.mouseDpi != d.mouseDpi || o.virtualJoystick != d.virtualJoystick || o.record != d.record ||
        o.replay != d.replay || o.flightRecorder != d.flightRecorder || o.errorBox != d.errorBox)
        state.push_back("the options changed");
    return state;
}

class TestRules : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override
    {
        m_before = ProcessState();
        RunState::Reset();
    }
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        std::vector<std::string> after = ProcessState(), left, changed;
        std::sort(after.begin(), after.end());
        std::sort(m_before.begin(), m_before.end());
        std::set_difference(after.begin(), after.end(), m_before.begin(), m_before.end(), std::back_inserter(left));
        std::set_difference(m_before.begin(), m_before.end(), after.begin(), after.end(),
                            std::back_inserter(changed));
        if (left.empty() && changed.empty())
            return;
        std::string text = "the test left the process changed for the next test:";
        for (const std::string &s : changed)
            text += "\n  was: " + s;
        for (const std::string &s : left)
            text += "\n  now: " + s;
        ADD_FAILURE() << text;
    }
    std::vector<std::string> m_before;
};

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestRules);
    return RUN_ALL_TESTS();
}
