#pragma once
// The parallel ports as a new process finds them: none made. A port is made on its first use (a
// started input makes port 2, and so does a transmitter powered down) and kept for the process;
// the ports made while this object lives are put away when it ends, so that the next test makes
// its own as a new run would (a port made for a replay or the simulated interface is another one).

#include "devices/ParallelPort.h"

class FreshPorts {
public:
    FreshPorts()
    {
        for (int n = 1; n <= plat::kParallelPortCount; ++n)
            m_bMadeBefore[n] = plat::FindParallelPort(n) != nullptr;
    }
    ~FreshPorts()
    {
        for (int n = 1; n <= plat::kParallelPortCount; ++n)
            if (!m_bMadeBefore[n])
                plat::SetParallelPort(n, nullptr);
    }
    FreshPorts(const FreshPorts &) = delete;
    FreshPorts &operator=(const FreshPorts &) = delete;

private:
    bool m_bMadeBefore[plat::kParallelPortCount + 1] = {};
};
