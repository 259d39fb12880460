#pragma once
// STAND-IN: the weather of the scene work: the initial wind only, 5 km/h at direction 90 degrees
// (the air moving towards +x).
#include "math/Vector.h"

class VisualList;

class Weather {
public:
    unsigned char Init() { return 1; }
    void AddVisual(VisualList *) {}
    void Tick() {}
    Vector m_vWind = Vector(5.0f / 3.6f, 0, 0);
};
