#pragma once
// Building the trainer from a data folder as its constructor reads it, for the tests of the
// definition file: while the builder lives, a bare application object with a weather (all the
// constructor needs) is g_pMain and the data directory is the one given.

#include "physics/Aircraft.h"
#include "platform/Exit.h"
#include "support/PartialMain.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class AircraftBuilder {
public:
    explicit AircraftBuilder(const std::string &dataDir) : m_main(dataDir) { m_main.WithWeather(); }
    AircraftBuilder(const AircraftBuilder &) = delete;
    AircraftBuilder &operator=(const AircraftBuilder &) = delete;

    // Builds an aircraft (the trainer, or the model of a definition file): the exit status (0 when
    // it was built), its output kept in output; inspect sees the aircraft when it was built.
    int Build(const std::function<void(const Aircraft &)> &inspect = nullptr, const char *strFile = nullptr)
    {
        testing::internal::CaptureStdout();
        int status = 0;
        try {
            const std::unique_ptr<Aircraft> pAircraft =
                strFile ? std::make_unique<Aircraft>(strFile) : std::make_unique<Aircraft>();
            if (inspect)
                inspect(*pAircraft);
        } catch (const plat::ProgramExit &e) {
            status = e.status;
        }
        output = testing::internal::GetCapturedStdout();
        return status;
    }

    std::string output;

private:
    PartialMain m_main;
};
