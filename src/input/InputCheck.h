#pragma once
// The input doctor's figures, from the live channels of the device in use (each -1 ... +1) and the
// software chain's latency samples (from the time the backend took an input to the time the page
// that shows it was presented):
//   - the axis that moved most since the start (or the last Restart), by its travel, as the mapping
//     screen finds it;
//   - the centre and the dead band of every axis, measured whenever all of them stayed within
//     kStillTravel for the last kStillMicros (held still): the centre is their mean, the dead band
//     half their spread (what a dead band must hide of their jitter); the last measurement stays;
//   - the median and the largest latency over the last kLatencyMicros, and a warning when the
//     median is above kWarnMillis.
// Pure code: the screen (InputCheckScreen) feeds it and shows it.

#include <cstdint>
#include <deque>
#include <vector>

class InputCheck {
public:
    static constexpr uint64_t kStillMicros = 2000000;
    static constexpr double kStillTravel = 0.02;  // of the whole travel of 2
    static constexpr uint64_t kLatencyMicros = 5000000;
    static constexpr double kWarnMillis = 20.0;

    void AddValues(uint64_t micros, const std::vector<double> &values);
    void Restart();
    // The axis that moved most and its travel (0 ... 2); -1 when none has moved.
    int MostMoved(double &travel) const;
    bool HeldStill() const { return m_bStill; }
    bool Measured() const { return !m_centre.empty(); }
    const std::vector<double> &Centre() const { return m_centre; }
    const std::vector<double> &DeadBand() const { return m_deadBand; }

    void AddLatency(uint64_t presentMicros, uint64_t latencyMicros);
    struct Latency {
        long count = 0;
        double medianMillis = 0, largestMillis = 0;
        bool warning = false;
    };
    // Over the kLatencyMicros before nowMicros.
    Latency LatencyAt(uint64_t nowMicros);

private:
    struct Sample {
        uint64_t micros;
        std::vector<double> values;
    };
    std::deque<Sample> m_recent; // the last kStillMicros
    std::vector<double> m_low, m_high;
    bool m_bStill = false;
    std::vector<double> m_centre, m_deadBand;
    std::deque<std::pair<uint64_t, uint64_t>> m_latency; // present, latency
};
