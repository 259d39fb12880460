/*
 * One byte per key holds the state: the setters write 1 or 0, the queries read it, and
 * IsKeyDownWait pumps until it clears. nkey indexes the table directly, so it must lie in 0 to
 * 255.
 */
#include "input/KeyboardBase.h"
#include "platform/Pump.h"

#include <cstring>

unsigned char KeyboardBase::ms_cKeyBuffer[256];

void KeyboardBase::ResetRunState() { std::memset(ms_cKeyBuffer, 0, sizeof ms_cKeyBuffer); }

void KeyboardBase::SetKeyDown(int nkey) { ms_cKeyBuffer[nkey] = 1; }

void KeyboardBase::SetKeyUp(int nkey) { ms_cKeyBuffer[nkey] = 0; }

unsigned char KeyboardBase::IsKeyDown(int nkey) { return ms_cKeyBuffer[nkey]; }

unsigned char KeyboardBase::IsKeyUp(int nkey) { return ms_cKeyBuffer[nkey] == 0 ? 1 : 0; }

unsigned char KeyboardBase::IsKeyDownWait(int nkey)
{
    if (!ms_cKeyBuffer[nkey])
        return 0;
    // The release arrives through the key handler, which the platform feeds while it pumps.
    while (ms_cKeyBuffer[nkey])
        plat::PumpIdle();
    return 1;
}
