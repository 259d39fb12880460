#include "sim/RunState.h"

#include "core/RealTimeSync.h"
#include "graphics/Graph2D.h"
#include "input/HitecInt.h"
#include "input/Joystick.h"
#include "input/Keyboard.h"
#include "math/Random.h"
#include "physics/Aircraft.h"
#include "scene/Bullet.h"
#include "scene/ParticleSystem.h"
#include "sim/Main.h"
#include "sim/Rewind.h"
#include "sim/Trace.h"

void RunState::Reset()
{
    RealTimeSync::ResetRunState();
    rnd::srand(1); // the generator's state at program start
    KeyboardBase::ResetRunState();
    Keyboard::ResetRunState();
    Joystick::ResetRunState();
    HitecInt::ResetRunState();
    Graph2D::ResetRunState();
    Aircraft::ResetRunState();
    Bullet::ResetRunState();
    ParticleSystem::ResetRunState();
    Main::ResetRunState();
    // A run played again up to a moment it goes back to (a rewind) keeps writing its trace.
    if (!Rewind::Replaying())
        TraceClose();
}
