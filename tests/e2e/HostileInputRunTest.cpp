// Hostile input through the real program, one row for each way found to break it: a journal from
// a stranger that would clobber, read or run for ever, inputs that would hang (FIFOs, devices) or
// grow without bound, options that ran for ever or were dropped in silence, a model part far
// from the model, outputs lost in silence on a full disk or written over an input, unwritable
// places not said, the pilot's joysticks.conf rewritten, and the crash journal rotated away.
// Each row runs the program headless in a folder of its own; rows that need another user (setpriv,
// as root) or a small full filesystem (a tmpfs, as root) are skipped with a line saying so where
// the test cannot make them. (A window destroyed under the program is a row of WindowTest.)
#include "support/ProgramProcess.h"
#include "support/ProgramRun.h"
#include "support/TraceTable.h"
#include "support/Unprivileged.h"

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A row that would hang or run for ever on the unmended program is ended after this.
constexpr double kTimeout = 20;

size_t Count(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

std::string DemoJournal()
{
    std::ifstream in(fs::path(VOLANTOR_DATA_DIR) / "Demo" / "Demo.journal", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The journal with a header line put in after its version line (it is line 3), a line added at
// its end, or the header line that starts with "from" replaced.
std::string WithHeaderLine(std::string journal, const std::string &line)
{
    const size_t at = journal.find('\n', journal.find("\nversion ") + 1) + 1;
    return journal.insert(at, line + "\n");
}
std::string WithLastLine(const std::string &journal, const std::string &line) { return journal + line + "\n"; }
// The journal with an event added at its end, at the time of its last line.
std::string WithLastEvent(const std::string &journal, const std::string &event)
{
    const size_t start = journal.rfind('\n', journal.size() - 2) + 1;
    return WithLastLine(journal, journal.substr(start, journal.find(' ', start) - start) + " " + event);
}
std::string WithHeaderReplaced(std::string journal, const std::string &from, const std::string &line)
{
    const size_t at = journal.find("\n" + from) + 1;
    return journal.replace(at, journal.find('\n', at) - at, line);
}

// The demo's header and start, then the given seconds in its menu: a replay that takes a while.
std::string LongJournal(int seconds)
{
    const std::string demo = DemoJournal();
    const size_t firstPump = demo.find(" pump ");
    std::string journal = demo.substr(0, demo.rfind('\n', firstPump) + 1);
    for (int t = 1; t <= seconds; ++t)
        journal += std::to_string(t) + ".000000 pump " + std::to_string(60 * t) + "\n";
    return journal;
}

// A small tmpfs filled to the last byte (root only), unmounted at the end.
class FullFolder {
public:
    explicit FullFolder(const std::string &path) : m_path(path)
    {
        fs::create_directories(path);
        m_bMounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=64k") == 0;
        if (!m_bMounted)
            return;
        std::ofstream fill(path + "/fill", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 64 && fill; ++i)
            fill << block << std::flush;
    }
    ~FullFolder()
    {
        if (m_bMounted)
            ::umount2(m_path.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return m_bMounted; }

private:
    std::string m_path;
    bool m_bMounted = false;
};

class HostileInputRunTest;
struct Row {
    const char *name;
    std::function<void(HostileInputRunTest &)> check;
};

class HostileInputRunTest : public ::testing::TestWithParam<Row> {
public:
    ProgramRun run;

    // Runs the program headless on the shipped data with these arguments.
    ProgramResult Run(std::vector<std::string> args, const std::vector<std::string> &env = {},
                      const std::vector<std::string> &prefix = {}, double timeout = kTimeout)
    {
        args.insert(args.begin(), {"--headless", "--data", VOLANTOR_DATA_DIR});
        ProgramResult r = run.Run(args, timeout, env, prefix);
        EXPECT_FALSE(r.timedOut) << "the run did not end";
        return r;
    }
    // A folder anyone may write into, as /tmp is.
    std::string Shared(const std::string &name)
    {
        const std::string dir = run.Path(name);
        fs::create_directories(dir);
        fs::permissions(dir, fs::perms::all);
        OpenToEveryone(run.Dir());
        return dir;
    }
    // The trace of the demo flown as usual, to compare with.
    std::string DemoTrace()
    {
        ProgramResult r = Run({"--demo", "--trace", run.Path("usual.csv")});
        EXPECT_EQ(r.status, 0) << r.err;
        return run.ReadFile("usual.csv");
    }
};

void ExpectEnd(const ProgramResult &r, int status, const std::string &says, const std::string &stream = "err")
{
    EXPECT_EQ(r.signal, 0) << r.err;
    EXPECT_EQ(r.status, status) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0) << r.err;
    if (!says.empty()) {
        EXPECT_NE((stream == "out" ? r.out : r.err).find(says), std::string::npos) << says << "\n" << r.out << r.err;
    }
}

// ---------------------------------------------------------------------------------------------
// 1. A replay keeps its copies of the calibration and the mappings in memory: nothing is made in
// the shared temporary folder, so a symlink another user plants there at the name a replay once
// used clobbers nothing, and a killed replay leaves nothing behind.

void PlantedSymlinksClobberNothing(HostileInputRunTest &t)
{
    const std::string shared = t.Shared("shared");
    t.run.WriteFile("victim.txt", "the viewer's own file\n");
    t.run.WriteFile("demo.journal", DemoJournal());
    // The links are planted (as another user where the test can be one) at the names of the
    // program's process id, which the shell keeps when it execs the program.
    const std::string as = CanRunAsNobody() ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const std::string plant = as + "ln -s \"$V\" \"$TMPDIR/volantor-replay-$$.joysticks.conf\"; " + as +
                              "ln -s \"$V\" \"$TMPDIR/volantor-replay-$$.cal\"; exec \"$@\"";
    ProgramResult r = t.Run({"--replay", t.run.Path("demo.journal")},
                            {"TMPDIR=" + shared, "V=" + t.run.Path("victim.txt")}, {"sh", "-c", plant, "sh"});
    ExpectEnd(r, 0, "");
    EXPECT_EQ(t.run.ReadFile("victim.txt"), "the viewer's own file\n");
    size_t n = 0;
    for (const fs::directory_entry &e : fs::directory_iterator(shared)) {
        EXPECT_TRUE(e.is_symlink()) << e.path() << " was made by the replay";
        ++n;
    }
    EXPECT_EQ(n, 2u) << "the planted links are left as they were";
}

void KilledReplayLeavesNothing(HostileInputRunTest &t)
{
    const std::string shared = t.Shared("shared");
    t.run.WriteFile("long.journal", LongJournal(3000));
    ProgramProcess p(t.run.Dir(), {"--headless", "--data", VOLANTOR_DATA_DIR, "--replay", "long.journal"},
                     {"TMPDIR=" + shared});
    ASSERT_TRUE(p.Started());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(p.Running()) << "the replay ended before it could be killed";
    ::kill(p.Pid(), SIGKILL);
    EXPECT_TRUE(p.Wait(10));
    EXPECT_TRUE(fs::is_empty(shared)) << "a replay left files in the temporary folder";
}

void ReplayedMappingWritesNoConf(HostileInputRunTest &t)
{
    t.run.WriteFile("map.script", "0.0 joystick connect\n1.0 key tap 2\n2.0 key tap 0x1c\n3.0 key tap 0x1c\n"
                                  "4.0 key tap 0x1c\n");
    ProgramResult r = t.Run({"--script", "map.script", "--map-joystick", "--seconds", "6", "--record", "map.journal"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Without its mapping lines the journal is mapped by the local file, which it must not write.
    std::string journal = t.run.ReadFile("map.journal");
    for (size_t at; (at = journal.find("\njoystick-mapping ")) != std::string::npos;)
        journal.erase(at + 1, journal.find('\n', at + 1) - at);
    t.run.WriteFile("map.journal", journal);
    const std::string mine = "# mine\n";
    t.run.WriteFile("config/volantor/joysticks.conf", mine);
    ExpectEnd(t.Run({"--replay", "map.journal"}), 0, "");
    EXPECT_EQ(t.run.ReadFile("config/volantor/joysticks.conf"), mine);
}

// 2. A journal names no file to read: an option value that is a path, or an option a recording
// never writes, refuses it with its line; a diagnostic by name stays replayable.

void JournalReadsNoFile(HostileInputRunTest &t)
{
    t.run.WriteFile("secret.dat", "SECRETWORD\n");
    t.run.WriteFile("read.journal", WithHeaderLine(DemoJournal(), "option diagnose aerofoil:" + t.run.Path("secret.dat")));
    ProgramResult r = t.Run({"--replay", t.run.Path("read.journal")});
    ExpectEnd(r, 1, "read.journal:3: the option \"diagnose aerofoil:");
    EXPECT_EQ((r.out + r.err).find("SECRETWORD"), std::string::npos) << "the file was read";

    t.run.WriteFile("esc.script", "0.5 key tap ESC\n");
    ProgramResult record =
        t.Run({"--diagnose", "joystick-devices", "--script", "esc.script", "--record", t.run.Path("devices.journal")});
    ASSERT_EQ(record.status, 0) << record.err;
    ProgramResult replay = t.Run({"--replay", t.run.Path("devices.journal")});
    ExpectEnd(replay, 0, "");
    EXPECT_EQ(replay.out, record.out) << "the diagnostic by name replays";
}

void JournalCarriesOnlyFlightOptions(HostileInputRunTest &t)
{
    t.run.WriteFile("trace.journal", WithHeaderLine(DemoJournal(), "option trace " + t.run.Path("made.csv")));
    ProgramResult r = t.Run({"--replay", t.run.Path("trace.journal")});
    ExpectEnd(r, 1, "trace.journal:3: the option \"trace ");
    EXPECT_FALSE(fs::exists(t.run.Path("made.csv")));
}

void CommandLineAerofoilByNameOnly(HostileInputRunTest &t)
{
    t.run.WriteFile("secret.dat", "SECRETWORD\n");
    ProgramResult r = t.Run({"--diagnose", "aerofoil:" + t.run.Path("secret.dat")});
    ExpectEnd(r, 2, "--diagnose wants a diagnostic's name, or aerofoil:NAME");
    EXPECT_EQ((r.out + r.err).find("SECRETWORD"), std::string::npos) << "the file was read";
}

// 3. A journal runs only as long as a real run can: pumps and times leap no further than a real
// run makes them, and its options are those the command line takes.

void JournalRefused(HostileInputRunTest &t, const std::string &journal, const std::string &says)
{
    t.run.WriteFile("bad.journal", journal);
    ExpectEnd(t.Run({"--replay", t.run.Path("bad.journal")}), 1, says);
}

// 4. Only regular files are read, each within its kind's limit: a FIFO or a device in a file's
// place is said and refused, never read (a FIFO hangs the reader, a device feeds it without end).

void FifoAt(HostileInputRunTest &t, const std::string &name)
{
    fs::create_directories(fs::path(t.run.Path(name)).parent_path());
    fs::remove(t.run.Path(name));
    ASSERT_EQ(::mkfifo(t.run.Path(name).c_str(), 0644), 0);
}

// 5. Options that ran for ever, or were dropped in silence, end the command line with status 2.

void OptionRefused(HostileInputRunTest &t, const std::vector<std::string> &args, const std::string &says)
{
    t.run.WriteFile("j.journal", DemoJournal());
    ProgramResult r = t.Run(args);
    ExpectEnd(r, 2, says);
    EXPECT_EQ(r.out.find("See you soon at:"), std::string::npos) << "the run started";
}

// 7. Every write of an output is checked: a full disk ends the run with one message naming the
// file and status 1 (the flight recorder: one warning, the run goes on), and leaves no cut
// picture.

void OnAFullDisk(HostileInputRunTest &t, const std::function<void(const std::string &full)> &check)
{
    FullFolder full(t.run.Path("full"));
    if (!full.Mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (it needs root): the full-disk row is left out";
    check(t.run.Path("full"));
}

// 8. An output that is the file of an input is refused before anything is written.

void OutputOverInput(HostileInputRunTest &t, const std::vector<std::string> &args, const std::string &input)
{
    t.run.WriteFile("j.journal", DemoJournal());
    t.run.WriteFile("s.script", "0.1 key tap ENTER\n1 quit\n");
    fs::create_symlink("s.script", t.run.Path("link-to-script"));
    const std::string before = t.run.ReadFile(input);
    ExpectEnd(t.Run(args), 2, "writing it would destroy it");
    EXPECT_TRUE(t.run.ReadFile(input) == before) << input << " was written";
}

// 9. A temporary folder that cannot be used does not stop a replay; a flight recorder or a
// calibration that cannot be kept is said once.

void DemoFliesWith(HostileInputRunTest &t, const std::vector<std::string> &env, const std::vector<std::string> &prefix)
{
    const std::string usual = t.DemoTrace();
    ASSERT_GT(usual.size(), 1000u);
    OpenToEveryone(t.run.Dir());
    fs::permissions(t.run.Dir(), fs::perms::all); // the trace, written as another user
    ProgramResult r = t.Run({"--demo", "--trace", t.run.Path("tmpdir.csv")}, env, prefix);
    ExpectEnd(r, 0, "");
    EXPECT_EQ(t.run.ReadFile("tmpdir.csv"), usual) << "the demo flew otherwise";
}

void FlightRecorderNotKept(HostileInputRunTest &t, const std::vector<std::string> &env,
                           const std::vector<std::string> &prefix)
{
    ProgramResult r = t.Run({"--flight-recorder", "--frames", "30"}, env, prefix);
    ExpectEnd(r, 0, "volantor: warning: the flight recorder cannot keep this run");
    EXPECT_EQ(Count(r.err, "flight recorder"), 1u) << r.err;
    EXPECT_FALSE(fs::exists(t.run.Path(".local"))) << "kept below the current folder instead";
}

std::vector<Row> Rows()
{
    using T = HostileInputRunTest;
    const std::string guid = "00000000766f6c616e746f7273696d00"; // the script's joystick
    return {
        {"Item1_SymlinksPlantedInTheTempFolderClobberNothing", PlantedSymlinksClobberNothing},
        {"Item1_AKilledReplayLeavesNothingBehind", KilledReplayLeavesNothing},
        {"Item1_AReplayedMappingWritesNoJoysticksConf", ReplayedMappingWritesNoConf},

        {"Item2_AJournalOptionNamingAFileIsRefused", JournalReadsNoFile},
        {"Item2_AJournalOptionNoRecordingWritesIsRefused", JournalCarriesOnlyFlightOptions},
        {"Item2_TheAerofoilDiagnosticTakesANameOnly", CommandLineAerofoilByNameOnly},

        {"Item3_APumpFarPastTheLastIsRefused",
         [](T &t) {
             JournalRefused(t, WithLastEvent(DemoJournal(), "pump 4611686018427387903"),
                            "pump 4611686018427387903 is more than 10000 pumps after pump");
         }},
        {"Item3_TenMillionPumpsAreRefused",
         [](T &t) {
             JournalRefused(t, WithLastEvent(DemoJournal(), "pump 10000000"),
                            "pump 10000000 is more than 10000 pumps after pump");
         }},
        {"Item3_AnInfiniteStepIsRefused",
         [](T &t) {
             JournalRefused(t, WithHeaderReplaced(DemoJournal(), "option dt ", "option dt inf"),
                            ":3: the option \"dt inf\" is refused: --dt wants");
         }},
        {"Item3_ATimeLeapIsRefused",
         [](T &t) {
             JournalRefused(t, WithLastLine(DemoJournal(), "100000.000000 pump 3490"),
                            "the time 100000.000000 is more than 60 s after");
         }},

        {"Item4_AScriptThatIsAFifoIsRefused",
         [](T &t) {
             FifoAt(t, "s.script");
             ExpectEnd(t.Run({"--script", "s.script"}), 1, "cannot read the script s.script: the file is not a regular "
                                                           "file (a FIFO)");
         }},
        {"Item4_AJournalThatIsAFifoIsRefused",
         [](T &t) {
             FifoAt(t, "j.journal");
             ExpectEnd(t.Run({"--replay", "j.journal"}), 1, "the file is not a regular file (a FIFO)");
         }},
        {"Item4_ADataFileLinkedToDevZeroIsRefused",
         [](T &t) {
             fs::copy(VOLANTOR_DATA_DIR, t.run.Path("data"), fs::copy_options::recursive);
             fs::remove(t.run.Path("data/Fig/Tree.fig"));
             fs::create_symlink("/dev/zero", t.run.Path("data/Fig/Tree.fig"));
             ExpectEnd(t.Run({"--data", t.run.Path("data"), "--frames", "30"}), 1,
                       "Fig\\Tree.fig is not a regular file (a character device)\nCannot open figure file <Fig\\Tree.fig>",
                       "out");
         }},
        {"Item4_AJoystickCalibrationThatIsAFifoIsAskedForAgain",
         [](T &t) {
             FifoAt(t, "config/volantor/joystick.cal");
             t.run.WriteFile("cal.script", "0.2 key tap ENTER\n0.5 key tap ENTER\n");
             ExpectEnd(t.Run({"--script", "cal.script", "--frames", "60"}), 0,
                       "joystick.cal is not a regular file (a FIFO); a new calibration is asked for", "out");
             EXPECT_TRUE(fs::is_regular_file(t.run.Path("config/volantor/joystick.cal"))) << "the new one is kept";
         }},
        {"Item4_AJoysticksConfThatIsAFifoIsNotRead",
         [](T &t) {
             FifoAt(t, "config/volantor/joysticks.conf");
             t.run.WriteFile("stick.script", "0.0 joystick connect\n0.3 key tap ENTER\n");
             ExpectEnd(t.Run({"--script", "stick.script", "--controller", "joystick-4", "--frames", "60"}), 0,
                       "joysticks.conf is not a regular file (a FIFO); its joystick mappings are not used", "out");
         }},
        {"Item4_AScriptPastItsLimitIsRefused",
         [](T &t) {
             t.run.WriteFile("big.script", "0.1 key tap ENTER\n");
             fs::resize_file(t.run.Path("big.script"), (16u << 20) + 1);
             ExpectEnd(t.Run({"--script", "big.script"}), 1, "the file is larger than 16777216 bytes");
         }},

        {"Item5_InfiniteSeconds", [](T &t) { OptionRefused(t, {"--seconds", "inf"}, "--seconds wants"); }},
        {"Item5_AVanishingStep", [](T &t) { OptionRefused(t, {"--dt", "1e-300"}, "--dt wants"); }},
        {"Item5_AnEmptyDataFolder", [](T &t) { OptionRefused(t, {"--data", ""}, "--data needs a folder"); }},
        {"Item5_AnEmptyScript", [](T &t) { OptionRefused(t, {"--script", ""}, "--script needs a file"); }},
        {"Item5_AnEmptyTrace", [](T &t) { OptionRefused(t, {"--trace", ""}, "--trace needs a file"); }},
        {"Item5_ADiagnosticBesideAReplay",
         [](T &t) { OptionRefused(t, {"--replay", "j.journal", "--diagnose", "input"}, "leave out --diagnose"); }},
        {"Item5_TheMappingBesideAReplay",
         [](T &t) { OptionRefused(t, {"--replay", "j.journal", "--map-joystick"}, "leave out --map-joystick"); }},
        {"Item5_ADiagnosticBesideTheDemo",
         [](T &t) { OptionRefused(t, {"--demo", "--diagnose", "input"}, "--demo plays what its journal recorded"); }},

        {"Item6_AThrustFarFromTheModelIsRefused",
         [](T &t) {
             fs::copy(VOLANTOR_DATA_DIR, t.run.Path("data"), fs::copy_options::recursive);
             std::string def = t.run.ReadFile("data/Def/Trainer.def");
             const size_t at = def.find("Thrust.vPos");
             def.replace(at, def.find('\n', at) - at, "Thrust.vPos 99999999999,0,0\r");
             t.run.WriteFile("data/Def/Trainer.def", def);
             t.run.WriteFile("fly.script", "0.1 key tap ENTER\n");
             ProgramResult r = t.Run({"--data", t.run.Path("data"), "--script", "fly.script", "--frames", "120"});
             ExpectEnd(r, 1, "Aircraft file <Def\\Trainer.def>: Thrust.vPos 1e+11,0,0 is outside the range of 5 m", "out");
             EXPECT_EQ(r.err.find("left the world"), std::string::npos);
         }},

        {"Item7_ATraceOnAFullDisk",
         [](T &t) {
             t.run.WriteFile("fly.script", "0.1 key tap ENTER\n");
             ExpectEnd(t.Run({"--script", "fly.script", "--frames", "200", "--trace", "/dev/full"}), 1,
                       "cannot write the trace file /dev/full (No space left on device)");
         }},
        {"Item7_AJournalOnAFullDisk",
         [](T &t) {
             t.run.WriteFile("fly.script", "0.1 key tap ENTER\n");
             ExpectEnd(t.Run({"--script", "fly.script", "--frames", "200", "--record", "/dev/full"}), 1,
                       "cannot write the journal /dev/full (No space left on device)");
         }},
        {"Item7_AScreenshotOnAFullDisk",
         [](T &t) {
             OnAFullDisk(t, [&](const std::string &full) {
                 ExpectEnd(t.Run({"--frames", "20", "--screenshot", "10:" + full + "/shot.png"}), 1,
                           "cannot write the screenshot " + full + "/shot.png (No space left on device)");
                 EXPECT_FALSE(fs::exists(full + "/shot.png")) << "a cut picture is left";
             });
         }},
        {"Item7_TheFlightRecorderOnAFullDisk",
         [](T &t) {
             OnAFullDisk(t, [&](const std::string &full) {
                 ProgramResult r = t.Run({"--flight-recorder", "--frames", "200"}, {"XDG_STATE_HOME=" + full});
                 ExpectEnd(r, 0, "warning: the flight recorder cannot write " + full + "/volantor/last-run.journal (No "
                                 "space left on device)");
                 EXPECT_EQ(Count(r.err, "flight recorder"), 1u) << r.err;
             });
         }},

        {"Item8_ATraceOverTheReplayedJournal",
         [](T &t) { OutputOverInput(t, {"--replay", "j.journal", "--trace", "j.journal"}, "j.journal"); }},
        {"Item8_AJournalOverTheReplayedJournal",
         [](T &t) { OutputOverInput(t, {"--replay", "j.journal", "--record", "j.journal"}, "j.journal"); }},
        {"Item8_ATraceOverTheScript",
         [](T &t) { OutputOverInput(t, {"--script", "s.script", "--trace", "s.script"}, "s.script"); }},
        {"Item8_AScreenshotOverTheScriptThroughALink",
         [](T &t) { OutputOverInput(t, {"--script", "s.script", "--screenshot", "5:link-to-script"}, "s.script"); }},

        {"Item9_TheDemoWithoutATempFolder", [](T &t) { DemoFliesWith(t, {"TMPDIR=/nonexistent"}, {}); }},
        {"Item9_TheDemoWithAFileForTempFolder",
         [](T &t) {
             t.run.WriteFile("afile", "x");
             DemoFliesWith(t, {"TMPDIR=" + t.run.Path("afile")}, {});
         }},
        {"Item9_TheDemoWithAReadOnlyTempFolder",
         [](T &t) {
             if (!CanRunAsNobody())
                 GTEST_SKIP() << "needs root and setpriv to run as another user: the read-only temporary folder row is "
                                 "left out";
             fs::create_directories(t.run.Path("ro"));
             fs::permissions(t.run.Path("ro"), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
             DemoFliesWith(t, {"TMPDIR=" + t.run.Path("ro"), "XDG_CONFIG_HOME=" + t.run.Path("ro")}, kAsNobody);
         }},
        {"Item9_NoHome",
         [](T &t) { FlightRecorderNotKept(t, {}, {"env", "-u", "HOME", "-u", "XDG_STATE_HOME"}); }},
        {"Item9_AnEmptyHome", [](T &t) { FlightRecorderNotKept(t, {"HOME=", "XDG_STATE_HOME="}, {}); }},
        {"Item9_AFileForHome",
         [](T &t) {
             t.run.WriteFile("afile", "x");
             FlightRecorderNotKept(t, {"HOME=" + t.run.Path("afile"), "XDG_STATE_HOME="}, {});
         }},
        {"Item9_AReadOnlyHome",
         [](T &t) {
             if (!CanRunAsNobody())
                 GTEST_SKIP() << "needs root and setpriv to run as another user: the read-only home row is left out";
             fs::create_directories(t.run.Path("home"));
             OpenToEveryone(t.run.Path("home"));
             OpenToEveryone(t.run.Dir());
             FlightRecorderNotKept(t, {"HOME=" + t.run.Path("home"), "XDG_STATE_HOME="}, kAsNobody);
         }},
        {"Item9_AReadOnlyStateFolder",
         [](T &t) {
             if (!CanRunAsNobody())
                 GTEST_SKIP() << "needs root and setpriv to run as another user: the read-only state folder row is left "
                                 "out";
             fs::create_directories(t.run.Path("state/volantor"));
             OpenToEveryone(t.run.Path("state"));
             OpenToEveryone(t.run.Path("state/volantor"));
             OpenToEveryone(t.run.Dir());
             FlightRecorderNotKept(t, {}, kAsNobody);
         }},
        {"Item9_AFileForTheStateFolder",
         [](T &t) {
             t.run.WriteFile("state/volantor", "x");
             FlightRecorderNotKept(t, {}, {});
         }},
        {"Item9_ACalibrationThatCannotBeSaved",
         [](T &t) {
             if (!CanRunAsNobody())
                 GTEST_SKIP() << "needs root and setpriv to run as another user: the read-only configuration row is left "
                                 "out";
             fs::create_directories(t.run.Path("roconfig/volantor"));
             OpenToEveryone(t.run.Path("roconfig"));
             OpenToEveryone(t.run.Path("roconfig/volantor"));
             OpenToEveryone(t.run.Dir());
             t.run.WriteFile("cal.script", "0.2 key tap ENTER\n0.5 key tap ENTER\n");
             ProgramResult r = t.Run({"--script", "cal.script", "--frames", "60"},
                                     {"XDG_CONFIG_HOME=" + t.run.Path("roconfig")}, kAsNobody);
             ExpectEnd(r, 0, "warning: the joystick calibration cannot be saved: " + t.run.Path("roconfig") +
                                 "/volantor/joystick.cal: cannot be written (Permission denied)");
             EXPECT_EQ(Count(r.err, "calibration"), 1u) << r.err;
         }},

        {"Item10_TheMappingKeepsThePilotsLines",
         [guid](T &t) {
             const std::string mine = "# my transmitters, by hand\r\n"
                                      "0300aa3b8c2d00000060000011010000 Ax=3r Ay=1 Bx=0 By=2  # FrSky Taranis\n"
                                      "this line is no entry\n"
                                      "\n";
             t.run.WriteFile("config/volantor/joysticks.conf", mine + guid + " Ax=1 Ay=0  # the old one\n# the end\n");
             t.run.WriteFile("map.script", "0.0 joystick connect\n1.0 key tap 2\n2.0 key tap 0x1c\n3.0 key tap 0x1c\n"
                                           "4.0 key tap 0x1c\n");
             ProgramResult r = t.Run({"--script", "map.script", "--map-joystick", "--seconds", "6"});
             ExpectEnd(r, 0, "");
             const std::string conf = t.run.ReadFile("config/volantor/joysticks.conf");
             EXPECT_EQ(conf.substr(0, mine.size()), mine) << conf;
             const std::string mapped = guid + " Ax=0 Ay=1 Bx=3 By=2 A1=0 A2=1 B1=2 B2=3";
             EXPECT_EQ(conf.substr(mine.size(), mapped.size()), mapped) << conf;
             EXPECT_EQ(conf.substr(conf.size() - 10), "# the end\n") << conf;
             size_t n = 0;
             for (const fs::directory_entry &e : fs::directory_iterator(t.run.Path("config/volantor")))
                 n += e.path().filename() != "joystick.cal";
             EXPECT_EQ(n, 1u) << "a file of the writing was left behind";
         }},

        {"Item11_TheCrashJournalOutlivesLaterRuns",
         [](T &t) {
             t.run.WriteFile("fly.script", "0.1 key tap ENTER\n");
             ProgramResult crash = t.Run({"--script", "fly.script", "--flight-recorder"}, {"VOLANTOR_FATAL_PROBE=60"});
             EXPECT_EQ(crash.signal, SIGABRT) << crash.err;
             EXPECT_NE(crash.err.find("kept this run in " + t.run.Path("state/volantor/last-crash.journal")),
                       std::string::npos)
                 << crash.err;
             const std::string kept = t.run.ReadFile("state/volantor/last-crash.journal");
             ASSERT_GT(kept.size(), 100u);
             t.run.WriteFile("esc.script", "0.5 key tap ESC\n");
             for (int i = 0; i < 2; ++i) // the README's troubleshooting step, twice
                 ASSERT_EQ(t.Run({"--diagnose", "joystick-devices", "--script", "esc.script", "--flight-recorder"}).status, 0);
             EXPECT_EQ(t.run.ReadFile("state/volantor/last-crash.journal"), kept);
             ExpectEnd(t.Run({"--replay", t.run.Path("state/volantor/last-crash.journal")}), 0, "");
         }},
        {"Item11_ACrashSignalKeepsTheCrashJournal",
         [](T &t) {
             ProgramProcess p(t.run.Dir(), {"--headless", "--data", VOLANTOR_DATA_DIR, "--flight-recorder", "--seconds",
                                            "3000"});
             ASSERT_TRUE(p.Started());
             std::this_thread::sleep_for(std::chrono::milliseconds(500));
             ASSERT_TRUE(p.Running());
             ::kill(p.Pid(), SIGSEGV);
             ASSERT_TRUE(p.Wait(10));
             EXPECT_EQ(p.Signal(), SIGSEGV);
             EXPECT_NE(p.Err().find("last-crash.journal"), std::string::npos) << p.Err();
             EXPECT_NE(t.run.ReadFile("state/volantor/last-crash.journal").find("volantor-journal 1\n"), std::string::npos);
         }},
        {"Item11_TheLastFiveRunsAreKept",
         [](T &t) {
             for (int i = 0; i < 6; ++i)
                 ASSERT_EQ(t.Run({"--flight-recorder", "--frames", std::to_string(10 + i)}).status, 0);
             EXPECT_TRUE(fs::exists(t.run.Path("state/volantor/last-run.journal")));
             for (int n = 1; n <= 4; ++n)
                 EXPECT_TRUE(fs::exists(t.run.Path("state/volantor/last-run." + std::to_string(n) + ".journal"))) << n;
             EXPECT_FALSE(fs::exists(t.run.Path("state/volantor/last-run.5.journal")));
         }},
    };
}

TEST_P(HostileInputRunTest, EndsAsItShould) { GetParam().check(*this); }

INSTANTIATE_TEST_SUITE_P(Rows, HostileInputRunTest, ::testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });

} // namespace
