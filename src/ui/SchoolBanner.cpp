/*
 * Draws the lesson's goal and the touchdown report as centred lines, all through Centred, which
 * sets the text state it needs each time.
 */
#include "ui/SchoolBanner.h"

#include "graphics/Graph2D.h"
#include "sim/Main.h"

namespace {
constexpr int kCentreX = 320;

// Text centred at the top, outlined in black so that it reads over the field.
void Centred(int y, int size, int color, const std::string &text)
{
    Graph2D *g = g_pMain->m_pGraph2D;
    g->SetTextStyle(2, 0, size);
    g->SetTextJustify(1, 2);
    g->SetTextEffect(BOLD, color, 0);
    g->PrintStringAt(kCentreX, y, text.c_str());
    // Only the effect is put back; the style and the centred justification stay set for whatever
    // is drawn next.
    g->SetTextEffect(NORMAL_TEXT, 15, 1);
}
} // namespace

int SchoolBanner::GradeColor(TouchdownReport::Grade grade)
{
    // Indexed by the grade's value, so the order must follow the enum and a new grade needs a
    // colour here.
    static const int kColors[] = {10, 14, 12, 13};
    return kColors[grade];
}

void SchoolBanner::DrawGoal(const std::string &text)
{
    if (!text.empty())
        Centred(kGoalY, 4, kGoalColor, text);
}

void SchoolBanner::DrawTouchdown(const TouchdownReport &report)
{
    Centred(kGradeY, 5, GradeColor(report.GetGrade()),
            std::string("Touchdown: ") + TouchdownReport::GradeName(report.GetGrade()));
    Centred(kReportY, 4, kValuesColor, report.Text());
}
