/*
 * Drives a PC parallel port through Linux ppdev, choosing the device by its base address. The
 * constructor finds, opens and claims it; when a step fails, m_strProblem says why, reads give
 * 0xFF and writes do nothing. Setting the interrupt bit with WriteControl starts a thread that
 * stamps interrupts into m_edges, and clearing the bit ends it. TakeEdges empties that list from
 * the caller's thread, so m_mutex guards it.
 */
#include "platform/Clock.h"
#include "devices/PpdevParallelPort.h"

#include <dirent.h>
#include <fcntl.h>
#if __has_include(<linux/ppdev.h>)
#include <linux/parport.h>
#include <linux/ppdev.h>
#define VOLANTOR_HAS_PPDEV 1
#endif
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace plat {

namespace {
constexpr unsigned char kControlLines = 0x0F; // the lines ppdev writes; the interrupt enable is ours
// The longest single wait of the edge thread. It looks at m_bStop only between waits, so this also
// bounds roughly how long StopEdges blocks in join.
constexpr int kWaitMs = 50;

std::string Hex(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}
} // namespace

#ifdef VOLANTOR_HAS_PPDEV
int PpdevCalls::Open(const std::string &path) { return ::open(path.c_str(), O_RDWR | O_CLOEXEC); }
int PpdevCalls::Claim(int fd) { return ::ioctl(fd, PPCLAIM); }
void PpdevCalls::Release(int fd) { ::ioctl(fd, PPRELEASE); }
void PpdevCalls::Close(int fd) { ::close(fd); }
bool PpdevCalls::ReadStatus(int fd, unsigned char &value) { return ::ioctl(fd, PPRSTATUS, &value) == 0; }
bool PpdevCalls::ReadControl(int fd, unsigned char &value) { return ::ioctl(fd, PPRCONTROL, &value) == 0; }
bool PpdevCalls::WriteControl(int fd, unsigned char value) { return ::ioctl(fd, PPWCONTROL, &value) == 0; }
bool PpdevCalls::WriteData(int fd, unsigned char value) { return ::ioctl(fd, PPWDATA, &value) == 0; }

// Returns the number of interrupts since the last call, 0 on a timeout or a signal, and -1 on a
// failure, which ends the edge thread.
int PpdevCalls::WaitInterrupts(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    int r = ::poll(&p, 1, timeoutMs);
    if (r < 0)
        return errno == EINTR ? 0 : -1;
    if (r == 0)
        return 0;
    int count = 0;
    // Fetches the driver's interrupt count and clears it, so several interrupts between two waits
    // are still counted, and the next poll waits for new ones.
    if (::ioctl(fd, PPCLRIRQ, &count) != 0)
        return -1;
    return count;
}
#else
// A system without ppdev (a browser): no port opens, as on a machine without the module.
int PpdevCalls::Open(const std::string &)
{
    // The constructor builds its message from errno after a failed Open, so it has to be set here.
    errno = ENODEV;
    return -1;
}
int PpdevCalls::Claim(int)
{
    errno = ENODEV;
    return -1;
}
void PpdevCalls::Release(int) {}
void PpdevCalls::Close(int fd) { ::close(fd); }
bool PpdevCalls::ReadStatus(int, unsigned char &) { return false; }
bool PpdevCalls::ReadControl(int, unsigned char &) { return false; }
bool PpdevCalls::WriteControl(int, unsigned char) { return false; }
bool PpdevCalls::WriteData(int, unsigned char) { return false; }
int PpdevCalls::WaitInterrupts(int, int) { return -1; }
#endif

// Looks through the parport entries under procRoot for one whose base-addr matches, and returns
// the node of the same name in devDir. Without a match it returns "" and why lists the addresses
// found.
std::string PpdevParallelPort::FindDevice(unsigned baseAddress, const std::string &procRoot,
                                          const std::string &devDir, std::string &why)
{
    DIR *d = ::opendir(procRoot.c_str());
    if (!d) {
        why = "no parallel ports are known (" + procRoot + " is missing: is the parport_pc module loaded?)";
        return "";
    }
    std::vector<std::string> names;
    while (dirent *e = ::readdir(d))
        if (std::strncmp(e->d_name, "parport", 7) == 0)
            names.push_back(e->d_name);
    ::closedir(d);
    // readdir promises no order; sorting keeps the choice and the message the same from run to
    // run.
    std::sort(names.begin(), names.end());
    std::string seen;
    for (const std::string &name : names) {
        std::ifstream in(procRoot + "/" + name + "/base-addr");
        std::string word;
        if (!(in >> word))
            continue;
        char *end = nullptr;
        // Base 0 takes decimal as well as 0x forms: "888" and "0x378" both match port address
        // 0x378. Only the first word of the file is used.
        unsigned long base = std::strtoul(word.c_str(), &end, 0);
        if (end == word.c_str())
            continue;
        if (base == baseAddress)
            return devDir + "/" + name;
        seen += (seen.empty() ? "" : ", ") + Hex(static_cast<unsigned>(base));
    }
    why = "no parallel port has the base address " + Hex(baseAddress) +
          (seen.empty() ? std::string(" (none found)") : " (found: " + seen + ")");
    return "";
}

PpdevParallelPort::PpdevParallelPort(unsigned baseAddress, const std::string &procRoot, const std::string &devDir,
                                     std::unique_ptr<PpdevCalls> calls)
    : m_pCalls(std::move(calls))
{
    m_strDevice = FindDevice(baseAddress, procRoot, devDir, m_strProblem);
    if (m_strDevice.empty())
        return;
    int fd = m_pCalls->Open(m_strDevice);
    if (fd < 0) {
        // Saved at once, since building the string may change errno.
        int e = errno;
        m_strProblem = "cannot open " + m_strDevice + ": " + std::strerror(e) +
                       (e == EACCES ? " (join the lp group, or allow it with a udev rule)"
                                    : e == ENOENT ? " (is the ppdev module loaded?)" : "");
        return;
    }
    if (m_pCalls->Claim(fd) != 0) {
        int e = errno;
        m_strProblem = "cannot claim " + m_strDevice + ": " + std::strerror(e) + " (is a printer driver using it?)";
        m_pCalls->Close(fd);
        return;
    }
    // Set only after both open and claim succeeded, so the other methods and the destructor can
    // take m_fd >= 0 to mean a claimed port.
    m_fd = fd;
}

PpdevParallelPort::~PpdevParallelPort()
{
    // The thread waits on m_fd, so it must be joined before the descriptor is released and closed.
    StopEdges();
    if (m_fd >= 0) {
        m_pCalls->Release(m_fd);
        m_pCalls->Close(m_fd);
    }
}

unsigned char PpdevParallelPort::ReadStatus()
{
    unsigned char value = kEmptyPortReads;
    if (m_fd < 0 || !m_pCalls->ReadStatus(m_fd, value))
        return kEmptyPortReads;
    return value;
}

unsigned char PpdevParallelPort::ReadControl()
{
    unsigned char value = kEmptyPortReads;
    if (m_fd < 0 || !m_pCalls->ReadControl(m_fd, value))
        return kEmptyPortReads;
    return static_cast<unsigned char>((value & kControlLines) | (m_bInterrupt ? kControlInterruptEnable : 0));
}

void PpdevParallelPort::WriteControl(unsigned char value)
{
    if (m_fd < 0)
        return;
    // Bit 4 is held back from the driver and starts or stops the thread instead: 0x14 writes 0x04
    // and starts it. Repeating the same bit changes nothing there.
    m_pCalls->WriteControl(m_fd, value & kControlLines);
    if (value & kControlInterruptEnable)
        StartEdges();
    else
        StopEdges();
}

void PpdevParallelPort::WriteData(unsigned char value)
{
    if (m_fd >= 0)
        m_pCalls->WriteData(m_fd, value);
}

void PpdevParallelPort::StartEdges()
{
    if (m_bInterrupt)
        return;
    m_bInterrupt = true;
    // Cleared before the thread starts; a value left from an earlier StopEdges would end its loop
    // at once.
    m_bStop = false;
    m_thread = std::thread([this] { CountEdges(); });
}

void PpdevParallelPort::StopEdges()
{
    if (!m_bInterrupt)
        return;
    m_bStop = true;
    // Also works when the thread has already returned after a failed wait, as it stays joinable
    // until here. Once joined, nothing can add edges after the clear below, so none from this
    // period turn up after a restart.
    m_thread.join();
    m_bInterrupt = false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_edges.clear();
}

void PpdevParallelPort::CountEdges()
{
    while (!m_bStop) {
        int n = m_pCalls->WaitInterrupts(m_fd, kWaitMs);
        if (n < 0)
            return; // the device went away: no more edges
        if (n == 0)
            continue;
        // Interrupts found by one wait share the time at which it returned. The lock is taken only
        // after the wait, so TakeEdges is not held up by it.
        const Clock::time_point now = Clock::now();
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int i = 0; i < n; ++i)
            m_edges.push_back(now);
        // Drops the oldest edges, so the list stays bounded when nobody takes them.
        if (m_edges.size() > kEdgesKept)
            m_edges.erase(m_edges.begin(), m_edges.end() - kEdgesKept);
    }
}

void PpdevParallelPort::TakeEdges(std::vector<uint64_t> &times)
{
    std::vector<Clock::time_point> edges;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapping keeps the lock short; the conversion runs on the local copy.
        edges.swap(m_edges);
    }
    if (edges.empty())
        return;
    // From the steady clock to the platform's: so long before now.
    const Clock::time_point now = Clock::now();
    // Read right after the steady clock, so that both stand for the same moment. An edge 3000
    // microseconds old at 10000 becomes 7000.
    const uint64_t nowMicros = MonotonicMicros();
    for (const Clock::time_point &t : edges) {
        auto ago = std::chrono::duration_cast<std::chrono::microseconds>(now - t).count();
        // A negative age would wrap to a huge value in the unsigned cast; the next line likewise
        // stops at 0 instead of wrapping.
        uint64_t before = static_cast<uint64_t>(std::max<long long>(0, ago));
        times.push_back(nowMicros > before ? nowMicros - before : 0);
    }
}

} // namespace plat
