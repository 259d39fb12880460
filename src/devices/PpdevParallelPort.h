#pragma once
// A parallel port through Linux ppdev: /dev/parportN, the one whose base address (the first number
// of /proc/sys/dev/parport/parportN/base-addr) is the PC address of the port number, opened and
// claimed when the port is made. Its acknowledge interrupts are counted and time-stamped on a
// thread of their own while the port's interrupt is enabled (control bit 4).
//
// A port that is not there, or cannot be opened or claimed, reads status and control 0xFF, as an
// empty PC port does, and ignores writes; Problem() says why (for the diagnostics).

#include "devices/ParallelPort.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace plat {

// The system calls the port makes, so that tests can stand in for a device.
class PpdevCalls {
public:
    virtual ~PpdevCalls() = default;
    virtual int Open(const std::string &path); // a descriptor, or -1 with errno set
    virtual int Claim(int fd);                 // 0, or -1 with errno set
    virtual void Release(int fd);
    virtual void Close(int fd);
    virtual bool ReadStatus(int fd, unsigned char &value);
    virtual bool ReadControl(int fd, unsigned char &value);
    virtual bool WriteControl(int fd, unsigned char value);
    virtual bool WriteData(int fd, unsigned char value);
    // Waits up to timeoutMs for interrupts and clears their count: how many came, -1 on an error.
    virtual int WaitInterrupts(int fd, int timeoutMs);
};

class PpdevParallelPort : public ParallelPort {
public:
    static constexpr const char *kProcRoot = "/proc/sys/dev/parport";
    static constexpr const char *kDevDir = "/dev";
    static constexpr size_t kEdgesKept = 4096;

    explicit PpdevParallelPort(unsigned baseAddress, const std::string &procRoot = kProcRoot,
                               const std::string &devDir = kDevDir,
                               std::unique_ptr<PpdevCalls> calls = std::make_unique<PpdevCalls>());
    ~PpdevParallelPort() override;
    PpdevParallelPort(const PpdevParallelPort &) = delete;
    PpdevParallelPort &operator=(const PpdevParallelPort &) = delete;

    // The device of the port with this base address below procRoot ("" and why not, if none).
    static std::string FindDevice(unsigned baseAddress, const std::string &procRoot, const std::string &devDir,
                                  std::string &why);

    unsigned char ReadStatus() override;
    unsigned char ReadControl() override;
    void WriteControl(unsigned char value) override;
    void WriteData(unsigned char value) override;
    void TakeEdges(std::vector<uint64_t> &times) override;
    std::string Problem() const override { return m_strProblem; }

    bool IsOpen() const { return m_fd >= 0; }

private:
    using Clock = std::chrono::steady_clock;
    void StartEdges();
    void StopEdges();
    void CountEdges();

    std::unique_ptr<PpdevCalls> m_pCalls;
    int m_fd = -1;
    std::string m_strDevice, m_strProblem;
    bool m_bInterrupt = false;
    std::thread m_thread;
    std::atomic<bool> m_bStop{false};
    std::mutex m_mutex;
    std::vector<Clock::time_point> m_edges; // guarded by m_mutex
};

} // namespace plat
