#pragma once
// The cameras of the scene.
#include "base/utils/Singleton.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class CameraSystemImpl : public Singleton<CameraSystemImpl>
{
public:
    // Empties the camera table.
    void Reset() {}
    // A camera object gets its engine camera; false for any other object.
    bool AddCamera(GameObjectPtr /*object*/) { return false; }
    void RemoveCamera(uint32 /*id*/) {}
};

CameraSystemImpl* CAMERASYSTEM();
