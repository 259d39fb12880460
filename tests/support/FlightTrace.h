#pragma once
// What the end-to-end flight tests read: the trace of a run (--trace) as rows of named columns,
// and the trainer's full thrust from its definition file.

#include "support/TraceTable.h"

#include <fstream>
#include <string>

// The full thrust of the trainer, as its definition file gives it.
inline double ThrustMax()
{
    std::ifstream in(std::string(VOLANTOR_DATA_DIR) + "/Def/Trainer.def");
    for (std::string word; in >> word;)
        if (word == "Thrust.fMax") {
            double f = 0;
            in >> f;
            return f;
        }
    return 0;
}

