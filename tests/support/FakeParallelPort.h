#pragma once
// A parallel port for tests: the status the test sets, the control and data registers as last
// written, and acknowledge edges at the times the test schedules, handed out once the clock has
// passed them while the port's interrupt is enabled (those scheduled while it is off are lost).

#include "platform/Clock.h"
#include "devices/ParallelPort.h"

#include <deque>

class FakeParallelPort : public plat::ParallelPort {
public:
    unsigned char ReadStatus() override { return status; }
    unsigned char ReadControl() override { return control; }
    void WriteControl(unsigned char value) override { control = value; }
    void WriteData(unsigned char value) override { data = value; }
    void TakeEdges(std::vector<uint64_t> &times) override
    {
        const uint64_t now = plat::MonotonicMicros();
        while (!edges.empty() && edges.front() <= now) {
            if (control & plat::kControlInterruptEnable)
                times.push_back(edges.front());
            edges.pop_front();
        }
    }
    // Frames of six pulses and the gap that fills the frame, from time t on; returns the end.
    uint64_t AddFrames(uint64_t t, int nFrames, const uint64_t (&pulses)[6], uint64_t frameMicros)
    {
        for (int f = 0; f < nFrames; ++f) {
            uint64_t at = t;
            edges.push_back(at);
            for (uint64_t p : pulses)
                edges.push_back(at += p);
            t += frameMicros;
        }
        return t;
    }

    unsigned char status = 0;
    unsigned char control = 0x0B;
    unsigned char data = 0;
    std::deque<uint64_t> edges;
};
