/*
 * Lists the models as menu entries and records which one the next flight uses. The constructor
 * checks the models, builds the texts and only then adds the entries, because the menu keeps
 * pointers into m_strText. Return on an entry runs MenuChooseModel, which passes the name to
 * SetModels; that rebuilds the texts and points the entries at them again. Models are matched by
 * name without regard to case.
 */
#include "ui/ModelMenu.h"

#include "core/Assert.h"
#include "graphics/Graph2D.h"
#include "sim/Main.h"
#include "ui/FSMenu.h"

#include <strings.h>

namespace {

// At least one entry: a data directory without models says so.
size_t Entries(const std::vector<Hangar::Model> &models) { return models.empty() ? 1 : models.size(); }

bool SameName(const std::string &a, const std::string &b) { return ::strcasecmp(a.c_str(), b.c_str()) == 0; }

// The action of the single entry shown for an empty list: Return leaves the menu open.
enMenuReturn NoModel() { return STAY_IN_THIS_MENU; }

// The mark of the choice in force on the N-th entry: the model chosen for the next flight.
template <int N> bool IsChosen() { return g_pMain->m_pFSMenu->m_pMenuModel->IsChosen(N); }
// MarkInForce takes a function without arguments, so the entry's number has to be a template
// argument, with one instance for each entry. The constructor indexes this table by model, so the
// list may hold at most kMaxModels.
bool (*const kIsChosen[])() = {IsChosen<0>, IsChosen<1>, IsChosen<2>, IsChosen<3>,
                               IsChosen<4>, IsChosen<5>, IsChosen<6>, IsChosen<7>};
static_assert(sizeof kIsChosen / sizeof kIsChosen[0] == Hangar::kMaxModels, "one mark for every model listed");

constexpr int kErrorX = 20, kErrorY = 286, kErrorLineStep = 10;
constexpr size_t kErrorLineChars = 96, kErrorLines = 5;
constexpr int kErrorColour = 12; // light red

} // namespace

// The base class is built first, so the models are counted before they are moved into m_models.
ModelMenu::ModelMenu(std::vector<Hangar::Model> models, const std::string &strFlown)
    : Menu(static_cast<int>(Entries(models))), m_models(std::move(models))
{
    Hangar::Check(m_models, strFlown);
    m_strFlown = m_strChosen = strFlown;
    // No entry has a name yet, so this call only makes the texts; the loop at its end skips
    // unnamed entries.
    MakeTexts();
    if (m_models.empty()) {
        AddMenuItem(0, m_strText[0].c_str(), NoModel);
        return;
    }
    for (size_t i = 0; i < m_models.size(); ++i) {
        AddMenuItem(static_cast<int>(i), m_strText[i].c_str(), MenuChooseModel);
        MarkInForce(static_cast<int>(i), kIsChosen[i]);
        // The highlight starts on the model being flown.
        if (SameName(m_models[i].strName, strFlown))
            m_nCursorY = static_cast<int>(i);
    }
}

void ModelMenu::SetModels(const std::string &strChosen, const std::string &strFlown)
{
    m_strChosen = strChosen;
    m_strFlown = strFlown;
    MakeTexts();
}

bool ModelMenu::IsChosen(int nModel) const
{
    return nModel >= 0 && static_cast<size_t>(nModel) < m_models.size() && SameName(m_models[nModel].strName, m_strChosen);
}

std::string ModelMenu::ChosenFile() const
{
    const Hangar::Model *pModel = Hangar::Find(m_models, m_strChosen);
    return pModel ? pModel->strFile : "";
}

// With A flown and B chosen, A gets "(flying)" and B "(next flight)"; when both are the same
// model, neither suffix appears. An unreadable model shows only its error suffix.
void ModelMenu::MakeTexts()
{
    // The message survives only for an empty list, as the loop below clears and rewrites the text
    // of each model.
    m_strText.assign(Entries(m_models), "No model in the data's Def folder");
    for (size_t i = 0; i < m_models.size(); ++i) {
        const Hangar::Model &m = m_models[i];
        std::string &s = m_strText[i];
        s.clear();
        // The text is later used as a format, so "50%" is stored as "50%%" to be shown as "50%".
        for (char c : m.strName)
            s += c == '%' ? std::string("%%") : std::string(1, c);
        // Marked as the choice in force; a choice not flown yet says so, and so does the one flown.
        if (!m.strError.empty())
            s += "  (cannot be read)";
        else if (SameName(m_strChosen, m_strFlown))
            continue;
        else if (SameName(m.strName, m_strFlown))
            s += "  (flying)";
        else if (SameName(m.strName, m_strChosen))
            s += "  (next flight)";
    }
    // The texts moved: the entries take them again.
    for (size_t i = 0; i < m_strText.size(); ++i)
        if (m_pMenuItem[i].m_strName != nullptr)
            m_pMenuItem[i].m_strName = m_strText[i].c_str();
}

void ModelMenu::BackgroundDemoWhileMenuTick()
{
    // With an empty list the highlight stands on the message entry, which has no model behind it.
    if (m_nCursorY >= 0 && static_cast<size_t>(m_nCursorY) < m_models.size() &&
        !m_models[m_nCursorY].strError.empty()) {
        Graph2D *g = g_pMain->m_pGraph2D;
        g->SetTextStyle(2, 0, 4);
        // Menu::Print has just set its own justification, which these lines do not use.
        g->SetTextJustify(g->m_nHorizJustificationDefault, g->m_nVertJustificationDefault);
        g->SetColor(kErrorColour);
        const std::string &strError = m_models[m_nCursorY].strError;
        // An error of 200 characters takes three lines of 96, 96 and 8, at y = 286, 296 and 306.
        // Text past 5 * 96 = 480 characters is not drawn.
        for (size_t n = 0; n < kErrorLines && n * kErrorLineChars < strError.size(); ++n)
            g->PrintStringAt(kErrorX, kErrorY + kErrorLineStep * static_cast<int>(n),
                             strError.substr(n * kErrorLineChars, kErrorLineChars).c_str());
    }
    Menu::BackgroundDemoWhileMenuTick();
}

// Menu actions are plain functions, so the menu is found through g_pMain and the model through the
// highlight, which stands on the entry just activated.
enMenuReturn ModelMenu::MenuChooseModel()
{
    AssertFile(g_pMain && g_pMain->m_pFSMenu && g_pMain->m_pFSMenu->m_pMenuModel, __FILE__, __LINE__);
    ModelMenu &menu = *g_pMain->m_pFSMenu->m_pMenuModel;
    const Hangar::Model &m = menu.m_models[menu.m_nCursorY];
    if (!m.strError.empty())
        return STAY_IN_THIS_MENU; // it cannot be flown
    menu.SetModels(m.strName, menu.m_strFlown);
    return GO_TO_INITIAL_MENU;
}
