// The event queue: events applied once a pump, a tap within one pump held until the next with the
// order kept, the journal of every kind of event and clock reading read back by the replay as it
// was written.
#include "record/EventQueue.h"
#include "record/Journal.h"
#include "platform/KeyDelivery.h"
#include "record/Replay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using plat::ClockKind;
using plat::ScriptEvent;

std::vector<unsigned char> *s_bytes = nullptr;

ScriptEvent Key(bool down, int index)
{
    ScriptEvent e;
    e.kind = down ? ScriptEvent::KEY_DOWN : ScriptEvent::KEY_UP;
    e.a = index;
    return e;
}

// The key-state changes one pump hands the keyboard handler, written as "44+ C8-" (the key-state
// index in hexadecimal, + press, - release), decoded from the set-1 bytes.
std::string PumpKeys(plat::EventQueue &queue, uint64_t nowMicros)
{
    std::vector<unsigned char> bytes;
    s_bytes = &bytes;
    queue.Pump(nowMicros);
    std::string out;
    bool bExtended = false;
    for (unsigned char b : bytes) {
        if (b == 0xE0) {
            bExtended = true;
            continue;
        }
        char text[8];
        std::snprintf(text, sizeof text, "%s%X%c", out.empty() ? "" : " ", (b & 0x7F) | (bExtended ? 0x80 : 0),
                      (b & 0x80) ? '-' : '+');
        out += text;
        bExtended = false;
    }
    return out;
}

TEST(EventQueueTest, AKeyReleasedInThePumpOfItsPressIsHeldUntilTheNextPumpAndTheOrderStays)
{
    const struct {
        const char *what;
        std::vector<std::pair<int, bool>> events; // pushed before the first pump
        std::vector<std::string> pumps;
    } cases[] = {
        {"a tap", {{0x44, true}, {0x44, false}}, {"44+", "44-", ""}},
        {"a release of a key held since an earlier pump", {{0x10, false}}, {"10-", ""}},
        {"two keys, one tapped", {{0x10, true}, {0x44, true}, {0x44, false}, {0x10, false}},
         {"10+ 44+", "44- 10-", ""}},
        {"events after a held-back release wait with it", {{0x10, true}, {0x10, false}, {0xC8, true}},
         {"10+", "10- C8+", ""}},
        {"two taps of one key: each is seen down for a pump", {{0x44, true}, {0x44, false}, {0x44, true}, {0x44, false}},
         {"44+", "44- 44+", "44-", ""}},
        {"auto-repeat presses then the release", {{0xC8, true}, {0xC8, true}, {0xC8, false}}, {"C8+ C8+", "C8-", ""}},
    };
    plat::SetKeyHandler([](unsigned char b) { s_bytes->push_back(b); });
    for (const auto &c : cases) {
        plat::EventQueue queue;
        for (const auto &e : c.events)
            queue.Push(Key(e.second, e.first));
        std::vector<std::string> pumps;
        for (size_t i = 0; i < c.pumps.size(); ++i)
            pumps.push_back(PumpKeys(queue, 1000 * (i + 1)));
        EXPECT_EQ(pumps, c.pumps) << c.what;
    }
    // Nothing is applied before the pump.
    std::vector<unsigned char> bytes;
    s_bytes = &bytes;
    plat::EventQueue queue;
    queue.Push(Key(true, 0x10));
    EXPECT_TRUE(bytes.empty());
    plat::SetKeyHandler(nullptr);
}

// Every kind of event and reading, journaled and parsed again: the replay hands back each pump's
// events and each reading as they were, and ends after the last pump.
TEST(EventQueueTest, AJournalReadsBackAsItWasWritten)
{
    std::vector<ScriptEvent> events;
    auto add = [&](ScriptEvent::Kind kind, int a = 0, int b = 0, bool down = false) {
        ScriptEvent e;
        e.kind = kind;
        e.a = a;
        e.b = b;
        e.down = down;
        events.push_back(e);
    };
    add(ScriptEvent::KEY_DOWN, 0x42);
    add(ScriptEvent::KEY_UP, 0x59); // a key the table has no name for
    add(ScriptEvent::MOUSE_MOVE, -7, 9);
    add(ScriptEvent::MOUSE_COUNTS, 400, -1);
    add(ScriptEvent::MOUSE_BUTTON, 2, 0, true);
    add(ScriptEvent::JOY_CONNECT);
    add(ScriptEvent::JOY_AXIS, 3, 384);
    add(ScriptEvent::JOY_RAW_AXIS, 7, -32768);
    add(ScriptEvent::JOY_BUTTON, 1, 0, true);
    add(ScriptEvent::JOY_DISCONNECT);
    add(ScriptEvent::TX_CHANNEL, 9, 65535);
    add(ScriptEvent::TX_UNPLUG);
    add(ScriptEvent::TX_PLUG);
    add(ScriptEvent::FOCUS, 0, 0, true);
    add(ScriptEvent::DEV_ATTACH, 16, 32);
    events.back().guid = "030000005e0400008e02000010010000";
    events.back().name = "Pad #2 of\tmine";
    add(ScriptEvent::DEV_AXIS, 15, 32767);
    add(ScriptEvent::DEV_BUTTON, 31, 0, true);
    add(ScriptEvent::DEV_DETACH);

    plat::Journal journal;
    journal.OpenInMemory();
    plat::JournalHeader header;
    header.version = "9.9";
    header.controller = "mouse";
    journal.WriteHeader(header);
    // The first event in pump 0, which holds the devices' state at start.
    for (size_t i = 0; i < events.size(); ++i) {
        journal.BeginPump(static_cast<long>(2 * i), 1000 * i);
        journal.Event(1000 * i, events[i]);
        journal.Reading(ClockKind::MONOTONIC, 0, 1000 * i + 10);
        journal.Reading(ClockKind::DAY, 1000 * i + 20, 3600000 + i);
        journal.Reading(ClockKind::TIMER, 0, 1000 * i + 30);
    }
    journal.Close();

    plat::Replay replay;
    int bad = 0;
    std::string why, warning;
    ASSERT_TRUE(plat::Replay::Parse(journal.Text(), replay, bad, why, warning)) << bad << ": " << why << "\n"
                                                                                << journal.Text();
    EXPECT_EQ(warning, "");
    EXPECT_EQ(replay.Header().version, "9.9");
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<ScriptEvent> got;
        if (i > 0) {
            replay.TakePump(static_cast<long>(2 * i - 1), got);
            EXPECT_TRUE(got.empty());
        }
        replay.TakePump(static_cast<long>(2 * i), got);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].kind, events[i].kind);
        EXPECT_EQ(got[0].a, events[i].a);
        EXPECT_EQ(got[0].b, events[i].b);
        EXPECT_EQ(got[0].down, events[i].down);
        EXPECT_EQ(got[0].guid, events[i].guid);
        EXPECT_EQ(got[0].name, events[i].name.empty() ? "" : "Pad 2 of mine");
        EXPECT_EQ(replay.Reading(ClockKind::MONOTONIC, 0), 1000 * i + 10);
        EXPECT_EQ(replay.Reading(ClockKind::DAY, 0), 3600000 + i);
        EXPECT_EQ(replay.Reading(ClockKind::TIMER, 0), 1000 * i + 30);
    }
    std::vector<ScriptEvent> end;
    replay.TakePump(static_cast<long>(2 * events.size() - 1), end);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].kind, ScriptEvent::QUIT);
    // Past the recorded readings the clocks go on from the last one.
    EXPECT_EQ(replay.Reading(ClockKind::MONOTONIC, 500), 1000 * (events.size() - 1) + 10 + 500);
}

} // namespace
