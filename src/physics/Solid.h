#pragma once
// A pose holder: a position and an orientation, with one shared scratch matrix.

#include "math/Matrix33.h"

class Solid {
public:
    Vector Pos;
    Matrix33 Rot;

    static Matrix33 aux; // the identity from program start
};
