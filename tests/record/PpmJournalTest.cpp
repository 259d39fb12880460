// What a journal keeps of the sound-card transmitter and of the input check, read back as a replay
// reads it: the decoded frames and the loss of the signal as events of their pump, whether the
// capture opened, the check's clock readings (stamped with the line before, so that the times of
// the lines never go backwards), ppm.cal and the "ppm" mapping in the header.
#include "record/Journal.h"
#include "record/JournalHeader.h"
#include "record/Replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::ClockKind;
using plat::ScriptEvent;

TEST(PpmJournalTest, FramesLossCaptureAndTheChecksReadingsReadBack)
{
    plat::Journal journal;
    journal.OpenInMemory();
    plat::JournalHeader header;
    header.version = "test";
    header.controller = "ppm";
    header.ppmCalibration = "0102";
    header.joystickMappings = {"ppm Ax=0r Ay=1 Bx=3 By=2r"};
    header.mappingsRecorded = true;
    journal.WriteHeader(header);
    journal.BeginPump(3, 50000);
    journal.Capture(true);
    ScriptEvent frame;
    frame.kind = ScriptEvent::PPM_FRAME;
    frame.a = 5;
    const int widths[5] = {1500, 1497, 1102, 2500, 500};
    for (int i = 0; i < 5; ++i)
        frame.widths[i] = widths[i];
    journal.Event(50000, frame);
    journal.Reading(ClockKind::MONOTONIC, 61000, 61000);
    journal.Reading(ClockKind::TAKE, 61000, 50000);    // before the line above: stamped with its time
    journal.Reading(ClockKind::PRESENT, 61000, 60500);
    journal.BeginPump(4, 66667);
    ScriptEvent lost;
    lost.kind = ScriptEvent::PPM_LOST;
    journal.Event(66667, lost);
    journal.Close();
    const std::string text = journal.Text();
    EXPECT_NE(text.find("ppm-calibration 0102\n"), std::string::npos) << text;
    EXPECT_NE(text.find("0.050000 ppm frame 1500 1497 1102 2500 500\n"), std::string::npos) << text;
    EXPECT_NE(text.find("0.061000 take 50000\n0.061000 present 60500\n"), std::string::npos) << text;
    EXPECT_NE(text.find("0.050000 capture 1\n"), std::string::npos) << text;

    plat::Replay replay;
    int badLine = 0;
    std::string why, warning;
    ASSERT_TRUE(plat::Replay::Parse(text, replay, badLine, why, warning)) << badLine << ": " << why;
    EXPECT_EQ(replay.Header().ppmCalibration, "0102");
    ASSERT_EQ(replay.Header().joystickMappings.size(), 1u);
    EXPECT_TRUE(replay.Capture());
    EXPECT_FALSE(replay.Capture()) << "past the recorded answers: no capture";
    std::vector<ScriptEvent> events;
    replay.TakePump(3, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ScriptEvent::PPM_FRAME);
    ASSERT_EQ(events[0].a, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(events[0].widths[i], widths[i]);
    events.clear();
    replay.TakePump(4, events);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].kind, ScriptEvent::PPM_LOST);
    EXPECT_EQ(replay.Reading(ClockKind::TAKE, 0), 50000u);
    EXPECT_EQ(replay.Reading(ClockKind::PRESENT, 0), 60500u);
}

TEST(PpmJournalTest, DamagedLinesAreRefused)
{
    const std::string head = "volantor-journal 1\nversion test\n";
    struct Case {
        const char *line;
        const char *reason;
    } cases[] = {
        {"0.1 capture 2", "expected \"<seconds> capture 1|0\""},
        {"0.1 take", "expected \"<seconds> take <microseconds>\""},
        {"0.1 present -5", "expected \"<seconds> present <microseconds>\""},
        {"ppm-calibration xyz", "is not a journal header line"},
        {"joystick-mapping ppm A1=0", "is not a joysticks.conf entry"},
        {"0.1 pump 1\n0.1 ppm frame 1500", "expected \"<seconds> ppm frame"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        plat::Replay replay;
        int badLine = 0;
        std::string why, warning;
        EXPECT_FALSE(plat::Replay::Parse(head + c.line + "\n", replay, badLine, why, warning));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

} // namespace
