#include "support/PartialMain.h"

#include "graphics/Graph2D.h"
#include "graphics/VisualList.h"
#include "input/Input.h"
#include "physics/Aircraft.h"
#include "platform/DataFiles.h"
#include "scene/CameraShip.h"
#include "scene/Weather.h"

PartialMain::PartialMain(const std::string &dataDir) : m_pSavedMain(g_pMain), m_strSavedDataDir(plat::DataDir())
{
    plat::SetDataDir(dataDir); // the tanks of Main read their figure as they are made
    m_pMain = new Main;
    g_pMain = m_pMain;
}

PartialMain::~PartialMain()
{
    // An input aggregate that holds only some of the four devices was never started by
    // InputBase::Init, and its destructor would close all four: its devices go here, a keyboard
    // that the test started closed first.
    if (Input *pInput = m_pMain->m_pInput;
        pInput && !(pInput->m_pKeyboard && pInput->m_pMouse && pInput->m_pJoystick && pInput->m_pHitec)) {
        if (pInput->m_pKeyboard && pInput->m_pKeyboard->m_bKeybInitialised)
            pInput->m_pKeyboard->Close();
        delete pInput->m_pKeyboard;
        pInput->m_pKeyboard = nullptr;
        delete pInput->m_pMouse;
        pInput->m_pMouse = nullptr;
    }
    m_pMain->Close();
    delete m_pMain;
    g_pMain = m_pSavedMain;
    plat::SetDataDir(m_strSavedDataDir);
}

PartialMain &PartialMain::WithVisualLists()
{
    m_pMain->m_pVisualList = new VisualList[MAX_VISUAL_LIST];
    m_pMain->m_pVisualList[MAIN_VISUAL_LIST_ID].Init(250);
    m_pMain->m_pVisualList[CLOSEUP_VISUAL_LIST_ID].Init(250);
    return *this;
}

PartialMain &PartialMain::WithGraph2D()
{
    m_pMain->m_pGraph2D = new Graph2D;
    return *this;
}

PartialMain &PartialMain::WithInput()
{
    m_pMain->m_pInput = new Input;
    return *this;
}

PartialMain &PartialMain::WithKeyboard()
{
    if (!m_pMain->m_pInput)
        WithInput();
    m_pMain->m_pInput->m_pKeyboard = new KeyboardController;
    return *this;
}

PartialMain &PartialMain::WithMouse()
{
    if (!m_pMain->m_pInput)
        WithInput();
    m_pMain->m_pInput->m_pMouse = new Mouse;
    return *this;
}

PartialMain &PartialMain::WithWeather()
{
    m_pMain->m_pWeather = new Weather;
    return *this;
}

PartialMain &PartialMain::WithCameraShips()
{
    m_pMain->m_pCameraShip = new CameraShip[3];
    return *this;
}

PartialMain &PartialMain::WithAircraft()
{
    m_pMain->m_pAircraft = new Aircraft;
    // The world it flies in: the weather (when made) and the visual lists (when made).
    m_pMain->m_pAircraft->SetWorld(m_pMain->m_pWeather, m_pMain->m_pVisualList);
    return *this;
}
