#pragma once
// Options > Model: the models of the data directory (Hangar), one entry each by the file's base
// name, the one chosen marked as the choice in force (">"); while it is not yet flown it says
// "(next flight)" and the one flown "(flying)". A
// model whose files cannot be read is listed as "(cannot be read)" and cannot be chosen; while it
// is highlighted, why is shown under the list. Return on a model chooses it and goes back to the
// top menu; the next flight is flown with it.

#include "physics/Hangar.h"
#include "ui/Menu.h"

#include <string>
#include <vector>

class ModelMenu final : public Menu {
public:
    // The listed models, each checked but the one flown (strFlown, a model's name).
    ModelMenu(std::vector<Hangar::Model> models, const std::string &strFlown);

    // The model chosen for the next flight and the one flown (names); the entries' texts follow.
    void SetModels(const std::string &strChosen, const std::string &strFlown);
    const std::string &Chosen() const { return m_strChosen; }
    const std::string &Flown() const { return m_strFlown; }
    // The n-th entry's model is the one chosen.
    bool IsChosen(int nModel) const;
    // The chosen model's definition file ("" when none is listed by that name).
    std::string ChosenFile() const;

    // Draws why the highlighted model cannot be read, then the background.
    void BackgroundDemoWhileMenuTick() override;

    // The action of every entry: chooses the highlighted model (one that reads).
    static enMenuReturn MenuChooseModel();

private:
    void MakeTexts();

    std::vector<Hangar::Model> m_models;
    std::vector<std::string> m_strText; // the entries' texts (formats: a '%' is written twice)
    std::string m_strChosen, m_strFlown;
};
