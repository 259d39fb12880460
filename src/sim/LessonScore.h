#pragma once
// The score of a lesson while it is flown: each goal's phase opened and closed by the flight's
// events (Lesson.h gives the rules), each check measured on every frame of its phase, the first
// broken goal failing the lesson with its reason, and the lesson passed once every goal has held.

#include "sim/Lesson.h"

#include <string>
#include <vector>

class LessonScore {
public:
    enum State { RUNNING, PASSED, FAILED };
    struct Mark {
        enum Kind { PENDING, HELD, BROKEN };
        Kind kind = PENDING;
        std::string what;  // the goal's text, or its check as written
        std::string value; // "reached 20.0 m", "at most 18 deg", "1.2 m/s at touchdown", "" when not measured
    };

    LessonScore(const Lesson &lesson, float stallSpeed);

    // One frame of the flight with the FlightWatch events it brought.
    void Step(const FlightSample &now, int events);
    // The lesson ends, failed, for this reason: a crash ("Crashed: ..."), Escape, a reset key.
    void Stop(const std::string &reason);

    State GetState() const { return m_state; }
    // Why it failed: the first goal that broke, "Bank 38 deg > 20 deg at 14 m height".
    const std::string &Reason() const { return m_strReason; }
    // The goal in force and how it stands: "Climb to 20 m, wings level: 12.0 m".
    std::string GoalLine() const;
    // Every goal with its mark and its value.
    std::vector<Mark> Marks() const;
    // The scored values in one line for the logbook: "height >= 20 m: 20.1 m ok; ...".
    std::string Values() const;
    double Time() const { return m_now.time; }

private:
    struct Goal {
        enum Phase { WAITING, OPEN, CLOSED };
        Phase phase = WAITING;
        Mark::Kind mark = Mark::PENDING;
        PhaseStart start;
        bool measured = false;
        float value = 0.0f; // HOLD: the worst so far; REACH: the best; AT: at the event
    };

    bool Happens(const LessonEvent &event, int events, const PhaseStart &phase) const;
    float Value(const LessonGoal &goal, const PhaseStart &phase) const;
    void Decide(size_t i, bool held, const std::string &reason);
    void End();

    const Lesson &m_lesson;
    float m_fStallSpeed;
    std::vector<Goal> m_goals;
    PhaseStart m_start; // the lesson's own, for the events that open the phases
    FlightSample m_now;
    bool m_bFirst = true;
    State m_state = RUNNING;
    std::string m_strReason;
};
