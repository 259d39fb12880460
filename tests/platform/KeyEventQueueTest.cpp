/*
 * Checks that key events leave the queue in order, with a release held back a pump when its press
 * went out in the current one. Each case pushes all its events into a fresh queue first. Pump then
 * turns one delivery at a time into text, which is compared with the expected list.
 */
#include "platform/KeyEventQueue.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

namespace {

// One pump of the queue, written as "44+ 44-" (index in hexadecimal, + press, - release).
std::string Pump(plat::KeyEventQueue &queue)
{
    std::string out;
    queue.DeliverPump([&](int nIndex, bool bDown) {
        // Room for the space, five hexadecimal digits, the sign and the terminating zero; snprintf
        // cuts off a longer index.
        char buf[8];
        std::snprintf(buf, sizeof buf, "%s%X%c", out.empty() ? "" : " ", nIndex, bDown ? '+' : '-');
        out += buf;
    });
    return out;
}

TEST(KeyEventQueueTest, ATapsReleaseWaitsForTheNextPumpAndTheOrderStays)
{
    const struct {
        const char *what;
        std::vector<std::pair<int, bool>> events;
        std::vector<std::string> pumps;
    } cases[] = {
        {"a tap", {{0x44, true}, {0x44, false}}, {"44+", "44-", ""}},
        {"a release of a key held since an earlier pump", {{0x10, false}}, {"10-", ""}},
        {"two keys, one tapped", {{0x10, true}, {0x44, true}, {0x44, false}, {0x10, false}},
         {"10+ 44+", "44- 10-", ""}},
        {"events after a held-back release wait with it", {{0x44, true}, {0x44, false}, {0x1E, true}},
         {"44+", "44- 1E+", ""}},
        {"two taps of one key: each is seen down for a pump", {{0x44, true}, {0x44, false}, {0x44, true}, {0x44, false}},
         {"44+", "44- 44+", "44-", ""}},
        {"auto-repeat presses then the release", {{0xC8, true}, {0xC8, true}, {0xC8, false}}, {"C8+ C8+", "C8-", ""}},
    };
    for (const auto &c : cases) {
        plat::KeyEventQueue queue;
        for (const auto &e : c.events)
            queue.Push(e.first, e.second);
        std::vector<std::string> pumps;
        // Each expected list ends with an empty string, so the last pump also proves that nothing
        // is delivered twice.
        for (size_t i = 0; i < c.pumps.size(); ++i)
            pumps.push_back(Pump(queue));
        EXPECT_EQ(pumps, c.pumps) << c.what;
        EXPECT_TRUE(queue.Empty()) << c.what;
    }
}

} // namespace
