// lesson-pilot: flies a lesson of the flight school headless with one of the scripted pilots of
// Pilots.cpp and writes what it did as a script, which the program plays back to the same flight:
//   lesson-pilot PILOT SCRIPT [--data DIR]
// It runs the program as `volantor --headless --lesson L` does (L the pilot's lesson), in the
// current directory with its XDG folders; the lesson's result line goes to standard output.
// scripts/lesson-pilots makes every pilot's script of tests/fixtures/lessons/ this way.

#include "PilotBackend.h"
#include "Pilots.h"

#include "platform/Backend.h"
#include "platform/DataFiles.h"
#include "platform/Exit.h"
#include "platform/Options.h"
#include "sim/LessonList.h"
#include "sim/Main.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--data")) {
        std::fprintf(stderr, "usage: lesson-pilot PILOT SCRIPT [--data DIR]\npilots:");
        for (const PilotPlan &p : Pilots())
            std::fprintf(stderr, " %s", p.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    const PilotPlan *plan = FindPilot(argv[1]);
    if (!plan) {
        std::fprintf(stderr, "lesson-pilot: no pilot '%s'\n", argv[1]);
        return 2;
    }
    plat::Options &o = plat::Opt();
    o.headless = true;
    o.lesson = plan->lesson;
    plat::SetDataDir(plat::FindDataDir(argc == 5 ? argv[4] : ""));
    plat::ResolveFlightSchoolScreens(o);
    LessonList lessons;
    lessons.Load();
    if (lessons.Find(o.lesson) < 0) {
        std::fprintf(stderr, "lesson-pilot: there is no lesson %s (%s)\n", o.lesson.c_str(), lessons.Names().c_str());
        return 2;
    }
    PilotBackend backend(o, Autopilot(plan->phases()), plan->every);
    o.airSeed = static_cast<unsigned long>(backend.StartTimeOfDayHundredths()); // the air the program flies in
    plat::Install(&backend);
    const int status = VolantorMain();
    plat::Install(nullptr);
    std::ofstream out(argv[2], std::ios::binary);
    out << "# " << plan->name << ": " << plan->about << "\n"
        << "# Made by tools/lesson-pilot (scripts/lesson-pilots) for lesson " << plan->lesson << ".\n"
        << backend.Script();
    out.close();
    if (!out) {
        std::fprintf(stderr, "lesson-pilot: cannot write %s\n", argv[2]);
        return 1;
    }
    return status;
}
