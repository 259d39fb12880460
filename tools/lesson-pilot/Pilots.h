#pragma once
// The scripted pilots of the lessons: for each, the lesson it flies and its plan. A good pilot of a
// lesson passes it; a bad one makes the fault the lesson is there to catch; a crash pilot crashes
// in one of the ways the debrief names.

#include "Autopilot.h"

#include <vector>

struct PilotPlan {
    const char *name;   // as the fixtures name its script: <name>.script
    const char *lesson; // the lesson's file name without .lesson
    const char *about;  // what it does, for the script's first line
    int every;          // the autopilot steps every this many frames
    std::vector<Phase> (*phases)();
};

const std::vector<PilotPlan> &Pilots();
const PilotPlan *FindPilot(const char *name);
