#pragma once
// A test fixture with the application object started as the program starts it: a headless
// platform playing the script's events, the fixture calibration in a directory of the test's own,
// the data of the source tree. The object is closed again after the test.

#include "sim/Main.h"
#include "support/InputTestDir.h"
#include "input/KeyboardBase.h"
#include "platform/Backend.h"
#include "platform/DataFiles.h"
#include "platform/Options.h"
#include "screen/Screen.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/FreshPorts.h"
#include "support/ScriptEvents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

class StartedMainTest : public ::testing::Test {
protected:
    // Starts the object with the script's events (times in seconds from the start).
    void Start(const char *script = "")
    {
        if (!m_bCalibrationWritten)
            dir.WriteFixtureCalibration();
        m_bCalibrationWritten = true;
        plat::SetDataDir(VOLANTOR_DATA_DIR);
        plat::Options options;
        backend = std::make_unique<plat::HeadlessBackend>(options, Events(script));
        plat::Install(backend.get());
        testing::internal::CaptureStdout(); // the file readers' reports
        main = std::make_unique<Main>();
        g_pMain = main.get();
        const unsigned char bInit = main->Init();
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(bInit, 1);
    }
    void TearDown() override
    {
        if (main) {
            testing::internal::CaptureStdout();
            main->Close();
            main.reset();
            testing::internal::GetCapturedStdout();
        }
        g_pMain = nullptr;
        plat::Install(nullptr);
        plat::SetDataDir("");
    }
    static plat::Screen &Scr() { return plat::GetScreen(); }
    // Simulated seconds since the start.
    double Seconds() const { return backend->MonotonicMicros() / 1e6; }

    FreshPorts ports; // first: the ports that the started input made put away last
    testinput::InputTestDir dir;
    std::unique_ptr<plat::HeadlessBackend> backend;
    std::unique_ptr<Main> main;

private:
    bool m_bCalibrationWritten = false;
};
