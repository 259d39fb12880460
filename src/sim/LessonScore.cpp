/*
 * Scores a flight frame by frame against the goals of a lesson. Step stores the frame, adds up the
 * turns, and takes each undecided goal through waiting, open and closed; Decide records the
 * outcome, and the first broken goal fails the lesson. Once the only goals left are those that
 * wait for the end, Step calls End, which settles them and passes the lesson if none breaks. Goal
 * i of the score belongs to goal i of the lesson throughout. GoalLine, Marks and Values only read
 * this state for display.
 */
#include "sim/LessonScore.h"

#include "sim/FlightWatch.h"

#include <cmath>
#include <cstdio>

namespace {

// Both one-way sums grow by positive amounts: 30 degrees right and then 10 left give turn 20,
// rightTurn 30 and leftTurn 10.
void Turn(PhaseStart &p, float d)
{
    p.turn += d;
    (d > 0.0f ? p.rightTurn : p.leftTurn) += std::fabs(d);
}

std::string Height(float h)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(h));
    // A height just below zero, such as -0.3, would print as "-0".
    return std::string(text) == "-0" ? "0" : text;
}

} // namespace

LessonScore::LessonScore(const Lesson &lesson, float stallSpeed)
    : m_lesson(lesson), m_fStallSpeed(stallSpeed), m_goals(lesson.goals.size())
{
}

float LessonScore::Value(const LessonGoal &goal, const PhaseStart &phase) const
{
    return goal.check.quantity->value(m_now, phase, goal.check.args);
}

// Reads the stored frame, so Step must have set it first. The phase matters to check events on
// quantities such as drop or turn, which count from its beginning.
bool LessonScore::Happens(const LessonEvent &event, int events, const PhaseStart &phase) const
{
    switch (event.kind) {
    case LessonEvent::START:
        return m_bFirst;
    case LessonEvent::LIFT_OFF:
        return events & FlightWatch::LIFT_OFF;
    case LessonEvent::TOUCHDOWN:
        return events & FlightWatch::TOUCHDOWN;
    case LessonEvent::LANDED:
        return events & FlightWatch::LANDED;
    case LessonEvent::STOP:
        return events & FlightWatch::STOP;
    case LessonEvent::STALL:
        return events & FlightWatch::STALL;
    case LessonEvent::RECOVERED:
        return events & FlightWatch::RECOVERED;
    case LessonEvent::END:
        return false; // the end is its own step
    case LessonEvent::CHECK:
        return event.check.Holds(event.check.quantity->value(m_now, phase, event.check.args), m_fStallSpeed);
    }
    return false;
}

// Only a broken goal can change the lesson's state here, and only the first one sets the reason. A
// held goal closes without ending the lesson.
void LessonScore::Decide(size_t i, bool held, const std::string &reason)
{
    m_goals[i].mark = held ? Mark::HELD : Mark::BROKEN;
    m_goals[i].phase = Goal::CLOSED;
    if (!held && m_state == RUNNING) {
        m_state = FAILED;
        m_strReason = reason;
    }
}

void LessonScore::Step(const FlightSample &now, int events)
{
    if (m_state != RUNNING)
        return;
    // Must come before m_now is overwritten, as it needs the previous heading. The first frame has
    // none and counts as no turn.
    const float d = m_bFirst ? 0.0f : FlightSample::HeadingDifference(now.heading, m_now.heading);
    m_now = now;
    if (m_bFirst)
        m_start.sample = now;
    else
        Turn(m_start, d);

    for (size_t i = 0; i < m_goals.size() && m_state == RUNNING; ++i) {
        const LessonGoal &goal = m_lesson.goals[i];
        const LessonCheck &check = goal.check;
        Goal &g = m_goals[i];
        if (g.mark != Mark::PENDING)
            continue;
        if (goal.kind == LessonGoal::AT) {
            // An "at end" goal is left to End, which measures it on the last frame.
            if (goal.from.kind != LessonEvent::END && Happens(goal.from, events, m_start)) {
                g.measured = true;
                g.value = Value(goal, m_start);
                Decide(i, check.Holds(g.value, m_fStallSpeed),
                       check.Describe(g.value, m_fStallSpeed) + " at " + goal.from.text);
            }
            continue;
        }
        // The opening frame is measured too: control falls through to the check below. Its phase
        // starts with zero turn, because the turn that led up to this frame came before it.
        if (g.phase == Goal::WAITING) {
            if (!Happens(goal.from, events, m_start))
                continue;
            g.phase = Goal::OPEN;
            g.start = PhaseStart();
            g.start.sample = now;
        } else {
            Turn(g.start, d);
        }
        const float v = Value(goal, g.start);
        const bool holds = check.Holds(v, m_fStallSpeed);
        const float margin = check.Margin(v, m_fStallSpeed);
        if (goal.kind == LessonGoal::HOLD) {
            // A hold keeps its worst value, the one with the smallest margin. The first value is
            // taken as it is, since there is nothing to compare it with.
            if (!g.measured || margin < check.Margin(g.value, m_fStallSpeed))
                g.value = v;
            g.measured = true;
            // Tested before the closing event, so a hold that breaks on the very frame its phase
            // ends still fails.
            if (!holds) {
                Decide(i, false, check.Describe(v, m_fStallSpeed) + " at " + Height(now.pos.y) + " m height");
                continue;
            }
        } else {
            // A reach keeps its best value, so a failure can tell how near the flight came.
            if (!g.measured || margin > check.Margin(g.value, m_fStallSpeed))
                g.value = v;
            g.measured = true;
            if (holds) {
                g.value = v;
                Decide(i, true, "");
                continue;
            }
        }
        // Coming this far, a hold has not broken and a reach has not been met, so the end of the
        // phase makes the first held and the second broken. It can fall on the opening frame. The
        // event's own check is measured from this goal's phase, not from the start of the lesson.
        if (goal.to.kind != LessonEvent::END && Happens(goal.to, events, g.start))
            Decide(i, goal.kind == LessonGoal::HOLD,
                   check.Describe(g.value, m_fStallSpeed) + " by " + goal.to.text);
    }
    // Cleared only after the goals have been looked at, as the start event is true while this flag
    // is set.
    m_bFirst = false;
    if (m_state != RUNNING)
        return;
    // One pending goal that does not wait for the end keeps the lesson running.
    for (size_t i = 0; i < m_goals.size(); ++i)
        if (m_goals[i].mark == Mark::PENDING && !m_lesson.goals[i].WaitsForEnd())
            return;
    End();
}

void LessonScore::End()
{
    for (size_t i = 0; i < m_goals.size() && m_state == RUNNING; ++i) {
        const LessonGoal &goal = m_lesson.goals[i];
        Goal &g = m_goals[i];
        if (g.mark != Mark::PENDING)
            continue;
        if (goal.kind == LessonGoal::AT) {
            g.measured = true;
            g.value = Value(goal, m_start);
            Decide(i, goal.check.Holds(g.value, m_fStallSpeed),
                   goal.check.Describe(g.value, m_fStallSpeed) + " at the end");
        } else if (goal.kind == LessonGoal::HOLD) {
            // Nothing broke it, so it is held, even if its phase never began.
            Decide(i, true, "");
        } else if (g.measured) {
            // Measured means that the phase opened but the check never held; otherwise the opening
            // event did not come, and there is no value to show.
            Decide(i, false, goal.check.Describe(g.value, m_fStallSpeed) + " by the end");
        } else {
            Decide(i, false, goal.check.text + ": " + goal.from.text + " never came");
        }
    }
    if (m_state == RUNNING)
        m_state = PASSED;
}

// Has no effect once the lesson is decided, so a later stop cannot undo a pass or replace the
// first reason. The goals keep their marks, and some may stay pending.
void LessonScore::Stop(const std::string &reason)
{
    if (m_state != RUNNING)
        return;
    m_state = FAILED;
    m_strReason = reason;
}

std::string LessonScore::GoalLine() const
{
    // The goal the pilot works towards: the first open reach, else the first event awaited, else
    // the first open hold, else the first goal still to come.
    int chosen = -1;
    for (int pass = 0; pass < 4 && chosen < 0; ++pass)
        for (size_t i = 0; i < m_goals.size() && chosen < 0; ++i) {
            const LessonGoal &goal = m_lesson.goals[i];
            const Goal &g = m_goals[i];
            if (g.mark != Mark::PENDING)
                continue;
            const bool open = g.phase == Goal::OPEN;
            if ((pass == 0 && open && goal.kind == LessonGoal::REACH) || (pass == 1 && goal.kind == LessonGoal::AT) ||
                (pass == 2 && open) || pass == 3)
                chosen = static_cast<int>(i);
        }
    if (chosen < 0)
        return "";
    const LessonGoal &goal = m_lesson.goals[chosen];
    const Goal &g = m_goals[chosen];
    // A goal whose phase has not opened has no start of its own yet, so its value is shown as
    // measured from the start of the lesson.
    const PhaseStart &phase = g.phase == Goal::OPEN ? g.start : m_start;
    const std::string what = goal.text.empty() ? goal.check.text : goal.text;
    return what + ": " + goal.check.ValueText(Value(goal, phase));
}

std::vector<LessonScore::Mark> LessonScore::Marks() const
{
    std::vector<Mark> marks;
    for (size_t i = 0; i < m_goals.size(); ++i) {
        const LessonGoal &goal = m_lesson.goals[i];
        const Goal &g = m_goals[i];
        Mark m;
        m.kind = g.mark;
        m.what = goal.text.empty() ? goal.check.text : goal.text + " (" + goal.check.text + ")";
        // A goal that was not measured leaves the value empty, and Values then prints its mark
        // alone.
        if (g.measured) {
            const std::string v = goal.check.ValueText(g.value);
            if (goal.kind == LessonGoal::AT)
                m.value = v + " at " + goal.from.text;
            else if (goal.kind == LessonGoal::REACH)
                m.value = (g.mark == Mark::HELD ? "reached " : "best ") + v;
            else
                m.value = "worst " + v;
        }
        marks.push_back(m);
    }
    return marks;
}

std::string LessonScore::Values() const
{
    std::string out;
    for (const Mark &m : Marks()) {
        if (!out.empty())
            out += "; ";
        // Indexed by the mark's kind, so the order must follow that enum.
        static const char *const kMarks[] = {"-", "ok", "failed"};
        out += m.what + (m.value.empty() ? "" : ": " + m.value) + " " + kMarks[m.kind];
    }
    return out;
}
