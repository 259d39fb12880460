#pragma once
// STAND-IN: the bullets of the flight-physics work: only the target list.
class Frame;

class Bullet {
public:
    static void AddTarget(Frame *) {}
    static void RemoveTarget(Frame *) {}
};
