// The PC port addresses of the parallel ports and the interrupt controller, and the IRQ 7 routine
// called for the edges of every port in time order with the stopwatch clock at each edge.
#include "devices/PcPorts.h"

#include "support/FakeBackend.h"
#include "platform/Pump.h"
#include "support/FakeParallelPort.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PcPortsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int n = 1; n <= 3; ++n) {
            auto p = std::make_unique<FakeParallelPort>();
            // Ownership moves to the platform layer in the next line; this plain pointer lets the
            // tests reach the fake until TearDown removes the port.
            ports[n] = p.get();
            plat::SetParallelPort(n, std::move(p));
        }
    }
    void TearDown() override
    {
        for (int n = 1; n <= 3; ++n)
            plat::SetParallelPort(n, nullptr);
        // The routine and the mask are not part of the fixture, so they are put back for the next
        // test.
        plat::SetVect(plat::kIrq7Vector, nullptr);
        plat::OutPortB(plat::kPicMaskPort, plat::kPicIrq7Mask);
    }
    FakeBackend backend;
    // Indexed by port number 1 to 3; slot 0 stays null.
    FakeParallelPort *ports[4] = {};
};

TEST_F(PcPortsTest, AddressesReachTheRegistersOfTheirPort)
{
    // From each base address, offset 0 is data, 1 is status and 2 is control. Adding the port
    // number to the values shows up a mix-up between ports.
    struct Case {
        unsigned base;
        int port;
    } cases[] = {{0x3BC, 1}, {0x378, 2}, {0x278, 3}};
    for (const Case &c : cases) {
        ports[c.port]->status = static_cast<unsigned char>(0x40 + c.port);
        EXPECT_EQ(plat::InPortB(c.base + 1), 0x40 + c.port) << c.base;
        plat::OutPortB(c.base + 2, static_cast<unsigned char>(0x04 + c.port));
        EXPECT_EQ(ports[c.port]->control, 0x04 + c.port) << c.base;
        EXPECT_EQ(plat::InPortB(c.base + 2), 0x04 + c.port) << c.base;
        plat::OutPortB(c.base, static_cast<unsigned char>(c.port));
        EXPECT_EQ(ports[c.port]->data, c.port) << c.base;
    }
    EXPECT_EQ(plat::InPortB(0x201), 0xFF) << "nothing else is on the bus";
    plat::OutPortB(0x000, 0x0B); // ignored
    plat::OutPortB(plat::kPicMaskPort, 0x12);
    EXPECT_EQ(plat::InPortB(plat::kPicMaskPort), 0x12);
}

// Global because the routine takes no arguments and has no other place to leave its times.
std::vector<uint64_t> g_seen;
void Record() { g_seen.push_back(plat::StopwatchMicros()); }

TEST_F(PcPortsTest, TheRoutineServesTheEdgesOfEveryPortInTimeOrderAtTheirTimes)
{
    g_seen.clear();
    plat::SetVect(plat::kIrq7Vector, Record);
    plat::OutPortB(plat::kPicMaskPort, 0);
    ports[1]->control = ports[3]->control = plat::kControlInterruptEnable;
    ports[1]->edges = {100, 400, 900};
    ports[3]->edges = {250, 400, 1200};
    backend.micros = 1000;
    plat::Pump();
    // At 1000 the edge at 1200 is still to come, so it waits for the later pump. The two edges at
    // 400 belong to different ports and get a call each.
    EXPECT_EQ(g_seen, (std::vector<uint64_t>{100, 250, 400, 400, 900}));
    EXPECT_EQ(plat::StopwatchMicros(), 1000u) << "the clock itself outside the routine";
    backend.micros = 2000;
    plat::PumpIdle();
    EXPECT_EQ(g_seen.back(), 1200u);
}

} // namespace
