// Going back in a run, as the record layer holds it: the event queue plays its history again up
// to a moment and goes on from there live, releasing the keys held then and writing a rewind line;
// a journal's rewind lines are read as branches, each taken only once the replayed program has
// gone back; a damaged rewind line is refused; a history cut at a moment holds what it held then.
#include "platform/KeyDelivery.h"
#include "record/EventQueue.h"
#include "record/Journal.h"
#include "record/JournalBody.h"
#include "record/Replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::ClockKind;
using plat::JournalBody;
using plat::ScriptEvent;

// Sets just the kind and the two operands. Everything else keeps its default, so a caller that
// needs a name, a guid or widths fills them in on the returned copy.
ScriptEvent Event(ScriptEvent::Kind kind, int a = 0, int b = 0)
{
    ScriptEvent e;
    e.kind = kind;
    e.a = a;
    e.b = b;
    return e;
}

// At namespace scope because the key handler below is a lambda without captures and has no other
// place to leave the bytes it receives.
std::vector<unsigned char> g_bytes;

// Runs three live pumps with a mark after the first, goes back to that mark, lets the history play
// up to it and then continues with new input. The journal text at the end shows what a reader
// would find of all this.
TEST(RewindJournalTest, TheQueuePlaysItsHistoryToTheMomentThenGoesOnFromThere)
{
    plat::SetKeyHandler([](unsigned char b) { g_bytes.push_back(b); });
    plat::EventQueue queue;
    plat::Journal journal;
    journal.OpenInMemory();
    queue.AddJournal(&journal);
    queue.StartHistory(plat::JournalHeader());
    // A pushed event takes effect at the next Pump, so this press and the motion below both belong
    // to pump 1.
    queue.Push(Event(ScriptEvent::KEY_DOWN, 0x1E)); // A held from pump 1 on
    queue.Push(Event(ScriptEvent::MOUSE_MOVE, 30, 0));
    queue.Pump(1000);
    // While live, a reading hands back the clock value passed in, here 1500, and also keeps it in
    // the history for the later play.
    EXPECT_EQ(queue.Reading(ClockKind::MONOTONIC, 1500, 1500), 1500u);
    // Taken after pump 1 and its reading, so both lie before the moment and are played again,
    // while everything below belongs to the branch that is left.
    const JournalBody::Mark moment = queue.HistoryMark(); // before pump 2
    EXPECT_EQ(moment.pump, 2);
    queue.Push(Event(ScriptEvent::MOUSE_MOVE, 100, 0));
    queue.Pump(2000);
    EXPECT_EQ(queue.Reading(ClockKind::MONOTONIC, 2500, 2500), 2500u);
    queue.Push(Event(ScriptEvent::KEY_UP, 0x1E));
    queue.Pump(3000);

    // Drops the bytes of the first run, so that the checks below see just what the play and the
    // return to live input deliver.
    g_bytes.clear();
    queue.FastForward(moment);
    EXPECT_TRUE(queue.FastForwarding() && queue.Replaying());
    EXPECT_EQ(queue.Devices().mouse.x, 320) << "the devices as at the start";
    queue.Pump(9000); // pump 1 again: its events and readings, not the live clock's
    // The recorded 1500 comes back although the live clock says 9100; the program must see the old
    // times to take the same way again.
    EXPECT_EQ(queue.Reading(ClockKind::MONOTONIC, 9100, 9100), 1500u);
    // 320 at the start plus the 30 of pump 1; the 100 of the old pump 2 is not part of it.
    EXPECT_EQ(queue.Devices().mouse.x, 350);
    EXPECT_EQ(g_bytes, std::vector<unsigned char>{0x1E}) << "A pressed again";
    queue.Push(Event(ScriptEvent::MOUSE_MOVE, 7, 0)); // live input meanwhile goes nowhere
    // A was still down at the moment, as its release came in the old pump 3. No live key holds it
    // now, so the queue delivers the release byte 0x1E | 0x80 = 0x9E itself.
    queue.Pump(9200); // pump 2: the moment, from here on live
    EXPECT_FALSE(queue.FastForwarding() || queue.Replaying());
    EXPECT_EQ(queue.Devices().mouse.x, 350) << "neither the branch left's motion nor the dropped one";
    EXPECT_EQ(g_bytes, (std::vector<unsigned char>{0x1E, 0x1E | 0x80})) << "A is not held now";
    EXPECT_EQ(queue.Reading(ClockKind::MONOTONIC, 9300, 9300), 9300u);
    queue.Push(Event(ScriptEvent::MOUSE_MOVE, 1, 0));
    queue.Pump(9400);
    EXPECT_EQ(queue.Devices().mouse.x, 351);
    journal.Close();
    const std::string text = journal.Text();
    // The rewind line carries 0.003000, the time of the last line before it (pump 3 at 3000 us),
    // and not the live time of about 9000 us.
    const size_t rewind = text.find("0.003000 rewind 2\n");
    ASSERT_NE(rewind, std::string::npos) << text;
    EXPECT_EQ(text.substr(rewind), "0.003000 rewind 2\n0.009300 clock\n0.009400 pump 3\n0.009400 mouse move 1 0\n")
        << "the play to the moment went to no journal; the new branch goes on from pump 2";
    // The new pump 2 had no events and left no group, just as it has no pump line in the journal
    // text above.
    EXPECT_EQ(queue.HistoryMark().groups, 2u) << "the history: pump 1, then the new branch's pump 3";
    plat::SetKeyHandler(nullptr);
}

// Two branches: the first, a rewind to pump 2, the second from there.
const std::string kBranches = "volantor-journal 1\nversion 9.9\n"
                              "0.001000 pump 1\n0.001000 key down Q\n0.001500 clock\n"
                              "0.002000 pump 2\n0.002000 key up Q\n0.002500 clock\n"
                              "0.002500 rewind 2\n"
                              "0.003000 pump 2\n0.003000 mouse move 5 0\n0.003500 clock\n"
                              "0.004000 pump 3\n";

// Two replays of the same text are brought to the end of the first branch; one is then told of the
// rewind and the other is not.
TEST(RewindJournalTest, AReplayTakesTheNextBranchOnlyOnceTheProgramHasGoneBack)
{
    plat::Replay replay;
    int bad = 0;
    std::string why, warning;
    ASSERT_TRUE(plat::Replay::Parse(kBranches, replay, bad, why, warning)) << bad << ": " << why;
    std::vector<ScriptEvent> events;
    // Takes everything up to and including pump 2, hence the press from pump 1 and the release
    // from pump 2.
    replay.TakePump(2, events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, ScriptEvent::KEY_UP);
    EXPECT_EQ(replay.Reading(ClockKind::MONOTONIC, 0), 1500u);
    EXPECT_EQ(replay.Reading(ClockKind::MONOTONIC, 0), 2500u);
    // The first branch has two clock readings. Once they are used up the time goes on from the
    // last one with the live clock, 2500 + 100 = 2600, and the 3500 of the next branch stays
    // untouched.
    EXPECT_EQ(replay.Reading(ClockKind::MONOTONIC, 100), 2600u) << "the next branch's reading is not handed out";

    plat::Replay wentOn;
    ASSERT_TRUE(plat::Replay::Parse(kBranches, wentOn, bad, why, warning));
    events.clear();
    wentOn.TakePump(2, events);
    wentOn.Reading(ClockKind::MONOTONIC, 0);
    wentOn.Reading(ClockKind::MONOTONIC, 0);
    // Tells the replay that the program has gone back to pump 2, which opens the second branch
    // with its own pump 2.
    replay.PassRewind(2);
    events.clear();
    replay.TakePump(2, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ScriptEvent::MOUSE_MOVE);
    EXPECT_EQ(replay.Reading(ClockKind::MONOTONIC, 0), 3500u);
    events.clear();
    // Pump 3 of the last branch holds no events, so the one event here is the QUIT that the replay
    // adds where the recording ends.
    replay.TakePump(4, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ScriptEvent::QUIT) << "the end of the last branch";

    // A replayed program that does not go back at the rewind ends there, saying so.
    testing::internal::CaptureStderr();
    events.clear();
    // Pump 3 lies past the rewind, and this replay got no PassRewind, so it ends with QUIT instead
    // of handing out events of the second branch.
    wentOn.TakePump(3, events);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ScriptEvent::QUIT);
    EXPECT_NE(err.find("went another way than the recording"), std::string::npos) << err;
}

TEST(RewindJournalTest, ADamagedRewindLineIsRefusedWithItsLine)
{
    const std::string head = "volantor-journal 1\nversion 9.9\n0.001000 pump 1\n0.002000 pump 2\n";
    const struct {
        std::string body;
        int line;
        const char *why;
    } cases[] = {
        {"0.002000 rewind 0\n", 5, "rewind <pump from 1>"},
        {"0.002000 rewind\n", 5, "rewind <pump from 1>"},
        {"0.002000 rewind 4\n", 5, "a pump the run has not reached"},
        {"0.002000 rewind 2\n0.002000 mouse move 1 1\n", 6, "after the rewind"},
        {"0.002000 rewind 2\n0.003000 pump 1\n", 6, "does not follow"},
        {"0.002000 rewind 2\n0.001000 pump 2\n", 6, "is before the time"},
    };
    for (const auto &c : cases) {
        plat::Replay replay;
        int bad = 0;
        std::string why, warning;
        EXPECT_FALSE(plat::Replay::Parse(head + c.body, replay, bad, why, warning)) << c.body;
        EXPECT_EQ(bad, c.line) << c.body;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.body << ": " << why;
    }
    plat::Replay replay;
    int bad = 0;
    std::string why, warning;
    // Pumps 1 and 2 were taken, so 3 is the highest pump a rewind may name; the case with 4 above
    // is refused.
    EXPECT_TRUE(plat::Replay::Parse(head + "0.002000 rewind 3\n0.003000 pump 3\n", replay, bad, why, warning))
        << "a rewind to the pump after the last: a moment after every pump taken";
}

TEST(RewindJournalTest, AHistoryCutAtAMomentHoldsWhatItHeldThen)
{
    JournalBody body;
    // Adds one pump's worth of every kind of entry: a group with two events, a clock reading,
    // three equal status reads and a capture answer. The pump number goes into the widths and the
    // reading, so entries of different pumps can be told apart.
    auto add = [&body](long pump, const char *name) {
        body.BeginGroup(pump);
        ScriptEvent attach = Event(ScriptEvent::DEV_ATTACH, 2, 4);
        attach.guid = "030000005e0400008e02000010010000";
        attach.name = name;
        body.AddEvent(attach);
        ScriptEvent frame = Event(ScriptEvent::PPM_FRAME, 4);
        for (int &w : frame.widths)
            w = 1000 + static_cast<int>(pump);
        body.AddEvent(frame);
        body.AddReading(static_cast<int>(ClockKind::MONOTONIC), 1000 * static_cast<uint64_t>(pump));
        body.AddStatus(2, 0x78, 3);
        body.AddCapture(true);
    };
    add(1, "first");
    const JournalBody before = body;
    const JournalBody::Mark moment = body.Here(2);
    add(2, "second");
    // The two calls of add gave six equal reads of 0x78 in one run; the different value 0x38 opens
    // the second run.
    body.AddStatus(2, 0x38);
    ASSERT_EQ(body.status[2].size(), 2u) << "equal reads in a row are one run";
    // The moment lies in the middle of the first run, so cutting must drop the later run and also
    // shorten this one from 6 reads to 3.
    body.CutAt(moment);
    EXPECT_EQ(body.groups.size(), before.groups.size());
    EXPECT_EQ(body.events.size(), before.events.size());
    EXPECT_EQ(body.names.size(), before.names.size());
    EXPECT_EQ(body.widths, before.widths);
    EXPECT_EQ(body.readings[static_cast<int>(ClockKind::MONOTONIC)], before.readings[static_cast<int>(ClockKind::MONOTONIC)]);
    ASSERT_EQ(body.status[2].size(), 1u);
    EXPECT_EQ(body.status[2][0].count, 3u) << "a run cut where the moment was";
    EXPECT_EQ(body.statusReads[2], 3u);
    EXPECT_EQ(body.captures, before.captures);
    std::vector<ScriptEvent> events;
    body.EventsOf(0, events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "first");
    // Index 8 lies past the frame's count of 4, so this shows that the widths come back whole,
    // with 1000 + 1 from pump 1.
    EXPECT_EQ(events[1].widths[8], 1001);
}

} // namespace
