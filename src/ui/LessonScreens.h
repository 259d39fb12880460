#pragma once
// The flight school's screens: "Lessons" in the top menu lists the lessons with the best result so
// far beside each, and "Logbook" last; Return on a lesson shows its briefing, Return again flies it;
// after the flight its result lists every goal with its value and mark and offers Retry, Next
// lesson and Menu (back to the list). The logbook screen shows the last 15 flights and the totals.
// Up and down move the highlight, left and right too on the result screen, Return chooses and
// Escape goes back, as in the menus.

#include "ui/MenuReturn.h"

#include <string>

class LessonScreens {
public:
    static constexpr int kVisibleEntries = 9; // the list scrolls past this many
    static constexpr int kLogbookLines = 15;

    // The "Lessons" entry of the top menu.
    static enMenuReturn Run();
    // --lesson: flies the lesson of the list at this index at once and prints its result line; a
    // headless run then ends, a window run goes on to its result screen and the menus.
    static void FlyFromCommandLine(int nIndex);

private:
    enum Choice { RETRY, NEXT, MENU };
    // The briefing (or the error of a lesson that cannot be flown): true when the pilot chose to fly.
    static bool Briefing(int nIndex);
    // Flies the lesson, then its result screen, again as the pilot chooses; returns when he goes
    // back to the list.
    static void FlyAndReview(int nIndex, bool bPrintResult);
    static Choice Result(int nIndex);
    static void Logbook();
};
