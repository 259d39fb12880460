// A rewind after a long flight: the program runs headless in this process, flies ten minutes (the
// stick and the throttle moving, in moderate turbulence, three tanks out), then R goes back 5 s.
// Timed: from the last page of the flight to the first page of the moment shown frozen, that is
// the application object closed and made again, the whole run played again from its start up to
// the moment without drawing, and the frozen frame drawn. The flight itself is not timed.
#include "sim/Rewind.h"
#include "support/InProcessRun.h"
#include "support/ProgramRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

std::string LongFlight(double dMinutes)
{
    std::ostringstream s;
    s << "0.3 key tap ENTER\n1.0 key down Q\n2.0 key up Q\n3.0 key tap J\n";
    const double dEnd = dMinutes * 60;
    for (double t = 4.0; t < dEnd - 1; t += 0.5) {
        char line[64];
        std::snprintf(line, sizeof line, "%.2f mouse move %d %d\n", t, static_cast<int>(t) % 9 - 4,
                      static_cast<int>(t * 2) % 5 - 2);
        s << line;
        if (static_cast<int>(t) % 20 == 0)
            s << t << (static_cast<int>(t) % 40 == 0 ? " key tap Q\n" : " key tap A\n");
    }
    s << dEnd << " key tap R\n" << dEnd + 1 << " quit\n";
    return s.str();
}

void BM_RewindAfterTenMinutesOfFlight(benchmark::State &state)
{
    ProgramRun run;
    run.WriteFile("long.script", LongFlight(10));
    plat::Options o;
    o.script = run.Path("long.script");
    o.turbulence = "moderate";
    o.seconds = 10 * 60 + 2;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        Clock::time_point lastFlown, shown;
        bool bShown = false;
        const int status = RunInThisProcess(run, o, nullptr, [&] {
            if (bShown)
                return;
            if (Rewind::Frozen()) {
                shown = Clock::now();
                bShown = true;
            } else {
                lastFlown = Clock::now();
            }
        });
        if (status != 0 || !bShown) {
            state.SkipWithError("the flight did not rewind");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(shown - lastFlown).count());
    }
}
BENCHMARK(BM_RewindAfterTenMinutesOfFlight)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
