#pragma once
// STAND-IN: the 3D renderer of the wireframe-graphics work; draws nothing yet.
class VisualList;
class Camera;

class Graph3D {
public:
    unsigned char Init() { return 1; }
    void Render(VisualList *, Camera *) {}
};
