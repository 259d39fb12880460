#pragma once
// The flight school in the flight loop: it watches every flight (FlightWatch), scores the lesson
// flown (LessonScore), shows the goal line and the touchdown report at the top of the screen, stops
// the flight for the crash debrief (and shows it again on O until the next take-off), and writes
// each lesson attempt and each free flight into the logbook. Main owns one and calls it around
// every frame; the Options menu's two toggles are its flags.

#include "sim/FlightWatch.h"
#include "sim/LessonList.h"
#include "sim/LessonScore.h"
#include "sim/Logbook.h"

#include <memory>
#include <set>
#include <string>

class Aircraft;

class FlightSchool {
public:
    static constexpr float kReportSeconds = 4.0f; // the touchdown report is shown this long
    static constexpr float kFreezeSeconds = 1.0f; // the flight stands still this long at a crash

    FlightSchool();

    // Reads the lesson list (a damaged shipped lesson ends the program) and takes the toggles from
    // the options (TakeOptions).
    void Init();
    // The touchdown report and the debrief on or off as this run's options have them (see
    // plat::ResolveFlightSchoolScreens): over the settings, for this run only.
    void TakeOptions();
    const LessonList &Lessons() const { return m_lessons; }

    // A flight begins: free (lesson null) or a lesson of the list (its number from 1).
    void BeginFlight(const Aircraft &aircraft, const Lesson *pLesson, int nLessonNumber);
    // After the aircraft's step of dt seconds: watches and scores.
    void AfterStep(const Aircraft &aircraft, float dt);
    // The goal line and the touchdown report on the page being drawn.
    void DrawBanners() const;
    // After the frame is drawn: the crash's frozen second and its debrief, or the debrief again on O.
    void AfterFrame();
    // True once the lesson flown is decided (its debrief closed, a landing under way made), or the
    // pilot typed Escape in a debrief.
    bool FlightOver() const;
    bool EscapeTyped() const { return m_bEscapeTyped; }
    // V took the model (the rescue began): counted for the logbook's line of this flight.
    void NoteRescue() { ++m_nRescues; }
    // The flight ends (Escape, the lesson decided, or bRunEnded: the window closed, a run limit):
    // the logbook's line for it.
    void EndFlight(bool bRunEnded);
    // The lesson's score (null in free flight or before any lesson).
    const LessonScore *Score() const { return m_pScore.get(); }
    const FlightWatch &Watch() const { return m_watch; }
    // The last landing of the lesson flown (null when it made none).
    const TouchdownReport *LessonLanding() const { return m_pScore && m_nLessonLandings > 0 ? &m_report : nullptr; }
    // The result line of a lesson's end: "lesson 3 03-Landing: passed" or "...: failed: reason".
    std::string ResultLine() const;
    // A line to standard output (a lesson's result, a headless touchdown report), flushed; none
    // while a rewind plays the run again (it went out the first time).
    static void Tell(const std::string &line);
    // Whether an aid ("rewind", "time-scale") may be used in the flight under way: always in free
    // flight, in a lesson when its file allows it.
    bool Allows(const std::string &aid) const;
    // The time scale a lesson starts at: its own slow motion until it has been passed in this run,
    // then real time; the pilot's scale (fPilots) when the lesson allows the time scale.
    float StartTimeScale(const Lesson &lesson, float fPilots) const;

    // The toggles of the Options menu.
    unsigned char m_bTouchdownReport = 0;
    unsigned char m_bCrashDebrief = 0;
    // The debrief does not wait for a key (a headless --lesson run ends with its lesson).
    bool m_bDebriefWaits = true;

private:
    // The debrief, after the crash's frozen second (bFreeze) or at once (O).
    void ShowDebrief(bool bFreeze);
    void LogFreeFlight(bool bCrashed);
    // "; rescues N" for the values of the logbook's line, "" without a rescue.
    std::string RescuesText() const;
    void StartFreeFlight();

    LessonList m_lessons;
    FlightWatch m_watch;
    std::unique_ptr<LessonScore> m_pScore;
    const Lesson *m_pLesson = nullptr;
    std::set<std::string> m_passed; // the lessons passed in this run, by name
    int m_nLessonNumber = 0;
    Logbook m_logbook;
    bool m_bKeepLogbook = false;

    // The touchdown report on show.
    TouchdownReport m_report;
    float m_fReportLeft = 0.0f;
    // The crash of this frame, its debrief still to show; the last debrief, for O.
    bool m_bCrashToShow = false;
    bool m_bHaveDebrief = false;
    CrashReport m_debrief;
    bool m_bOHeld = false;
    bool m_bEscapeTyped = false;

    // The free flight under way, for the logbook.
    double m_fFreeStart = 0.0;
    float m_fHighest = 0.0f;
    int m_nLandings = 0;
    bool m_bLiftedOff = false;
    std::string m_strGrades;
    // The rescues of the flight under way (a lesson, or a free flight since its start).
    int m_nRescues = 0;
    // The lesson under way.
    int m_nLessonLandings = 0, m_nLessonCrashes = 0;
    bool m_bLessonLogged = false;
};
