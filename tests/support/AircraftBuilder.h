#pragma once
// Building the trainer from a data folder as its constructor reads it, for the tests of the
// definition file: while the builder lives, a bare application object with a weather (all the
// constructor needs) is g_pMain and the data directory is the one given.

#include "sim/Main.h"
#include "physics/Aircraft.h"
#include "platform/DataFiles.h"
#include "platform/Exit.h"
#include "scene/Weather.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

class AircraftBuilder {
public:
    explicit AircraftBuilder(const std::string &dataDir) : m_pSavedMain(g_pMain)
    {
        plat::SetDataDir(dataDir);
        m_pMain = new Main;
        m_pMain->m_pWeather = new Weather;
        g_pMain = m_pMain;
    }
    ~AircraftBuilder()
    {
        delete m_pMain->m_pWeather;
        m_pMain->m_pWeather = nullptr;
        delete m_pMain;
        g_pMain = m_pSavedMain;
        plat::SetDataDir("");
    }
    AircraftBuilder(const AircraftBuilder &) = delete;
    AircraftBuilder &operator=(const AircraftBuilder &) = delete;

    // Builds an aircraft: the exit status (0 when it was built), its output kept in output;
    // inspect sees the aircraft when it was built.
    int Build(const std::function<void(const Aircraft &)> &inspect = nullptr)
    {
        testing::internal::CaptureStdout();
        int status = 0;
        try {
            Aircraft aircraft;
            if (inspect)
                inspect(aircraft);
        } catch (const plat::ProgramExit &e) {
            status = e.status;
        }
        output = testing::internal::GetCapturedStdout();
        return status;
    }

    std::string output;

private:
    Main *m_pMain = nullptr;
    Main *m_pSavedMain;
};
