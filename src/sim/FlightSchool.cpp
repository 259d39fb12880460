/*
 * Carries a flight from BeginFlight, which resets the shared state, to EndFlight, which logs it.
 * AfterStep turns the events of the watch into reports, the lesson's score and the free flight's
 * tallies. It leaves a crash as a flag for AfterFrame, because the debrief can hold up the loop
 * until a key is pressed. A lesson gets one logbook line, at its end; a free flight is also logged
 * at a crash, and a new one starts in its place.
 */
#include "sim/FlightSchool.h"

#include "graphics/Graph2D.h"
#include "input/Input.h"
#include "input/KeyCodes.h"
#include "input/KeyboardBase.h"
#include "physics/Aircraft.h"
#include "platform/AppendFile.h"
#include "platform/Options.h"
#include "platform/Pump.h"
#include "sim/Main.h"
#include "sim/Rewind.h"
#include "ui/DebriefScreen.h"
#include "ui/SchoolBanner.h"

#include <cmath>
#include <cstdio>

FlightSchool::FlightSchool() = default;

void FlightSchool::TakeOptions()
{
    // Not chosen (-1, a program started without the command line, as the in-process tests do): off.
    m_bTouchdownReport = plat::Opt().touchdownReport > 0;
    m_bCrashDebrief = plat::Opt().debrief > 0;
}

void FlightSchool::Init()
{
    m_lessons.Load();
    TakeOptions();
    const plat::Options &o = plat::Opt();
    // Window runs keep the logbook, headless runs when asked; replays (the demo too) never.
    m_bKeepLogbook = (!o.headless || o.logbook) && o.replay.empty() && !o.demo;
}

// Takes its start values from the watch, so the watch must have begun. It also runs in
// mid-session, after a crash or a reset on the ground.
void FlightSchool::StartFreeFlight()
{
    m_fFreeStart = m_watch.Now().time;
    m_fHighest = m_watch.Now().pos.y;
    m_nLandings = 0;
    // A flight that begins in the air counts as lifted off without waiting for the event;
    // otherwise LogFreeFlight would drop it.
    m_bLiftedOff = m_watch.Airborne();
    m_strGrades.clear();
    m_nRescues = 0;
}

void FlightSchool::BeginFlight(const Aircraft &aircraft, const Lesson *pLesson, int nLessonNumber)
{
    // The watch goes first: the score takes the stall speed from it, and StartFreeFlight its time
    // and height.
    m_watch.Begin(aircraft);
    // Kept as a pointer and read until EndFlight, so the lesson must outlive the flight.
    m_pLesson = pLesson;
    m_nLessonNumber = nLessonNumber;
    m_pScore.reset(pLesson ? new LessonScore(*pLesson, m_watch.StallSpeed()) : nullptr);
    m_fReportLeft = 0.0f;
    m_bCrashToShow = false;
    m_bHaveDebrief = false;
    m_bEscapeTyped = false;
    m_nLessonLandings = m_nLessonCrashes = 0;
    m_bLessonLogged = false;
    StartFreeFlight();
}

void FlightSchool::AfterStep(const Aircraft &aircraft, float dt)
{
    const int events = m_watch.Step(aircraft, dt, KeyboardBase::ms_cKeyBuffer[kKeyTab] != 0);
    const FlightSample &now = m_watch.Now();
    m_fHighest = std::fmax(m_fHighest, now.pos.y);
    if (events & FlightWatch::LIFT_OFF)
        m_bLiftedOff = true;
    if (events & FlightWatch::FLYING_AGAIN)
        m_bHaveDebrief = false; // O shows the last debrief until the model flies again
    if (events & FlightWatch::LANDED) {
        m_report = m_watch.Landing();
        m_fReportLeft = kReportSeconds + dt; // counted down from this frame on
        ++m_nLandings;
        ++m_nLessonLandings;
        m_strGrades += std::string(m_strGrades.empty() ? "" : " ") + TouchdownReport::GradeName(m_report.GetGrade());
        // Headless, the console says what the screen shows.
        if (m_bTouchdownReport && plat::Opt().headless)
            Tell(m_report.Line());
    }
    // Once the lesson is decided, a later crash changes neither its score nor its crash count,
    // though it can still bring up the debrief.
    if (m_pScore && m_pScore->GetState() == LessonScore::RUNNING) {
        m_pScore->Step(now, events);
        if (events & FlightWatch::CRASH) {
            ++m_nLessonCrashes;
            m_pScore->Stop("Crashed: " + m_watch.Crash().text);
        } else if (events & FlightWatch::RESET) {
            m_pScore->Stop("The model was put back by a reset key");
        }
    }
    if (events & FlightWatch::CRASH) {
        m_debrief = m_watch.Crash();
        m_bHaveDebrief = true;
        m_bCrashToShow = m_bCrashDebrief;
        // The touchdown report gives way to the crash, even one set by a landing in this same
        // step.
        m_fReportLeft = 0.0f;
        if (!m_pLesson) {
            // Logged before StartFreeFlight clears the tallies that the line is made from.
            LogFreeFlight(true);
            StartFreeFlight();
        }
    }
    // After a lift-off a reset keeps the tallies, so one logged flight can span several resets.
    if (events & FlightWatch::RESET && !m_pLesson && !m_bLiftedOff)
        StartFreeFlight(); // a reset on the ground starts the free flight's clock again

    m_fReportLeft -= dt;
}

void FlightSchool::DrawBanners() const
{
    if (m_pScore && m_pScore->GetState() == LessonScore::RUNNING)
        SchoolBanner::DrawGoal(m_pScore->GoalLine());
    // The time runs down with the toggle off too, so switching it on shows just what is left of
    // the report.
    if (m_fReportLeft > 0.0f && m_bTouchdownReport)
        SchoolBanner::DrawTouchdown(m_report);
}

void FlightSchool::ShowDebrief(bool bFreeze)
{
    Graph2D *g = g_pMain->m_pGraph2D;
    KeyboardController *pKeyboard = g_pMain->m_pInput->m_pKeyboard;
    // The page of the crash stays up while the flight stands still.
    if (bFreeze) {
        g->MakeBackBufferVissible();
        plat::Delay(static_cast<int>(kFreezeSeconds * 1000.0f));
        pKeyboard->EmptyBuffer(); // what was typed meanwhile is not an answer
    }
    g->Flip();
    DebriefScreen::Draw(m_debrief);
    g->MakeBackBufferVissible();
    if (!m_bDebriefWaits)
        return;
    // Return flies on, and so do Space, Tab and F8, which then act as in flight; Escape goes back
    // to the menus.
    for (;;) {
        if (pKeyboard->IsKeyDown(kKeySpace) || pKeyboard->IsKeyDown(kKeyTab) || pKeyboard->IsKeyDown(kKeyF8))
            break;
        if (pKeyboard->Kbhit()) {
            const int key = pKeyboard->Getch();
            if (key == kKeyCodeReturn)
                break;
            // The flag outlasts this screen: FlightOver reads it and ends the flight, free or
            // lesson.
            if (key == kKeyCodeEscape) {
                m_bEscapeTyped = true;
                break;
            }
            // Any other key is dropped and the next one looked at straight away; the loop idles
            // only when no key is waiting.
            continue;
        }
        plat::PumpIdle();
    }
    g->SetDefaultFont();
}

void FlightSchool::AfterFrame()
{
    const bool bO = KeyboardBase::ms_cKeyBuffer[kKeyO] != 0;
    // Acts on the press alone, or an O held down would open the debrief again in each frame.
    const bool bPressedO = bO && !m_bOHeld;
    m_bOHeld = bO;
    if (m_bCrashToShow) {
        // FlightOver keeps a decided lesson going while this flag is set, so the debrief is shown
        // before the flight ends.
        m_bCrashToShow = false;
        ShowDebrief(true);
    } else if (bPressedO && m_bHaveDebrief) {
        ShowDebrief(false);
    }
}

bool FlightSchool::FlightOver() const
{
    // A lesson decided at its touchdown flies on until the landing is made and reported.
    return m_bEscapeTyped ||
           (m_pScore && m_pScore->GetState() != LessonScore::RUNNING && !m_bCrashToShow && !m_watch.Touching());
}

std::string FlightSchool::RescuesText() const
{
    return m_nRescues > 0 ? "; rescues " + std::to_string(m_nRescues) : std::string();
}

void FlightSchool::LogFreeFlight(bool bCrashed)
{
    // A free flight that never left the ground gets no line unless it crashed.
    if (!m_bKeepLogbook || (!bCrashed && !m_bLiftedOff))
        return;
    Logbook::Line l;
    l.date = plat::LocalDateTimeText();
    l.flight = "free flight";
    l.result = bCrashed ? "crashed" : "flown";
    // Several free flights can follow one another on the same watch, so the time of this one's
    // start is taken off.
    l.seconds = m_watch.Now().time - m_fFreeStart;
    l.landings = m_nLandings;
    l.crashes = bCrashed ? 1 : 0;
    char text[64];
    // The values build up in parts, such as "highest 42 m; crash Stall; rescues 2", and a part
    // with nothing to tell is left out.
    std::snprintf(text, sizeof text, "highest %.0f m", static_cast<double>(m_fHighest));
    l.values = text;
    if (!m_strGrades.empty())
        l.values += "; landings " + m_strGrades;
    if (bCrashed)
        l.values += std::string("; crash ") + CrashReport::CauseName(m_watch.Crash().cause);
    l.values += RescuesText();
    m_logbook.Append(l);
}

void FlightSchool::EndFlight(bool bRunEnded)
{
    if (!m_pScore) {
        LogFreeFlight(false);
        return;
    }
    // A lesson cut short is stopped with a reason first, so that the line below has one to give.
    if (m_pScore->GetState() == LessonScore::RUNNING)
        m_pScore->Stop(bRunEnded ? "The run ended before the lesson did" : "Stopped with Escape");
    // Noted ahead of the logbook's return, since StartTimeScale needs the pass in runs that keep
    // no logbook too.
    if (m_pScore->GetState() == LessonScore::PASSED)
        m_passed.insert(m_pLesson->name);
    // Calling this again for the same lesson adds no second line.
    if (!m_bKeepLogbook || m_bLessonLogged)
        return;
    m_bLessonLogged = true;
    Logbook::Line l;
    l.date = plat::LocalDateTimeText();
    l.flight = "lesson " + m_pLesson->name;
    l.result = m_pScore->GetState() == LessonScore::PASSED ? "passed" : "failed";
    l.seconds = m_pScore->Time();
    l.landings = m_nLessonLandings;
    l.crashes = m_nLessonCrashes;
    l.values = m_pScore->Values();
    if (m_pScore->GetState() == LessonScore::FAILED)
        l.values += "; " + m_pScore->Reason();
    l.values += RescuesText();
    m_logbook.Append(l);
}

bool FlightSchool::Allows(const std::string &aid) const
{
    return !m_pLesson || m_pLesson->Allows(aid);
}

// With a lesson at 0.5 and the pilot at 2, the start is 0.5 until the lesson is passed, then 2 if
// it allows the time scale and 1 if not. A lesson scale of exactly 1 counts as no slow motion, so
// the pilot's scale can apply from the first try.
float FlightSchool::StartTimeScale(const Lesson &lesson, float fPilots) const
{
    if (lesson.timeScale != 1.0f && !m_passed.count(lesson.name))
        return lesson.timeScale;
    return lesson.Allows("time-scale") ? fPilots : 1.0f;
}

void FlightSchool::Tell(const std::string &line)
{
    if (Rewind::Replaying())
        return;
    std::printf("%s\n", line.c_str());
    // Output to a pipe or a file is buffered, and the flush brings the line out at once.
    std::fflush(stdout);
}

// Any state but PASSED reads as failed, a running lesson included, so EndFlight has to come first.
std::string FlightSchool::ResultLine() const
{
    if (!m_pScore)
        return "";
    std::string line = "lesson " + std::to_string(m_nLessonNumber) + " " + m_pLesson->name + ": ";
    if (m_pScore->GetState() == LessonScore::PASSED)
        return line + "passed";
    return line + "failed: " + m_pScore->Reason();
}
