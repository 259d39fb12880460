#include "platform/Options.h"
#include "devices/ParallelPort.h"

#include "record/EventQueue.h"
#include "devices/PpdevParallelPort.h"
#include "devices/SimTransmitterInterface.h"

#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {
std::unique_ptr<ParallelPort> g_ports[kParallelPortCount + 1];

// A port of a replayed run: the hardware is left alone; the status comes from the journal (the
// reader of the register asks the event queue, which hands back the recorded reads).
class ReplayedPort : public ParallelPort {
public:
    unsigned char ReadStatus() override { return kEmptyPortReads; }
    unsigned char ReadControl() override { return m_nControl; }
    void WriteControl(unsigned char value) override { m_nControl = value; }
    void WriteData(unsigned char) override {}
    void TakeEdges(std::vector<uint64_t> &) override {}

private:
    unsigned char m_nControl = 0;
};

void CheckNumber(int n)
{
    if (n < 1 || n > kParallelPortCount) {
        std::fprintf(stderr, "volantor: there is no parallel port %d\n", n);
        std::abort();
    }
}
} // namespace

ParallelPort &GetParallelPort(int n)
{
    CheckNumber(n);
    if (!g_ports[n]) {
        if (Opt().simTransmitter && n == kTransmitterPort)
            g_ports[n] = std::make_unique<SimTransmitterInterface>();
        else if (Events().Replaying())
            g_ports[n] = std::make_unique<ReplayedPort>();
        else
            g_ports[n] = std::make_unique<PpdevParallelPort>(kParallelPortBase[n]);
    }
    return *g_ports[n];
}

ParallelPort *FindParallelPort(int n)
{
    CheckNumber(n);
    return g_ports[n].get();
}

void SetParallelPort(int n, std::unique_ptr<ParallelPort> port)
{
    CheckNumber(n);
    g_ports[n] = std::move(port);
}

} // namespace plat
