#pragma once
// The moments a run can go back to, one a flight frame: where the run's history stood before the
// frame's page (its mark), the flight time flown before it, and, every metre or so, where the model
// stood (the ghost path). The marks and times are kept as their differences from the moment before,
// in bytes of seven bits each, and a moment whose counts step as the one before did (most do) keeps
// only its time: a moment takes some five bytes. Finding a moment reads them from the start.

#include "math/Vector.h"
#include "record/JournalBody.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class RewindMoments {
public:
    static constexpr float kPathSpacing = 1.0f; // metres between two points of the path

    // pump, groups, a count for each clock and each port (1-3), captures, flight time
    static constexpr int kNumbers = 4 + plat::JournalBody::kKinds + plat::JournalBody::kPorts - 1;
    struct Moment {
        size_t index = 0; // 0 the first
        plat::JournalBody::Mark mark;
        int64_t flightMicros = 0;
        size_t endByte = 0;           // where the next moment's bytes begin
        uint64_t steps[kNumbers] = {}; // its numbers less the moment's before
    };

    void Clear();
    void Add(const plat::JournalBody::Mark &mark, int64_t flightMicros, const Vector &vPos);
    size_t Size() const { return m_nCount; }
    const Moment &Last() const { return m_last; }
    // The last moment whose flight time is at most aimMicros, or the first one when none is.
    Moment Find(int64_t aimMicros) const;
    // Keeps the moments up to this one (a rewind to it): the later ones and their path go.
    void KeepUpTo(const Moment &moment);
    // The path from this moment on to the last: from the point kept at or before it, to where the
    // model stood at the last moment.
    std::vector<Vector> PathFrom(const Moment &moment) const;

private:
    struct PathPoint {
        uint32_t moment;
        Vector vPos;
    };
    static constexpr int kTime = kNumbers - 1; // the flight time's place among the numbers
    static void Numbers(const Moment &m, uint64_t (&n)[kNumbers]);
    static void FromNumbers(const uint64_t (&n)[kNumbers], Moment &m);

    std::vector<uint8_t> m_bytes;
    std::vector<PathPoint> m_path;
    size_t m_nCount = 0;
    Moment m_last;
    uint64_t m_nLastStep[kNumbers] = {};
    Vector m_vLastPos;
};
