#pragma once
// What the scene's actors reach through the application object: its two visual lists and the
// keyboard, with a fake platform under them and the data directory of the source tree.

#include "sim/Main.h"
#include "core/RealTimeSync.h"
#include "graphics/Figure.h"
#include "graphics/Graph2D.h"
#include "graphics/VisualList.h"
#include "input/Input.h"
#include "input/KeyboardBase.h"
#include "input/KeyboardController.h"
#include "platform/DataFiles.h"
#include "support/FakeBackend.h"

#include <gtest/gtest.h>

#include <cstring>

class SceneWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::SetDataDir(VOLANTOR_DATA_DIR);
        std::memset(KeyboardBase::ms_cKeyBuffer, 0, sizeof KeyboardBase::ms_cKeyBuffer);
        savedMain = g_pMain;
        savedDt = RealTimeSync::dt;
        testing::internal::CaptureStdout(); // the figure reader's reports
        pMain = new Main;
        pMain->m_pVisualList = new VisualList[MAX_VISUAL_LIST];
        pMain->m_pVisualList[MAIN_VISUAL_LIST_ID].Init(250);
        pMain->m_pVisualList[CLOSEUP_VISUAL_LIST_ID].Init(250);
        pMain->m_pGraph2D = new Graph2D; // not in graphics mode: text goes to the console
        pMain->m_pInput = new Input;
        pMain->m_pInput->m_pKeyboard = new KeyboardController;
        g_pMain = pMain;
        testing::internal::GetCapturedStdout();
        RealTimeSync::dt = 0.02f;
    }
    void TearDown() override
    {
        std::memset(KeyboardBase::ms_cKeyBuffer, 0, sizeof KeyboardBase::ms_cKeyBuffer);
        testing::internal::CaptureStdout();
        delete pMain->m_pInput->m_pKeyboard;
        pMain->m_pInput->m_pKeyboard = nullptr;
        delete pMain->m_pInput;
        pMain->m_pInput = nullptr;
        delete pMain->m_pGraph2D;
        pMain->m_pGraph2D = nullptr;
        delete[] pMain->m_pVisualList;
        pMain->m_pVisualList = nullptr;
        delete pMain;
        testing::internal::GetCapturedStdout();
        g_pMain = savedMain;
        RealTimeSync::dt = savedDt;
    }

    static void Press(int nKey) { KeyboardBase::ms_cKeyBuffer[nKey] = 1; }
    static void Release(int nKey) { KeyboardBase::ms_cKeyBuffer[nKey] = 0; }

    VisualList &MainList() { return pMain->m_pVisualList[MAIN_VISUAL_LIST_ID]; }
    // Number of visuals in the main list that show pFig.
    int CountVisuals(const Figure *pFig)
    {
        int n = 0;
        for (int i = 0; i < MainList().m_nMaxVisual; i++)
            if (MainList().m_pVisual[i].m_pFig == pFig && pFig != nullptr)
                n++;
        return n;
    }

    FakeBackend backend;
    Main *pMain = nullptr;
    Main *savedMain = nullptr;
    float savedDt = 0.0f;
};

// Releases the key after the given number of idle pumps of the fake platform, so that a wait
// for the key's release ends.
struct ReleaseAfterPumps {
    static inline int s_nKey = 0;
    static inline int s_nPumpsLeft = 0;
    static inline int s_nPumpsSeen = 0;
    static void OnIdle()
    {
        s_nPumpsSeen++;
        if (s_nPumpsLeft > 0 && --s_nPumpsLeft == 0)
            KeyboardBase::ms_cKeyBuffer[s_nKey] = 0;
    }
    static void Arm(FakeBackend &backend, int nKey, int nPumps)
    {
        s_nKey = nKey;
        s_nPumpsLeft = nPumps;
        s_nPumpsSeen = 0;
        backend.onIdle = &OnIdle;
    }
};
