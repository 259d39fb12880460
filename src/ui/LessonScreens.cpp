/*
 * Shows the lesson list, briefings, results and logbook as pages and runs the flights between
 * them. Run keeps the list's cursor; Return leads through Briefing to FlyAndReview, which flies
 * the lesson, shows Result and repeats for a retry or the next flyable lesson until the pilot goes
 * back to the menus. FlyFromCommandLine enters the same loop without the list or the first
 * briefing. Lessons, score and landing are read from the flight school in g_pMain, which must
 * exist together with the graphics and the keyboard before a page is drawn.
 */
#include "ui/LessonScreens.h"

#include "graphics/Graph2D.h"
#include "input/Input.h"
#include "input/KeyCodes.h"
#include "platform/Exit.h"
#include "platform/Options.h"
#include "sim/FlightSchool.h"
#include "sim/Main.h"
#include "ui/SchoolBanner.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTitleX = 50, kTitleY = 50;  // as the menus
constexpr int kItemX = 100, kItemY = 100, kItemStep = 24;
constexpr int kResultX = 470;
constexpr int kCentreX = 320;

Graph2D &G() { return *g_pMain->m_pGraph2D; }
KeyboardController &Keys() { return *g_pMain->m_pInput->m_pKeyboard; }
const LessonList &List() { return g_pMain->m_pSchool->Lessons(); }

// Draws one text with its whole style set anew, so a page's texts don't depend on their order. y
// is the top of the text; horiz is 0 for left, 1 for centred on x.
void Text(int x, int y, int size, int horiz, enTextEffect effect, int in, int out, const std::string &text)
{
    Graph2D &g = G();
    g.SetTextStyle(2, 0, size);
    g.SetTextJustify(horiz, 2);
    g.SetTextEffect(effect, in, out);
    // Only normal text gets its colour from SetColor; for the other effects in and out go to
    // SetTextEffect alone.
    if (effect == NORMAL_TEXT)
        g.SetColor(in);
    g.PrintStringAt(x, y, text.c_str());
    // Puts the plain effect back, so that a bold text doesn't change what is printed next.
    g.SetTextEffect(NORMAL_TEXT, 15, 1);
}

// A text cut to fit a width in the current style ("..." at the end).
std::string Fit(const std::string &text, int size, int width)
{
    Graph2D &g = G();
    g.SetTextStyle(2, 0, size);
    std::string s = text;
    // Each pass makes the string one character shorter: 8 characters become 4 plus "...", which is
    // 7. It stops at 3 characters, so size() - 4 can't wrap below zero, and a text that short is
    // returned even if it is too wide.
    while (s.size() > 3 && g.TextWidth(s.c_str()) > width)
        s = s.substr(0, s.size() - 4) + "...";
    return s;
}

// The next key typed, showing the page drawn by draw() meanwhile (a page of its own, flipped on
// every pass).
template <typename F> int KeyOnPage(F draw)
{
    // The page is drawn and flipped at least once before a key is looked for. Further keys waiting
    // behind the one taken are dropped, so they can't act on the next page.
    for (;;) {
        draw();
        G().Flip();
        if (Keys().Kbhit()) {
            const int key = Keys().Getch();
            Keys().EmptyBuffer();
            return key;
        }
    }
}

std::string Title(int nIndex)
{
    // Indices count from 0, the titles from 1. A damaged lesson goes by its entry name in place of
    // its title.
    const LessonList::Entry &e = List().Entries()[nIndex];
    return "Lesson " + std::to_string(nIndex + 1) + ": " + (e.error.empty() ? e.lesson.title : e.name);
}

} // namespace

// Runs the list until Escape. The cursor ranges over the lessons and one last item, the logbook,
// so it has a valid place even when there are no lessons.
enMenuReturn LessonScreens::Run()
{
    const std::vector<LessonList::Entry> &entries = List().Entries();
    const int nItems = static_cast<int>(entries.size()) + 1; // the lessons, then "Logbook"
    int nCursor = 0, nFirst = 0;
    std::vector<std::string> best(entries.size());
    auto readBest = [&] {
        // The global scope is spelled out because inside this class plain Logbook names the method
        // that shows the page.
        std::vector<::Logbook::Line> lines;
        int skipped = 0;
        std::string why;
        if (plat::Opt().replay.empty()) // a replay shows nothing of the viewer's own logbook
            ::Logbook::Read(lines, skipped, why);
        // best runs parallel to entries. Results are looked up under "lesson " and the entry name,
        // so renaming an entry parts it from its earlier results.
        for (size_t i = 0; i < entries.size(); ++i)
            best[i] = entries[i].error.empty() ? ::Logbook::Best(lines, "lesson " + entries[i].name) : "damaged";
    };
    readBest();
    Keys().EmptyBuffer();
    for (;;) {
        while (!Keys().Kbhit()) {
            Graph2D &g = G();
            g.SetTextStyle(2, 0, 9);
            g.SetTextJustify(0, 2);
            g.SetTextEffect(BOLD, 14, 6);
            g.PrintStringAt(kTitleX, kTitleY, "Lessons");
            g.SetTextEffect(NORMAL_TEXT, 15, 1);
            // The window of visible items moves only as far as needed to hold the cursor: one step
            // below the last row shifts it by one, and a wrap from the top to the bottom item
            // shows the list's end.
            if (nCursor < nFirst)
                nFirst = nCursor;
            if (nCursor >= nFirst + kVisibleEntries)
                nFirst = nCursor - kVisibleEntries + 1;
            for (int i = nFirst; i < nItems && i < nFirst + kVisibleEntries; ++i) {
                const int y = kItemY + kItemStep * (i - nFirst);
                const bool on = i == nCursor;
                const std::string name = i < static_cast<int>(entries.size())
                                             ? std::to_string(i + 1) + "  " +
                                                   (entries[i].error.empty() ? entries[i].lesson.title : entries[i].name)
                                             : "Logbook";
                // The name gets 470 - 100 - 10 = 360 pixels, so it ends before the result column.
                Text(kItemX, y, 7, 0, BOLD, on ? 15 : 9, on ? 1 : 0, Fit(name, 7, kResultX - kItemX - 10));
                if (i < static_cast<int>(entries.size()) && !best[i].empty())
                    Text(kResultX, y + 4, 5, 0, BOLD, best[i] == "passed" ? 10 : 12, 0, best[i]);
            }
            if (nFirst > 0)
                Text(kItemX - 30, kItemY, 5, 0, BOLD, 7, 0, "^");
            if (nFirst + kVisibleEntries < nItems)
                Text(kItemX - 30, kItemY + kItemStep * (kVisibleEntries - 1), 5, 0, BOLD, 7, 0, "v");
            g_pMain->BackgroundDemoWhileMenuTick();
        }
        const int key = Keys().Getch();
        Keys().EmptyBuffer();
        switch (key) {
        case kKeyCodeUp:
            nCursor = nCursor > 0 ? nCursor - 1 : nItems - 1;
            break;
        case kKeyCodeDown:
            nCursor = nCursor + 1 < nItems ? nCursor + 1 : 0;
            break;
        case kKeyCodeEscape:
            return STAY_IN_THIS_MENU;
        case kKeyCodeReturn:
            // Only the last item is the logbook, so the cursor passed to Briefing and FlyAndReview
            // is always an index into entries.
            if (nCursor == nItems - 1) {
                Logbook();
            } else if (Briefing(nCursor)) {
                FlyAndReview(nCursor, false);
                // The results are read again, since the logbook may have changed during the
                // flights.
                readBest();
            }
            Keys().EmptyBuffer();
            break;
        default:
            break;
        }
    }
}

// Shows a lesson's text and start until Return or Escape. It returns true only for Return on a
// lesson without an error; on a damaged one both keys lead back. Other keys just show the page
// again.
bool LessonScreens::Briefing(int nIndex)
{
    const LessonList::Entry &e = List().Entries()[nIndex];
    const Lesson &l = e.lesson;
    char start[160];
    // A start lower than 1 m counts as on the runway, and its speed and throttle are not shown.
    if (l.position.y < 1.0f)
        std::snprintf(start, sizeof start, "From the runway, heading %.0f", static_cast<double>(l.heading));
    else
        std::snprintf(start, sizeof start, "From %.0f m up, heading %.0f at %.0f km/h, throttle %.0f %%",
                      static_cast<double>(l.position.y), static_cast<double>(l.heading), static_cast<double>(l.speed),
                      static_cast<double>(l.throttle));
    std::string where = start;
    if (l.wind > 0.0f) {
        char wind[64];
        std::snprintf(wind, sizeof wind, "; wind %.0f km/h towards %.0f", static_cast<double>(l.wind),
                      static_cast<double>(l.windDirection));
        where += wind;
    }
    // A lesson's own model and thermals.
    std::string flown;
    if (!l.model.empty()) {
        flown = "Model ";
        for (char c : l.model)
            flown += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Thermals open the line with a capital when no model stands before them: "Thermals ..."
    // against "Model ...; thermals ...". The level is the index into the table of names.
    if (l.thermals != Thermals::OFF)
        flown += std::string(flown.empty() ? "T" : "; t") + "hermals " + plat::kThermalsLevels[l.thermals];
    for (;;) {
        const int key = KeyOnPage([&] {
            Text(kCentreX, 24, 7, 1, BOLD, 14, 6, Fit(Title(nIndex), 7, 620));
            if (!e.error.empty()) {
                Text(kCentreX, 90, 5, 1, BOLD, 12, 0, "This lesson cannot be flown:");
                Text(kCentreX, 120, 4, 1, BOLD, 12, 0, Fit(e.error, 4, 620));
                Text(kCentreX, 330, 5, 1, BOLD, 15, 1, "Escape: back");
                return;
            }
            // Lines are 20 pixels apart and not cut to a width. Eight of them end at y 220, clear
            // of the start line at 250.
            for (size_t i = 0; i < l.briefing.size(); ++i)
                Text(40, 80 + 20 * static_cast<int>(i), 5, 0, BOLD, 11, 0, l.briefing[i]);
            Text(40, 250, 4, 0, NORMAL_TEXT, 7, 0, Fit(where, 4, 560));
            if (!flown.empty())
                Text(40, 268, 4, 0, NORMAL_TEXT, 7, 0, Fit(flown, 4, 560));
            Text(kCentreX, 330, 5, 1, BOLD, 15, 1, "Return: fly the lesson      Escape: back");
        });
        if (key == kKeyCodeEscape)
            return false;
        if (key == kKeyCodeReturn)
            return e.error.empty();
    }
}

namespace {

// The order must match the Choice enum, because Result casts the highlighted index to it.
const char *const kChoices[] = {"Retry", "Next lesson", "Menu"};

// The result of the lesson just flown, the choice nChoice highlighted.
void DrawResult(const std::string &title, int nChoice)
{
    // Without a score the page says "Failed" and ends there, with neither marks nor choices.
    const LessonScore *pScore = g_pMain->m_pSchool->Score();
    const bool passed = pScore && pScore->GetState() == LessonScore::PASSED;
    Text(kCentreX, 14, 7, 1, BOLD, 14, 6, Fit(title, 7, 620));
    Text(kCentreX, 46, 8, 1, BOLD, passed ? 10 : 12, 0, passed ? "Passed" : "Failed");
    if (!pScore)
        return;
    if (!passed)
        Text(kCentreX, 80, 4, 1, BOLD, 12, 0, Fit(pScore->Reason(), 4, 620));
    const std::vector<LessonScore::Mark> marks = pScore->Marks();
    for (size_t i = 0; i < marks.size(); ++i) {
        const LessonScore::Mark &m = marks[i];
        const int y = 104 + 13 * static_cast<int>(i);
        // Both tables are indexed by the mark's kind, so a new kind needs an entry in each.
        static const char *const kMarks[] = {"-", "ok", "X"};
        static const int kColors[] = {7, 10, 12};
        Text(30, y, 4, 0, BOLD, kColors[m.kind], 0, kMarks[m.kind]);
        // The columns are cut to stay apart: 60 + 390 ends at 450, before the values at 460, and
        // those end at 635.
        Text(60, y, 4, 0, NORMAL_TEXT, 15, 0, Fit(m.what, 4, 390));
        Text(460, y, 4, 0, NORMAL_TEXT, 14, 0, Fit(m.value, 4, 175));
    }
    // The touchdown lines appear only when the lesson has a landing to report.
    if (const TouchdownReport *pLanding = g_pMain->m_pSchool->LessonLanding()) {
        Text(kCentreX, 278, 4, 1, BOLD, SchoolBanner::GradeColor(pLanding->GetGrade()), 0,
             std::string("Touchdown: ") + TouchdownReport::GradeName(pLanding->GetGrade()));
        Text(kCentreX, 292, 4, 1, NORMAL_TEXT, 15, 0, pLanding->Text());
    }
    for (int c = 0; c < 3; ++c) {
        const bool on = c == nChoice;
        Text(120 + 200 * c, 318, 6, 1, BOLD, on ? 15 : 9, on ? 1 : 0, kChoices[c]);
    }
}

} // namespace

// Waits for a choice on the result page. A passed lesson starts on the next one, any other on the
// retry, so Return alone does the likely thing; Escape counts as Menu.
LessonScreens::Choice LessonScreens::Result(int nIndex)
{
    const LessonScore *pScore = g_pMain->m_pSchool->Score();
    int nChoice = pScore && pScore->GetState() == LessonScore::PASSED ? NEXT : RETRY;
    for (;;) {
        const int key = KeyOnPage([&] { DrawResult(Title(nIndex), nChoice); });
        if (key == kKeyCodeLeft || key == kKeyCodeUp)
            nChoice = (nChoice + 2) % 3;
        else if (key == kKeyCodeRight || key == kKeyCodeDown)
            nChoice = (nChoice + 1) % 3;
        else if (key == kKeyCodeEscape)
            return MENU;
        else if (key == kKeyCodeReturn)
            return static_cast<Choice>(nChoice);
    }
}

// Flies lessons until the pilot leaves, moving its own copy of nIndex. nIndex must be a valid
// index into entries. With bPrintResult the first flight's result line is told once, whether the
// flight returns or the program exits during it.
void LessonScreens::FlyAndReview(int nIndex, bool bPrintResult)
{
    const std::vector<LessonList::Entry> &entries = List().Entries();
    for (;;) {
        try {
            g_pMain->FlyLesson(entries[nIndex].lesson, nIndex + 1);
        } catch (const plat::ProgramExit &) {
            // The run ended in the lesson (the window closed, --seconds): its result still goes out.
            if (bPrintResult) {
                FlightSchool::Tell(g_pMain->m_pSchool->ResultLine());
            }
            // Thrown on, so that the exit still reaches the code that ends the program.
            throw;
        }
        G().Flip(); // the flight's last page (or its debrief) once more; the result on a page of its own
        if (bPrintResult) {
            FlightSchool::Tell(g_pMain->m_pSchool->ResultLine());
            // Cleared so that retries and later lessons print no further line.
            bPrintResult = false;
            if (plat::Opt().headless) {
                // A headless lesson ends with it: its result page is shown once.
                const LessonScore *pScore = g_pMain->m_pSchool->Score();
                DrawResult(Title(nIndex), pScore && pScore->GetState() == LessonScore::PASSED ? NEXT : RETRY);
                G().Flip();
                plat::Quit();
            }
        }
        if (g_pMain->m_pSchool->EscapeTyped())
            return; // Escape in a debrief: back to the menus
        const Choice c = Result(nIndex);
        if (c == MENU)
            return;
        if (c == NEXT) {
            // The next lesson that can be flown, its briefing first.
            do {
                // Damaged lessons are passed over: from index 1, with 2 damaged, it goes on to 3.
                // Past the last lesson it returns. A retry skips all this and flies the same index
                // again without a briefing.
                if (++nIndex >= static_cast<int>(entries.size()))
                    return;
            } while (!entries[nIndex].error.empty());
            if (!Briefing(nIndex))
                return;
        }
    }
}

// Flies a lesson straight away, without its briefing, and has its result line printed. The caller
// must pass the index of an existing entry.
void LessonScreens::FlyFromCommandLine(int nIndex)
{
    // Headless, the lesson's end ends the run: its debrief is shown, not waited on.
    g_pMain->m_pSchool->m_bDebriefWaits = !plat::Opt().headless;
    FlyAndReview(nIndex, true);
    g_pMain->m_pSchool->m_bDebriefWaits = true;
}

// Shows the totals and the latest kLogbookLines lines until Escape or Return. The file is read
// once, before the page loop, so the page doesn't change while it is open.
void LessonScreens::Logbook()
{
    std::vector<::Logbook::Line> lines;
    int skipped = 0;
    std::string why;
    // In a replay Read is not called at all, so lines stays empty and the totals are summed over
    // nothing.
    const bool ok = plat::Opt().replay.empty() && ::Logbook::Read(lines, skipped, why);
    const ::Logbook::Totals t = ::Logbook::Sum(lines);
    int nLessons = 0;
    for (const LessonList::Entry &e : List().Entries())
        nLessons += e.error.empty();
    char totals[200];
    std::snprintf(totals, sizeof totals, "Flights %d    Hours %.1f    Landings %d    Crashes %d    Lessons passed %d of %d",
                  t.flights, t.hours, t.landings, t.crashes, t.lessonsPassed, nLessons);
    // The sizes are compared before subtracting because they are unsigned: a short logbook must
    // give 0, not a huge index.
    const size_t first = lines.size() > static_cast<size_t>(kLogbookLines) ? lines.size() - kLogbookLines : 0;
    for (;;) {
        const int key = KeyOnPage([&] {
            Text(kCentreX, 14, 7, 1, BOLD, 14, 6, "Logbook");
            Text(kCentreX, 48, 4, 1, BOLD, 15, 1, totals);
            if (!ok)
                Text(kCentreX, 80, 4, 1, BOLD, 12, 0,
                     Fit(plat::Opt().replay.empty() ? "The logbook cannot be read: " + why : "A replay shows no logbook", 4, 620));
            else if (lines.empty())
                Text(kCentreX, 80, 4, 1, NORMAL_TEXT, 7, 0, "No flights yet");
            for (size_t i = first; i < lines.size(); ++i) {
                const ::Logbook::Line &l = lines[i];
                // Rows count from the first line shown, not from the start of the logbook: line
                // first stands at y 74, the next at 90.
                const int y = 74 + 16 * static_cast<int>(i - first);
                char seconds[32];
                std::snprintf(seconds, sizeof seconds, "%.0f s", l.seconds);
                // Any result other than these two is drawn in colour 12, as failures are on the
                // result page.
                const bool good = l.result == "passed" || l.result == "flown";
                Text(20, y, 4, 0, NORMAL_TEXT, 7, 0, l.date);
                Text(150, y, 4, 0, NORMAL_TEXT, 15, 0, Fit(l.flight, 4, 200));
                Text(360, y, 4, 0, NORMAL_TEXT, good ? 10 : 12, 0, l.result);
                Text(440, y, 4, 0, NORMAL_TEXT, 14, 0, seconds);
                Text(510, y, 4, 0, NORMAL_TEXT, 7, 0, std::to_string(l.landings) + " landed");
            }
            if (skipped > 0)
                Text(kCentreX, 316, 4, 1, NORMAL_TEXT, 7, 0, std::to_string(skipped) + " damaged line(s) skipped");
            Text(kCentreX, 334, 5, 1, BOLD, 15, 1, "Escape: back");
        });
        if (key == kKeyCodeEscape || key == kKeyCodeReturn)
            return;
    }
}
