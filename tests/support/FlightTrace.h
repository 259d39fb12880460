#pragma once
// What the end-to-end flight tests read: the trace of a run (--trace) as rows of named columns,
// and the trainer's full thrust from its definition file, with the share of it that a throttle
// gives at the speed of a traced frame.

#include "support/TraceTable.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

// A number or an x,y,z vector of the trainer's definition file (0 when it is not there).
inline double TrainerValue(const std::string &name, int nComponent = -1)
{
    std::ifstream in(std::string(VOLANTOR_DATA_DIR) + "/Def/Trainer.def");
    for (std::string word; in >> word;)
        if (word == name) {
            std::string value;
            in >> value;
            double v[3] = {0, 0, 0};
            std::sscanf(value.c_str(), "%lf,%lf,%lf", &v[0], &v[1], &v[2]);
            return v[nComponent < 0 ? 0 : nComponent];
        }
    return 0;
}

// The full thrust of the trainer, as its definition file gives it.
inline double ThrustMax() { return TrainerValue("Thrust.fMax"); }

// The thrust a throttle gives at a traced frame: the full thrust falls with the forward speed
// through the air by the propeller's pitch speed (Thrust.fPitchSpeed, none when 0). The thrust of a
// row is that of the frame's start, so it matches to within a step's change of speed.
inline double ThrustAt(const std::map<std::string, double> &row, double throttle)
{
    const double fPitchSpeed = TrainerValue("Thrust.fPitchSpeed");
    if (fPitchSpeed <= 0)
        return throttle * ThrustMax();
    double d[3] = {TrainerValue("Thrust.vDir", 0), TrainerValue("Thrust.vDir", 1), TrainerValue("Thrust.vDir", 2)};
    const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    double fForward = 0;
    for (int k = 0; k < 3; ++k) {
        const char axis = "xyz"[k];
        const double dir = (d[0] * row.at(std::string("r1") + axis) + d[1] * row.at(std::string("r2") + axis) +
                            d[2] * row.at(std::string("r3") + axis)) / n;
        fForward += (row.at(std::string("v") + axis) - row.at(std::string("air_") + axis)) * dir;
    }
    const double f = fForward <= 0 ? 1.0 : 1.0 - fForward / fPitchSpeed;
    return throttle * ThrustMax() * (f > 0 ? f : 0);
}
