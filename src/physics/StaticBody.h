#pragma once
// A placed object with a figure: the base of every body in the world.

#include "math/Frame.h"

class Figure;

class StaticBody : public Frame {
public:
    StaticBody() : m_fig(nullptr) {}
    // Called by a bullet that passes close to this body; a static body ignores it.
    virtual void YouHaveBeenHit() {}
    // The figure belongs to the derived class; it is not freed here.
    virtual ~StaticBody() {}

    Figure *m_fig;
};
