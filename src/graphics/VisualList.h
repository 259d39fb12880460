#pragma once
// A fixed table of visuals that one render pass draws in slot order. Owners keep the slot index
// that AddVisual returns and remove their visual by it.

#include "graphics/Visual.h"

// The program's two lists, by their index in the application object's array of them: the main
// view and the close-up window.
enum enVisualListID { MAIN_VISUAL_LIST_ID = 0, CLOSEUP_VISUAL_LIST_ID = 1, MAX_VISUAL_LIST = 2 };

class VisualList {
public:
    VisualList();
    ~VisualList();
    VisualList(const VisualList &) = delete;
    VisualList &operator=(const VisualList &) = delete;

    // Allocates nMaxVisual free slots; the list must have none yet.
    unsigned char Init(int nMaxVisual);
    // Takes the free slot with the lowest index and returns it. A full list refuses the visual:
    // nothing is stored and the result is -1, which RemoveVisual and SetScale accept as "no visual".
    int AddVisual(Figure *pFig, Vector &vScale, Vector *pvPos, Matrix33 *pmSys, int nColor);
    void RemoveVisual(int nID);
    void SetScale(int nID, Vector *pvScale);

    Visual *m_pVisual;
    int m_nMaxVisual;
};
