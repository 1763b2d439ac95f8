#pragma once
// A member of the scene: its scene object (null while it has none, which counts as absent)
// and a counted handle of its game object.
#include "base/gameobject/GameObjectPtr.h"

class GraphicObject;

struct SceneEntry
{
    GraphicObject* m_pGraphicObject = nullptr;
    GameObjectPtr m_spGameObject;
};
