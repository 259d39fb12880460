#pragma once
// What a replay hands back, in the order the recorded run took it: the events of each pump, and
// for each of the platform's clocks its readings, the status reads of each parallel port and the
// answers of the sound-card capture. Replay fills one from a journal's text; the event queue keeps
// one of the run itself as it goes (its history), from which a rewind plays the run again. A
// journal's body may go back in time: a rewind, after which the run's new branch follows.

#include "record/Script.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct JournalBody {
    static constexpr int kKinds = 5; // the clocks, by ClockKind
    static constexpr int kPorts = 4; // by port number, 0 unused

    // The events of a pump: events[first] up to the next group's first.
    struct Group {
        long pump = 0;
        uint32_t first = 0;
    };
    // An event as kept: a ScriptEvent without its text and widths, which lie in their own tables
    // (a joystick's arrival names it, a sound-card frame has its widths), indexed by extra. A run
    // keeps its own history this way for hours in little memory.
    struct Event {
        uint8_t kind;
        bool down;
        uint8_t unit;
        int32_t a, b;
        uint32_t extra;
    };
    struct Names {
        std::string guid, name;
    };
    struct StatusRun {
        unsigned char value;
        uint64_t count;
    };
    // A point of the body, as far as each sequence had come there; pump is the first pump after it.
    struct Mark {
        long pump = 0;
        size_t groups = 0;
        size_t readings[kKinds] = {};
        uint64_t statusReads[kPorts] = {};
        size_t captures = 0;
    };

    std::vector<Group> groups;
    std::vector<Event> events;
    std::vector<Names> names;
    std::vector<uint16_t> widths; // kPpmChannels a frame
    std::vector<uint64_t> readings[kKinds];
    std::vector<StatusRun> status[kPorts]; // equal reads in a row are one run
    uint64_t statusReads[kPorts] = {};     // the reads of all runs
    std::vector<bool> captures;
    // The rewinds of a journal, in order: where each branch after the first begins (its pump is
    // the pump the branch starts from).
    std::vector<Mark> rewinds;

    void BeginGroup(long nPump) { groups.push_back(Group{nPump, static_cast<uint32_t>(events.size())}); }
    // An event of the last group.
    void AddEvent(const ScriptEvent &e);
    // The events of group n, appended as ScriptEvents.
    void EventsOf(size_t n, std::vector<ScriptEvent> &out) const;
    void AddReading(int nKind, uint64_t value) { readings[nKind].push_back(value); }
    void AddStatus(int nPort, unsigned char value, uint64_t count = 1);
    void AddCapture(bool bOpened) { captures.push_back(bOpened); }

    // The point reached so far, before pump nNextPump.
    Mark Here(long nNextPump) const;
    // Drops everything after the mark (a rewind to it).
    void CutAt(const Mark &mark);
};

} // namespace plat
