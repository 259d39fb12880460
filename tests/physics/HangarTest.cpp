// The hangar: the models of the data's Def folder (every <Name>.def but General.def, sorted, at most
// eight), each read as a flight would to tell why one cannot be flown; and a model chosen built in
// place of the one flown, the cameras, the instruments, the menus and the visual lists following it.
#include "physics/Hangar.h"

#include "graphics/Figure.h"
#include "graphics/VisualList.h"
#include "input/ControllerOption.h"
#include "physics/Aerofoil.h"
#include "physics/Aircraft.h"
#include "platform/DataFiles.h"
#include "scene/Bullet.h"
#include "scene/CameraShip.h"
#include "support/FakeBackend.h"
#include "support/FileText.h"
#include "support/StartedMain.h"
#include "support/TempDir.h"
#include "ui/FSMenu.h"
#include "ui/InstrumentPanel.h"
#include "ui/Menu.h"
#include "ui/ModelMenu.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Keeps the order of the list it is given, so comparing its result checks the sorting as well as
// the content.
std::vector<std::string> NamesOf(const std::vector<Hangar::Model> &models)
{
    std::vector<std::string> names;
    for (const Hangar::Model &m : models)
        names.push_back(m.strName);
    return names;
}

// Each test works on its own copy of the data folder, so it can add broken or odd definition files
// to Def without touching the source data or another test.
class HangarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without the recursive option, fs::copy would take only the files at the top of the
        // folder and leave out Def and the other subfolders.
        fs::copy(VOLANTOR_DATA_DIR, dir.Path() / "data", fs::copy_options::recursive);
        plat::SetDataDir((dir.Path() / "data").string());
    }
    // Runs before the members are destroyed, so the data folder setting no longer names the
    // temporary folder when dir goes.
    void TearDown() override { plat::SetDataDir(""); }

    FakeBackend backend;
    TempDir dir;
};

TEST_F(HangarTest, TheModelsAreTheDefinitionFilesButGeneralByNameAtMostEight)
{
    EXPECT_EQ(NamesOf(Hangar::List()), (std::vector<std::string>{"Glider", "Sport", "Trainer"}));
    EXPECT_EQ(Hangar::Names(Hangar::List()), "glider, sport and trainer");
    // The name is matched in any case, but the path comes back in the file's own spelling, with a
    // backslash.
    EXPECT_EQ(Hangar::FileOf("SPORT"), "Def\\Sport.def") << "any case";
    EXPECT_EQ(Hangar::FileOf("trainer"), "") << "the trainer is the default aircraft";
    EXPECT_EQ(Hangar::FileOf("General"), "");
    EXPECT_EQ(Hangar::FileOf("jet"), "");
    // A folder is no model, a FIFO is one (that cannot be read); other files are not listed.
    fs::create_directory(dir.Path() / "data" / "Def" / "Folder.def");
    // A plain open of a FIFO for reading waits until something writes to it, so a listing that
    // opened its files that way would hang here.
    ASSERT_EQ(::mkfifo((dir.Path() / "data" / "Def" / "Pipe.def").c_str(), 0644), 0);
    dir.Write("data/Def/Notes.txt", "");
    EXPECT_EQ(NamesOf(Hangar::List()), (std::vector<std::string>{"Glider", "Pipe", "Sport", "Trainer"}));
    // The suffix counts in capitals too, and a file holding a lone brace is still listed: the
    // content plays no part until Check.
    for (const char *name : {"A1", "A2", "A3", "A4", "A5", "A6"})
        dir.Write(std::string("data/Def/") + name + ".DEF", "}");
    // Ten names now qualify, six new and four from before. The cut to eight follows the sort, so
    // Sport and Trainer, last by name, drop out.
    EXPECT_EQ(NamesOf(Hangar::List()), (std::vector<std::string>{"A1", "A2", "A3", "A4", "A5", "A6", "Glider", "Pipe"}));
}

TEST_F(HangarTest, EachModelButTheOneFlownIsReadToTellWhyOneCannotBeFlown)
{
    const std::string sport = ReadText(dir.Path() / "data" / "Def" / "Sport.def");
    // Swaps the first match in a copy of the sport model's text. The searched text must match
    // Sport.def to the space: if it is not found, replace throws std::out_of_range and the test
    // fails.
    auto With = [&](const std::string &from, const std::string &to) {
        std::string s = sport;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    dir.Write("data/Def/Heavy.def", With("fMass      1.65", "fMass 9"));
    dir.Write("data/Def/Short.def", "fMass 1\r\n");
    dir.Write("data/Def/Blind.def", With("Fig\\Sport.fig", "Fig\\None.fig"));
    // Three files added to the three shipped make six, below the limit of eight, so no broken
    // model is cut from the list.
    std::vector<Hangar::Model> models = Hangar::List();
    Hangar::Check(models, "Trainer");
    for (const Hangar::Model &m : models) {
        SCOPED_TRACE(m.strName);
        if (m.strName == "Heavy")
            EXPECT_EQ(m.strError, "Aircraft file <Def\\Heavy.def>: fMass 9 is outside the range 0.2 to 3");
        else if (m.strName == "Short")
            EXPECT_EQ(m.strError.rfind("Error in file <Def\\Short.def>", 0), 0u) << m.strError;
        else if (m.strName == "Blind")
            EXPECT_EQ(m.strError, "Cannot open figure file <FIG\\NONE.FIG>");
        else
            EXPECT_EQ(m.strError, "");
    }
    EXPECT_EQ(Aerofoil::ms_AerofoilList.nCount, 0) << "nothing is kept of the models read";
}

// The application object flying one model, then another chosen in the menu.
class ChangeModelTest : public StartedMainTest {};

TEST_F(ChangeModelTest, TheChosenModelTakesTheFlownOnesPlaceAndEverythingFollowsIt)
{
    Start("0.0 joystick connect\n");
    InstrumentPanel &panel = *main->m_pAircraft->m_pInsPanel;
    panel.m_bVisibleArtificialHorizon = 1;
    main->m_pAircraft->m_bMovingControlSurfaces = 0;
    // Counts the slots in use. A slot with a null figure is free, and free ones may lie between
    // used ones, so the whole array is scanned.
    auto Visuals = [&](int nList) {
        int n = 0;
        const VisualList &list = main->m_pVisualList[nList];
        for (int i = 0; i < list.m_nMaxVisual; ++i)
            n += list.m_pVisual[i].m_pFig != nullptr;
        return n;
    };
    // Taken before the change: a visual left behind by the old model would raise the later count,
    // a missing one would lower it.
    const int nMain = Visuals(MAIN_VISUAL_LIST_ID), nCloseUp = Visuals(CLOSEUP_VISUAL_LIST_ID);

    testing::internal::CaptureStdout();
    main->ChangeModel("Def\\Glider.def");
    testing::internal::GetCapturedStdout();
    // Bound only after the change, since ChangeModel puts another aircraft in place. The next
    // change does so again, so the checks after it go through main->m_pAircraft.
    Aircraft &a = *main->m_pAircraft;
    EXPECT_EQ(a.m_strModelName, "GLIDER");
    EXPECT_EQ(a.m_nCurrentController, CONTROLLER_MOUSE_RUDDER) << "the mouse takes the glider's axis";
    EXPECT_EQ(Visuals(MAIN_VISUAL_LIST_ID), nMain) << "its figure, shadow and wheels in place of the trainer's";
    EXPECT_EQ(Visuals(CLOSEUP_VISUAL_LIST_ID), nCloseUp);
    // Equal counts alone would also pass with the old figure still listed, so the new one is
    // looked for by its pointer.
    for (int nList : {MAIN_VISUAL_LIST_ID, CLOSEUP_VISUAL_LIST_ID}) {
        bool bShown = false;
        const VisualList &list = main->m_pVisualList[nList];
        for (int i = 0; i < list.m_nMaxVisual; ++i)
            bShown = bShown || list.m_pVisual[i].m_pFig == a.m_fig;
        EXPECT_TRUE(bShown) << "the glider in list " << nList;
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(main->m_pCameraShip[i].m_pbodyTarget, &a) << "camera ship " << i;
    EXPECT_EQ(a.m_pInsPanel->m_bVisibleArtificialHorizon, 1) << "the instruments as the pilot set them";
    EXPECT_EQ(a.m_pInsPanel->m_pAircraft, &a);
    EXPECT_EQ(a.m_bMovingControlSurfaces, 0);
    // The menu item holds the address of a flag inside the aircraft, so it has to be pointed at
    // the new one; the flag's value being right would not show that.
    EXPECT_EQ(main->m_pFSMenu->m_pMenuGraphics->m_pMenuItem[0].m_pbVariable, &a.m_bMovingControlSurfaces);
    EXPECT_EQ(main->m_pFSMenu->m_pMenuModel->Flown(), "Glider");
    EXPECT_EQ(Aerofoil::ms_AerofoilList.nCount, 4) << "the trainer's tables went with it";
    ASSERT_NE(Bullet::ms_pFig, nullptr) << "the bullets' figure stays for the glider's bullets";

    // A joystick controller stays as chosen; a flight of the new model flies.
    ASSERT_TRUE(ControllerOption::Apply("joystick-4"));
    testing::internal::CaptureStdout();
    main->ChangeModel("Def\\Sport.def");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(main->m_pAircraft->m_nCurrentController, CONTROLLER_JOYSTICK_4AXIS);
    main->m_pAircraft->BeginFlight();
    for (int i = 0; i < 60; ++i)
        main->HeartBeat();
    EXPECT_LT(main->m_pAircraft->m_vPos.y, 0.5f) << "the sport model stands on the runway";
}

} // namespace
