// The whole program's costs: start-up (every definition and figure file read, every object built)
// and one whole flight frame (input, physics, scene, every instrument, both renders) with the
// page's scaling into a 960 x 720 window's pixels, as the window presents it without a GPU.
#include "sim/Main.h"
#include "physics/Aircraft.h"
#include "platform/Backend.h"
#include "platform/DataFiles.h"
#include "platform/Options.h"
#include "screen/PageScaler.h"
#include "screen/Screen.h"
#include "platform/headless/HeadlessBackend.h"
#include "ui/InstrumentPanel.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// A headless machine with a joystick calibration in a config folder of its own, so that start-up
// never stops for one.
struct BenchMachine {
    BenchMachine()
    {
        dir = std::filesystem::temp_directory_path() / "volantor-bench-config";
        std::filesystem::create_directories(dir / "volantor");
        FILE *fp = std::fopen((dir / "volantor" / "joystick.cal").c_str(), "wb");
        const uint16_t axis[4] = {48, 364, 192, 288}; // min, max with headroom, centre, range
        for (int i = 0; i < 4; ++i)
            std::fwrite(axis, sizeof axis, 1, fp);
        std::fclose(fp);
        ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        plat::SetDataDir(VOLANTOR_DATA_DIR);
        plat::Options &o = plat::Opt();
        o.headless = true;
        o.seconds = 1e9; // no safety stop however long the benchmark runs
        backend = new plat::HeadlessBackend(o);
        plat::Install(backend);
    }
    std::filesystem::path dir;
    plat::HeadlessBackend *backend;
};

// Builds and starts the application object into g_pMain, false when start-up fails; meanwhile
// standard output (the files' reports) goes away from the benchmark's table.
bool QuietStart()
{
    std::fflush(stdout);
    int saved = ::dup(1);
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    g_pMain = new Main;
    bool ok = g_pMain->Init();
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(null);
    ::close(saved);
    return ok;
}

BenchMachine &Machine()
{
    static BenchMachine machine;
    return machine;
}

void BM_StartUp(benchmark::State &state)
{
    Machine();
    for (auto _ : state) {
        if (!QuietStart())
            state.SkipWithError("start-up failed");
        state.PauseTiming();
        g_pMain->Close();
        delete g_pMain;
        g_pMain = nullptr;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void BM_FlightFrame(benchmark::State &state)
{
    Machine();
    if (!QuietStart()) {
        state.SkipWithError("start-up failed");
        return;
    }
    g_pMain->m_nDoingIntro = 0;
    g_pMain->m_bShowCloseUp = 1; // both renders
    InstrumentPanel &panel = *g_pMain->m_pAircraft->m_pInsPanel; // every instrument on
    panel.m_bVisibleArtificialHorizon = 1;
    panel.m_nVisibleAngleAttack = 2;
    panel.m_nVisibleAngleSlide = 2;
    plat::PageScaler scaler;
    scaler.SetPalette(plat::kPalette, 0xFF000000u);
    scaler.SetSize(960, 720);
    std::vector<uint32_t> window(960 * 720);
    for (auto _ : state) {
        g_pMain->HeartBeat();
        scaler.Scale(plat::GetScreen().Page(plat::GetScreen().VisualPage()), window.data(), 960, false);
        benchmark::DoNotOptimize(window.data());
    }
    g_pMain->Close();
    delete g_pMain;
    g_pMain = nullptr;
}
BENCHMARK(BM_FlightFrame)->Unit(benchmark::kMicrosecond);

} // namespace
