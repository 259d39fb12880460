// The status reads of a parallel port that is not the simulated interface go into the journal, in
// runs of equal reads, and a replay hands them back without opening the port; a journal whose reads
// run out ends the replay with a warning.
#include "input/Hitec.h"

#include "platform/Options.h"
#include "support/InProcessRun.h"
#include "support/MenuKeys.h"
#include "support/ProgramRun.h"
#include "support/TraceTable.h"

#include "record/EventQueue.h"
#include "record/Journal.h"
#include "devices/ParallelPort.h"
#include "devices/PpdevParallelPort.h"
#include "record/Replay.h"
#include "devices/SimTransmitterInterface.h"
#include "support/FakeBackend.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using plat::ScriptEvent;
using plat::SimTransmitterInterface;

// A transmitter interface behind a real port, scripted: it has a frame ready when the test says so,
// sends it bit by bit as the PC's line changes and, being slower than the PC, shows each answer only
// after a few status reads (polling reads the same value many times). No clock is read.
class ScriptedPort : public plat::ParallelPort {
public:
    unsigned char ReadStatus() override
    {
        ++reads;
        if (selfTimed && !m_bReady && m_nBit >= kBits) {
            // A frame a frame period, its sticks moving with the (unjournaled) clock of the backend.
            const uint64_t now = plat::Current().MonotonicMicros();
            if (now >= m_uNextFrame) {
                m_uNextFrame = now + SimTransmitterInterface::kFrameMicros;
                for (int c = 0; c < 6; ++c)
                    channel[c] = 200 + static_cast<int>((now / 20000 + 9 * static_cast<uint64_t>(c)) % 80);
                FrameReady();
            }
        }
        if (m_nLag > 0) {
            --m_nLag;
            return m_nShown;
        }
        m_nShown = static_cast<unsigned char>((m_bLine ? plat::kStatusInterfaceLine : 0) |
                                              (m_bDataBit ? plat::kStatusDataLine : 0));
        return m_nShown;
    }
    unsigned char ReadControl() override { return m_nControl; }
    void WriteControl(unsigned char value) override
    {
        const bool bHigh = value & plat::kControlPcLine;
        const bool bChanged = bHigh != ((m_nControl & plat::kControlPcLine) != 0);
        m_nControl = value;
        if (!bChanged)
            return;
        if (m_bReady && bHigh) {
            SimTransmitterInterface::MakeFrame(6, channel, m_frame);
            m_bReady = false;
            m_nBit = 0;
        }
        if (m_nBit < kBits) {
            m_bDataBit = (m_frame[m_nBit / 8] >> (7 - m_nBit % 8)) & 1;
            ++m_nBit;
            m_bLine = !bHigh;
        } else {
            m_bLine = m_bDataBit = false;
        }
        m_nLag = kLagReads;
    }
    void WriteData(unsigned char) override {}
    void TakeEdges(std::vector<uint64_t> &) override {}
    // The next frame is ready: the handshake line goes up.
    void FrameReady()
    {
        m_bReady = m_bLine = true;
        m_nBit = kBits;
        m_nLag = 0;
    }

    int channel[SimTransmitterInterface::kChannels] = {};
    long reads = 0;
    bool selfTimed = false; // frames come by the clock, not by FrameReady

private:
    static constexpr int kBits = SimTransmitterInterface::kFrameBytes * 8;
    static constexpr int kLagReads = 7;
    unsigned char m_nControl = 0, m_nShown = 0;
    bool m_bReady = false, m_bLine = false, m_bDataBit = false;
    int m_nBit = kBits, m_nLag = 0;
    uint64_t m_uNextFrame = 0;
    unsigned char m_frame[SimTransmitterInterface::kFrameBytes] = {};
};

constexpr int kFrames = 12;

class PortJournalTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        plat::SetParallelPort(plat::kTransmitterPort, nullptr);
        plat::ResetEvents(plat::Opt().mouseDpi);
    }
    // Reads kFrames frames through Hitec, one a frame period; what it read.
    std::string Fly(ScriptedPort *pPort)
    {
        std::string trace;
        Hitec hitec;
        EXPECT_EQ(hitec.Init(plat::kTransmitterPort), 1);
        for (int f = 0; f < kFrames; ++f) {
            if (pPort) {
                for (int c = 0; c < 6; ++c)
                    pPort->channel[c] = 140 + 13 * f + 7 * c;
                if (f % 4 != 3)
                    pPort->FrameReady();
            }
            backend.micros += SimTransmitterInterface::kFrameMicros;
            trace += std::to_string(hitec.Update());
            for (int c = 0; c < 6; ++c)
                trace += " " + std::to_string(hitec.m_nChannel[c]);
            trace += "\n";
        }
        hitec.Close();
        return trace;
    }
    // Records a flight with the scripted port on port 2; the journal's text.
    std::string Record(std::string &trace, long &reads)
    {
        plat::ResetEvents(plat::Opt().mouseDpi);
        auto port = std::make_unique<ScriptedPort>();
        ScriptedPort *pPort = port.get();
        plat::SetParallelPort(plat::kTransmitterPort, std::move(port));
        plat::Journal journal;
        journal.OpenInMemory();
        plat::JournalHeader header;
        header.version = "test";
        header.controller = "default";
        journal.WriteHeader(header);
        plat::Events().AddJournal(&journal);
        trace = Fly(pPort);
        reads = pPort->reads;
        journal.Close();
        plat::SetParallelPort(plat::kTransmitterPort, nullptr);
        return journal.Text();
    }
    // Replays the journal without the port; what Hitec read, and the events of the pump after.
    std::string Replay(const std::string &text, std::vector<ScriptEvent> &after)
    {
        plat::Replay replay;
        int bad = 0;
        std::string why, warning;
        EXPECT_TRUE(plat::Replay::Parse(text, replay, bad, why, warning)) << bad << ": " << why;
        plat::ResetEvents(plat::Opt().mouseDpi);
        plat::Events().SetReplay(&replay);
        const std::string trace = Fly(nullptr);
        EXPECT_EQ(dynamic_cast<plat::PpdevParallelPort *>(plat::FindParallelPort(plat::kTransmitterPort)), nullptr)
            << "a replay opens no port";
        replay.TakePump(plat::Events().Pumps() + 1, after);
        plat::ResetEvents(plat::Opt().mouseDpi);
        return trace;
    }

    FakeBackend backend;
};

TEST_F(PortJournalTest, ARecordedPortReplaysItsReadsWithoutThePort)
{
    std::string recorded;
    long reads = 0;
    const std::string journal = Record(recorded, reads);
    ASSERT_NE(recorded.find("\n0 153 160 167 "), std::string::npos) << "the second frame was read:\n" << recorded;
    // Runs of equal reads make one line: far fewer lines than reads.
    size_t lines = 0;
    for (size_t at = journal.find(" status 2 "); at != std::string::npos; at = journal.find(" status 2 ", at + 1))
        ++lines;
    EXPECT_GT(reads, 1000);
    EXPECT_GT(lines, 0u);
    EXPECT_LT(static_cast<long>(lines) * 4, reads) << journal;
    EXPECT_NE(journal.find(" x"), std::string::npos);
    testing::internal::CaptureStderr();
    std::vector<ScriptEvent> after;
    EXPECT_EQ(Replay(journal, after), recorded);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A journal whose status reads stop early (a run cut short): the reads past the end read as an
// empty port, the replay warns once and ends at the next pump.
TEST_F(PortJournalTest, StatusReadsRunningOutEndTheReplayWithAWarning)
{
    std::string recorded;
    long reads = 0;
    const std::string journal = Record(recorded, reads);
    const size_t cut = journal.find('\n', journal.find(" status 2 ", journal.size() / 2));
    ASSERT_NE(cut, std::string::npos);
    testing::internal::CaptureStderr();
    std::vector<ScriptEvent> after;
    const std::string replayed = Replay(journal.substr(0, cut + 1), after);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "volantor: warning: the journal's reads of parallel port 2 ran out (a run cut short); the replay "
                   "ends\n");
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back().kind, ScriptEvent::QUIT);
    EXPECT_EQ(recorded.compare(0, recorded.find('\n') + 1, replayed, 0, replayed.find('\n') + 1), 0)
        << "the frames before the cut are the recorded ones";
}

// A whole flight on the rc controller, its transmitter on the scripted port 2, recorded in this
// process; the program replays it without the port to the same trace. Without the journal's later
// status lines, the replay warns and ends.
TEST(PortJournalRunTest, AFlightOnARealPortReplaysWithoutItToTheSameTrace)
{
    ProgramRun run;
    run.WriteFile("rc.script", "0.5 key tap ENTER\n6.0 key tap ESC\n" + ExitSimulatorAt(6.5));
    plat::Options o;
    o.script = run.Path("rc.script");
    o.trace = run.Path("recorded.csv");
    o.record = run.Path("rc.journal");
    o.controller = "rc";
    const int status = RunInThisProcess(run, o, [] {
        auto port = std::make_unique<ScriptedPort>();
        port->selfTimed = true;
        plat::SetParallelPort(plat::kTransmitterPort, std::move(port));
    });
    ASSERT_EQ(status, 0);
    const std::string journal = run.ReadFile("rc.journal"), recorded = run.ReadFile("recorded.csv");
    ASSERT_NE(journal.find(" status 2 "), std::string::npos);
    ASSERT_GT(recorded.size(), 10000u);
    // The transmitter flew: its sticks reached the aircraft, moving.
    std::set<double> ailerons;
    for (const auto &row : TraceTable(recorded).rows)
        ailerons.insert(row.at("aileron"));
    EXPECT_GT(ailerons.size(), 20u);

    const std::vector<std::string> args = {"--headless", "--data", VOLANTOR_DATA_DIR, "--trace", run.Path("replayed.csv"),
                                           "--replay"};
    std::vector<std::string> replay = args;
    replay.push_back(run.Path("rc.journal"));
    ProgramResult r = run.Run(replay, 60);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string replayed = run.ReadFile("replayed.csv");
    EXPECT_EQ(replayed, recorded);

    // The status lines of the second half left out.
    std::string cut = journal.substr(0, journal.size() / 2);
    for (size_t at = journal.size() / 2, end; at < journal.size(); at = end + 1) {
        end = journal.find('\n', at);
        const std::string line = journal.substr(at, end - at + 1);
        if (line.find(" status ") == std::string::npos || at == journal.size() / 2)
            cut += line;
    }
    run.WriteFile("cut.journal", cut);
    replay = args;
    replay.push_back(run.Path("cut.journal"));
    r = run.Run(replay, 60);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("warning: the journal's reads of parallel port 2 ran out (a run cut short); the replay ends\n"),
              std::string::npos)
        << r.err;
}

TEST_F(PortJournalTest, DamagedStatusLinesAreRefused)
{
    for (const char *line : {"0.1 status 4 78", "0.1 status 2 7", "0.1 status 2 zz", "0.1 status 2 78 3", "0.1 status 2 78 x0",
                             "0.1 status 2"}) {
        SCOPED_TRACE(line);
        plat::Replay replay;
        int bad = 0;
        std::string why, warning;
        EXPECT_FALSE(plat::Replay::Parse(std::string("volantor-journal 1\nversion t\n") + line + "\n", replay, bad, why,
                                         warning));
        EXPECT_EQ(bad, 3);
        EXPECT_NE(why.find("status <port 1-3>"), std::string::npos) << why;
    }
}

} // namespace
