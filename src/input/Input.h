#pragma once
// STAND-IN: the input aggregate of the input-device work; only the keyboard so far.
#include "input/KeyboardController.h"

class Input {
public:
    ~Input() { Close(); }
    unsigned char Init()
    {
        m_pKeyboard = new KeyboardController;
        return m_pKeyboard->Init();
    }
    void Update() { m_pKeyboard->Update(); }
    void Close()
    {
        if (!m_pKeyboard)
            return;
        m_pKeyboard->Close();
        delete m_pKeyboard;
        m_pKeyboard = nullptr;
    }
    KeyboardController *m_pKeyboard = nullptr;
};
