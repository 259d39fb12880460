#pragma once
// STAND-IN: the scenery base of the scene work.
class SceneBase {
public:
    virtual ~SceneBase() {}
    virtual unsigned char Init() { return 1; }
    virtual void Tick() {}
};
