#pragma once
// STAND-IN: the ground target of the scene work: shown and stepped, not drawn yet.
#include "math/Frame.h"

class Tank : public Frame {
public:
    void AddVisual() {}
    void RemoveVisual() {}
    void Tick(float) {}
};
