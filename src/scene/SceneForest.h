#pragma once
// STAND-IN: the forest scenery of the scene work: no trees yet.
#include "scene/SceneBase.h"

class SceneForest : public SceneBase {
};
