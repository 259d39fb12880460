// One frame of the aircraft: forces, integration, bullets, keys, instruments, shadow, control
// surfaces, force arrows and wheel figures.
#include "sim/Main.h"
#include "core/RealTimeSync.h"
#include "graphics/Graph2D.h"
#include "graphics/VisualList.h"
#include "input/Input.h"
#include "input/KeyboardController.h"
#include "input/Mouse.h"
#include "physics/Aircraft.h"
#include "platform/Backend.h"
#include "platform/DataFiles.h"
#include "platform/headless/HeadlessBackend.h"
#include "scene/Weather.h"

#include <benchmark/benchmark.h>

#include <cstdio>

static void BM_AircraftTick(benchmark::State &state)
{
    plat::SetDataDir(VOLANTOR_DATA_DIR);
    Main *pMain = new Main;
    pMain->m_pVisualList = new VisualList[MAX_VISUAL_LIST];
    pMain->m_pVisualList[MAIN_VISUAL_LIST_ID].Init(250);
    pMain->m_pVisualList[CLOSEUP_VISUAL_LIST_ID].Init(250);
    pMain->m_pInput = new Input;
    pMain->m_pInput->m_pKeyboard = new KeyboardController;
    pMain->m_pInput->m_pMouse = new Mouse;
    pMain->m_pWeather = new Weather;
    // The instruments draw on a headless screen.
    static plat::HeadlessBackend backend;
    plat::Install(&backend);
    pMain->m_pGraph2D = new Graph2D;
    pMain->m_pGraph2D->InitGraph(9, 1);
    pMain->m_pGraph2D->DefineDefaultFont(2, 0, 4, 0, 2, NORMAL_TEXT, 15, 1);
    pMain->m_pGraph2D->SetDefaultFont();
    g_pMain = pMain;
    RealTimeSync::dt = 1.0f / 60.0f;
    Aircraft *pAircraft = new Aircraft;
    pAircraft->SetWorld(pMain->m_pWeather, pMain->m_pVisualList);
    pAircraft->Init();
    static float fThrust = 0.4f, fZero = 0.0f;
    for (float *&p : pAircraft->m_ppInputAxis)
        p = &fZero;
    pAircraft->m_ppInputAxis[Aircraft::INPUT_THRUST] = &fThrust;
    pAircraft->m_vPos = Vector(0.0f, 50.0f, 0.0f);
    pAircraft->m_vVel = Vector(-13.0f, 0.0f, 0.0f);
    // A few bullets in flight and the force arrows shown.
    for (int i = 0; i < 10; ++i)
        pAircraft->FireBullet();
    pAircraft->AddVisualForces(MAIN_VISUAL_LIST_ID);
    pAircraft->m_nShowVectors = 2;
    for (auto _ : state) {
        pAircraft->Tick(1.0f / 60.0f);
        if (pAircraft->m_vPos.y < 10.0f) {
            pAircraft->m_vPos = Vector(0.0f, 50.0f, 0.0f);
            pAircraft->m_vVel = Vector(-13.0f, 0.0f, 0.0f);
        }
        benchmark::DoNotOptimize(pAircraft->m_vPos);
    }
}
BENCHMARK(BM_AircraftTick);
