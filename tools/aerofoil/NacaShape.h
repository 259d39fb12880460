#pragma once
// The ordinates of a NACA four-digit section (for example 4412: 4 per cent camber at 40 per cent
// of the chord, 12 per cent thick), at a fixed set of stations along the chord.

#include <string>
#include <vector>

class NacaShape {
public:
    struct Station {
        double fX;     // distance from the leading edge, per cent of the chord
        double fUpper; // upper and lower ordinates, per cent of the chord
        double fLower;
    };
    // False when the code is not four digits.
    bool Make(const std::string &strCode);
    const std::vector<Station> &Stations() const { return m_stations; }

private:
    double m_fCamber = 0.0;
    std::vector<Station> m_stations;
};
