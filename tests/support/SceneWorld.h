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
#include "support/FakeBackend.h"
#include "support/PartialMain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

class SceneWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::internal::CaptureStdout(); // the figure reader's reports
        main = std::make_unique<PartialMain>();
        main->WithVisualLists().WithGraph2D().WithKeyboard();
        pMain = main->Get();
        testing::internal::GetCapturedStdout();
        RealTimeSync::dt = 0.02f;
    }
    void TearDown() override
    {
        testing::internal::CaptureStdout();
        main.reset();
        testing::internal::GetCapturedStdout();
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
    std::unique_ptr<PartialMain> main; // the visual lists, Graph2D (not in graphics mode) and a keyboard
    Main *pMain = nullptr;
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
