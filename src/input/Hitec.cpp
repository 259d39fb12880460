#include "input/Hitec.h"

// STAND-IN: see Hitec.h.
Hitec::Hitec() : m_fChannel{0, 0, 0, 0, 0, 0, 0, 0, 0}, m_nPort(0), m_bPower(0) {}

unsigned char Hitec::Init(int nPort)
{
    m_nPort = nPort;
    m_bPower = 1;
    return 1;
}

int Hitec::Update() { return m_bPower ? NO_DATA_AVAILABLE : POWER_IS_OFF; }

void Hitec::Close() { m_bPower = 0; }
