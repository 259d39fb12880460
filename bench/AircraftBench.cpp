// One frame of the aircraft: forces, integration, bullets, keys, instruments, shadow, control
// surfaces, force arrows and wheel figures.
#include "core/RealTimeSync.h"
#include "graphics/Graph2D.h"
#include "physics/Aircraft.h"
#include "platform/Backend.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/PartialMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>

static void BM_AircraftTick(benchmark::State &state)
{
    // The instruments draw on a headless screen.
    static plat::HeadlessBackend backend;
    plat::Install(&backend);
    PartialMain main;
    main.WithVisualLists().WithKeyboard().WithMouse().WithWeather().WithGraph2D();
    main->m_pGraph2D->InitGraph(9, 1);
    main->m_pGraph2D->DefineDefaultFont(2, 0, 4, 0, 2, NORMAL_TEXT, 15, 1);
    main->m_pGraph2D->SetDefaultFont();
    RealTimeSync::dt = 1.0f / 60.0f;
    main.WithAircraft();
    Aircraft *pAircraft = main->m_pAircraft;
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
