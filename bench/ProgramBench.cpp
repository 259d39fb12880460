// The whole program's costs: start-up (every definition and figure file read, every object built);
// one whole flight frame (input, physics, scene, every instrument, both renders) with the page's
// scaling into a 960 x 720 window's pixels, as the window presents it without a GPU; and the
// headless frame as a headless run steps it, in the F8 approach (the model gliding in from 300 m
// towards the camera, F8 pressed again every 20 s), plain, busy (10 tanks, 144 trees, the gun
// firing) and as a step without drawing.
#include "sim/Main.h"
#include "graphics/Graph2D.h"
#include "input/KeyCodes.h"
#include "physics/Aircraft.h"
#include "platform/Backend.h"
#include "platform/DataFiles.h"
#include "platform/Options.h"
#include "screen/PageScaler.h"
#include "screen/Screen.h"
#include "platform/headless/HeadlessBackend.h"
#include "record/EventQueue.h"
#include "record/Script.h"
#include "ui/InstrumentPanel.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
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
        Play("");
    }
    // A new run whose headless clock plays these script lines.
    void Play(const std::string &script)
    {
        std::vector<plat::ScriptEvent> events;
        int bad = 0;
        std::string why;
        plat::Script::Parse(script, events, bad, why);
        backend = std::make_unique<plat::HeadlessBackend>(plat::Opt(), std::move(events));
        plat::Install(backend.get());
    }
    std::filesystem::path dir;
    std::unique_ptr<plat::HeadlessBackend> backend;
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

// The F8 approach, F8 pressed again every 20 s of the simulated clock, for as long as any
// benchmark runs; `busy` lines come first.
std::string ApproachScript(const char *busy)
{
    std::string script = busy;
    for (int t = 1; t < 200000; t += 20)
        script += std::to_string(t) + " key tap F8\n";
    return script;
}

// Frames as a headless run steps them: flip, input, physics, scene, the instruments that are on
// by default, the frame rate and the main view, the page shown into memory; or, bDrawing false,
// the same steps without drawing (--no-render).
void HeadlessFrames(benchmark::State &state, const char *busy, bool bDrawing = true)
{
    Machine().Play(ApproachScript(busy));
    Graph2D::SetDrawing(bDrawing);
    if (!QuietStart()) {
        state.SkipWithError("start-up failed");
        return;
    }
    g_pMain->m_nDoingIntro = 0;
    for (int i = 0; i < 120; ++i) // the first F8 and the busy keys
        g_pMain->HeartBeat();
    for (auto _ : state)
        g_pMain->HeartBeat();
    // K held takes the tanks away again: their count lives as long as the process, and the bullets'
    // targets would outlive this run's tanks.
    plat::ScriptEvent k;
    k.kind = plat::ScriptEvent::KEY_DOWN;
    k.a = kKeyK;
    plat::Events().Push(k);
    for (int i = 0; i < 12; ++i)
        g_pMain->HeartBeat();
    k.kind = plat::ScriptEvent::KEY_UP;
    plat::Events().Push(k);
    g_pMain->HeartBeat();
    g_pMain->Close();
    delete g_pMain;
    g_pMain = nullptr;
    Graph2D::SetDrawing(true);
}

void BM_HeadlessFrameApproach(benchmark::State &state) { HeadlessFrames(state, ""); }
BENCHMARK(BM_HeadlessFrameApproach)->Unit(benchmark::kMicrosecond);

void BM_StepWithoutDrawing(benchmark::State &state) { HeadlessFrames(state, "", false); }
BENCHMARK(BM_StepWithoutDrawing)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrameTanksTreesBullets(benchmark::State &state)
{
    // J held for 10 tanks, T twice (3 -> 2 -> 1: 144 trees), Left Control held: the gun fires.
    HeadlessFrames(state, "0.1 key down J\n0.6 key up J\n0.7 key tap T\n1.0 key tap T\n1.3 key down LCTRL\n");
}
BENCHMARK(BM_HeadlessFrameTanksTreesBullets)->Unit(benchmark::kMicrosecond);

} // namespace
