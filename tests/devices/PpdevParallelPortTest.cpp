// The ppdev parallel port where no port exists: the choice of the device by base address on a
// fixture folder, every way of not getting the port (each ends as an empty port), and the
// interrupt thread on a device the test stands in for.
#include "devices/PpdevParallelPort.h"

#include "support/FakeBackend.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

using plat::PpdevParallelPort;

// The fixture holds two ports, 0x3BC as parport0 and 0x378 as parport1. Because 0x378 is not the
// first, a lookup that took the first entry would fail.
const std::string kRoot = std::string(VOLANTOR_FIXTURES) + "/parport";

TEST(PpdevParallelPortTest, TheDeviceIsTheOneWithTheBaseAddress)
{
    std::string why;
    EXPECT_EQ(PpdevParallelPort::FindDevice(0x378, kRoot, "/dev", why), "/dev/parport1");
    EXPECT_EQ(PpdevParallelPort::FindDevice(0x3BC, kRoot, "/dev", why), "/dev/parport0");
    // An empty name is the failure value. The reason lists the addresses that were found, so the
    // user can see which ones would work.
    EXPECT_EQ(PpdevParallelPort::FindDevice(0x278, kRoot, "/dev", why), "");
    EXPECT_EQ(why, "no parallel port has the base address 0x278 (found: 0x3BC, 0x378)");
    // A missing folder must give a different reason from a folder that holds no matching port.
    EXPECT_EQ(PpdevParallelPort::FindDevice(0x378, kRoot + "/none", "/dev", why), "");
    EXPECT_NE(why.find("is missing"), std::string::npos) << why;
}

// A device that the test controls: what each call does, and what was done.
struct FakeCalls : plat::PpdevCalls {
    // The log lives outside the fake because the port owns the fake through a unique_ptr and
    // destroys it. The releases and closes made in the port's destructor can still be read here
    // afterwards.
    struct Log {
        int opens = 0, claims = 0, releases = 0, closes = 0;
        std::string opened;
        unsigned char control = 0;
        // These two are atomic because the port's interrupt thread changes them in WaitInterrupts
        // while the test's thread reads or sets them.
        std::atomic<int> waits{0};
        std::atomic<int> interrupts{0}; // handed out by the next wait
    };
    // Zero means the call succeeds; any other number makes it fail with that errno.
    explicit FakeCalls(Log &l, int openErrno = 0, int claimErrno = 0)
        : log(l), openError(openErrno), claimError(claimErrno)
    {
    }
    int Open(const std::string &path) override
    {
        ++log.opens;
        log.opened = path;
        // Set after the string assignment, which may allocate and so change errno. The 7 returned
        // on success is only a token, since the overrides ignore their descriptor.
        errno = openError;
        return openError ? -1 : 7;
    }
    int Claim(int) override
    {
        ++log.claims;
        errno = claimError;
        return claimError ? -1 : 0;
    }
    void Release(int) override { ++log.releases; }
    void Close(int) override { ++log.closes; }
    bool ReadStatus(int, unsigned char &value) override
    {
        // Differs from 0xFF, the value an empty port reads, so the test can tell a real read from
        // the fallback.
        value = 0x5A;
        return true;
    }
    bool ReadControl(int, unsigned char &value) override
    {
        value = log.control;
        return true;
    }
    bool WriteControl(int, unsigned char value) override
    {
        log.control = value;
        return true;
    }
    bool WriteData(int, unsigned char) override { return true; }
    // The sleep stands in for a blocking wait and keeps the thread from spinning. The exchange
    // hands out the pending interrupts once: after the test sets 3, one wait returns 3 and the
    // next returns 0.
    int WaitInterrupts(int, int) override
    {
        ++log.waits;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return log.interrupts.exchange(0);
    }
    // A reference, so the log must be declared before the port and outlive it.
    Log &log;
    int openError, claimError;
};

TEST(PpdevParallelPortTest, EveryFailureEndsAsAnEmptyPort)
{
    // Each row gives the errno values to inject, the calls expected to reach the fake, and a part
    // of the problem text.
    struct Case {
        const char *name;
        unsigned base;
        int openErrno, claimErrno;
        int opens, claims, closes;
        const char *problem;
    } cases[] = {
        {"no device", 0x278, 0, 0, 0, 0, 0, "no parallel port has the base address 0x278"},
        {"open refused", 0x378, EACCES, 0, 1, 0, 0, "cannot open /fake/parport1: Permission denied (join the lp group"},
        {"no such device", 0x378, ENOENT, 0, 1, 0, 0, "(is the ppdev module loaded?)"},
        {"claim refused", 0x378, 0, EBUSY, 1, 1, 1, "cannot claim /fake/parport1: Device or resource busy"},
    };
    for (const Case &c : cases) {
        FakeCalls::Log log;
        {
            // The port has a block of its own so that its destructor has run before the counts are
            // checked.
            PpdevParallelPort port(c.base, kRoot, "/fake", std::make_unique<FakeCalls>(log, c.openErrno, c.claimErrno));
            EXPECT_FALSE(port.IsOpen()) << c.name;
            EXPECT_EQ(port.ReadStatus(), 0xFF) << c.name;
            EXPECT_EQ(port.ReadControl(), 0xFF) << c.name;
            // 0x1F includes the interrupt bit 0x10, which starts the thread on an open port; the
            // check of the waits below shows that an empty port starts none.
            port.WriteControl(0x1F);
            port.WriteData(0x55);
            std::vector<uint64_t> edges;
            port.TakeEdges(edges);
            EXPECT_TRUE(edges.empty()) << c.name;
            EXPECT_NE(port.Problem().find(c.problem), std::string::npos) << c.name << ": " << port.Problem();
        }
        EXPECT_EQ(log.opens, c.opens) << c.name;
        EXPECT_EQ(log.claims, c.claims) << c.name;
        // Only the row with the refused claim expects a close: the device was opened, so it must
        // be closed, but it must not be released because it was never claimed.
        EXPECT_EQ(log.closes, c.closes) << c.name;
        EXPECT_EQ(log.releases, 0) << c.name;
        EXPECT_EQ(log.waits, 0) << c.name << ": no interrupt thread";
    }
}

TEST(PpdevParallelPortTest, TheSystemsOwnCallsRefuseWhatIsNoPort)
{
    // A plain file where the device should be: it opens, but it cannot be claimed.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("volantor-ppdev-" + std::to_string(::getpid()));
    // The process id in the name keeps test runs at the same time out of each other's folder.
    std::filesystem::create_directories(dir);
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before the port opens it.
    std::ofstream((dir / "parport1").string()) << "not a port\n";
    PpdevParallelPort notAPort(0x378, kRoot, dir.string());
    EXPECT_FALSE(notAPort.IsOpen());
    EXPECT_NE(notAPort.Problem().find("cannot claim " + (dir / "parport1").string()), std::string::npos)
        << notAPort.Problem();
    // 0x3BC leads to parport0, which was not created here, so this port fails at the open and not
    // at the claim.
    PpdevParallelPort missing(0x3BC, kRoot, dir.string());
    EXPECT_NE(missing.Problem().find("No such file or directory"), std::string::npos) << missing.Problem();
    EXPECT_EQ(missing.ReadStatus(), 0xFF);
    std::filesystem::remove_all(dir);
}

TEST(PpdevParallelPortTest, AClaimedPortPassesItsRegistersAndCountsItsInterruptsOnAThread)
{
    FakeBackend backend;
    // The clock stands still at 5 s, which leaves room to subtract 2 s in the check of the stamps
    // below.
    backend.micros = 5000000;
    FakeCalls::Log log;
    {
        PpdevParallelPort port(0x378, kRoot, "/fake", std::make_unique<FakeCalls>(log));
        ASSERT_TRUE(port.IsOpen()) << port.Problem();
        EXPECT_EQ(port.Problem(), "");
        EXPECT_EQ(log.opened, "/fake/parport1");
        EXPECT_EQ(port.ReadStatus(), 0x5A);
        port.WriteControl(0x0B);
        EXPECT_EQ(log.control, 0x0B);
        EXPECT_EQ(log.waits, 0) << "no thread while the interrupt is off";

        port.WriteControl(0x1B); // the interrupt on: the thread counts
        EXPECT_EQ(log.control, 0x0B) << "ppdev is given the four lines only";
        // The port keeps the interrupt bit itself: 0x1B & 0x0F = 0x0B goes to the device, while a
        // read gives back the full 0x1B.
        EXPECT_EQ(port.ReadControl(), 0x1B);
        log.interrupts = 3;
        std::vector<uint64_t> edges;
        // Waits for the thread for at least 2 s in 1 ms steps. The loop ends at the first take
        // that is not empty, so the three interrupts of one wait must become visible together.
        for (int i = 0; i < 2000 && edges.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            port.TakeEdges(edges);
        }
        ASSERT_EQ(edges.size(), 3u);
        for (uint64_t t : edges) {
            EXPECT_LE(t, backend.micros) << "stamped in the platform's clock, in the past";
            EXPECT_GT(t, backend.micros - 2000000) << "less than the test's time limit ago";
        }
        port.WriteControl(0x0B); // off: the thread ends
        // Read after the write has returned, so an unchanged count 20 ms later shows that the
        // thread had already ended by then; a live one would go on counting waits.
        int waits = log.waits;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(log.waits, waits);
        EXPECT_EQ(port.ReadControl(), 0x0B);
        port.WriteControl(0x1B); // on again, and left on: the port ends the thread when it goes
    }
    // Both calls come from the destructor, which also has to end the running thread before the
    // fake goes.
    EXPECT_EQ(log.releases, 1);
    EXPECT_EQ(log.closes, 1);
}

} // namespace
