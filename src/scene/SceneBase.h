#pragma once
// The fixed world around the flying field, as the application sees it.

class SceneBase {
public:
    virtual unsigned char Init() = 0;
    virtual void Tick() = 0;
    virtual void AddVisual() = 0;
    virtual void Close() = 0;
    virtual ~SceneBase() = default;
};
