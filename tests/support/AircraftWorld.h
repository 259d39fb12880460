#pragma once
// The trainer in a world of its own: the application object with its two visual lists, the 2D
// graphics object (not in graphics mode: the instruments' texts go to the console), an input
// aggregate with a keyboard and a mouse, a still-air weather, a fake platform and the data of the
// source tree. The aircraft's six inputs read the fixture's own values.

#include "sim/Main.h"
#include "core/RealTimeSync.h"
#include "graphics/Graph2D.h"
#include "graphics/VisualList.h"
#include "input/Input.h"
#include "input/KeyboardBase.h"
#include "input/KeyboardController.h"
#include "input/Mouse.h"
#include "physics/Aircraft.h"
#include "scene/Weather.h"
#include "support/FakeBackend.h"
#include "support/PartialMain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

class AircraftWorld : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override
    {
        main = std::make_unique<PartialMain>(dataDir);
        main->WithVisualLists().WithKeyboard().WithMouse().WithGraph2D().WithWeather();
        pMain = main->Get();
        pMain->m_pWeather->m_vWind = Vector(0.0f, 0.0f, 0.0f);
        RealTimeSync::dt = kDt;
        testing::internal::CaptureStdout();
        main->WithAircraft();
        pAircraft = pMain->m_pAircraft;
        pAircraft->Init();
        construction = testing::internal::GetCapturedStdout();
        float *pfInput[6] = {&fAileron, &fRudder, &fElevator, &fThrust, &fZero, &fZero};
        for (int i = 0; i < 6; ++i)
            pAircraft->m_ppInputAxis[i] = pfInput[i];
    }
    void TearDown() override
    {
        testing::internal::CaptureStdout();
        main.reset();
        testing::internal::GetCapturedStdout();
    }

    // The Space reset pose: on the runway centre, 0.3 m up, nose along -x, at rest.
    void ResetPose()
    {
        Aircraft &a = *pAircraft;
        a.m_mSys.AssignRotationMatrix(Vector(0.0f, -1.5707963705062866f, 0.0f));
        a.m_vPos = Vector(0.0f, 0.3f, 0.0f);
        a.m_vVel = Vector(0.0f, 0.0f, 0.0f);
        a.m_vVelAng = Vector(0.0f, 0.0f, 0.0f);
    }
    // Level flight along -x at this height and speed.
    void LevelFlight(float fHeight, float fSpeed)
    {
        ResetPose();
        pAircraft->m_vPos.y = fHeight;
        pAircraft->m_vVel = Vector(-fSpeed, 0.0f, 0.0f);
    }
    // Steps the physics for the given time.
    void Fly(float fSeconds)
    {
        const int n = static_cast<int>(fSeconds / kDt + 0.5f);
        for (int i = 0; i < n; ++i)
            pAircraft->IntegrationStep(kDt);
    }
    bool OnTheGround() const
    {
        for (int w = 0; w < 3; ++w)
            if (!(pAircraft->m_pvfF[Aircraft::FORCE_WHEEL + w].m_vDir == Vector(0.0f, 0.0f, 0.0f)))
                return true;
        return false;
    }

    VisualList &MainList() { return pMain->m_pVisualList[MAIN_VISUAL_LIST_ID]; }
    float MainScale(int nID) { return MainList().m_pVisual[nID].m_vScale.x; }

    // Where the aircraft's files are read; a fixture may point it at a changed copy.
    std::string dataDir = VOLANTOR_DATA_DIR;
    FakeBackend backend;
    std::unique_ptr<PartialMain> main; // the visual lists, a keyboard and a mouse, Graph2D, still air, the aircraft
    Main *pMain = nullptr;
    Aircraft *pAircraft = nullptr;
    std::string construction;
    float fAileron = 0.0f, fRudder = 0.0f, fElevator = 0.0f, fThrust = 0.0f, fZero = 0.0f;
};
