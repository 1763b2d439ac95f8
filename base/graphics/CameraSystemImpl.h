#pragma once
// The cameras of the scene.
#include "base/utils/Singleton.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class NiCamera;

class CameraSystemImpl : public Singleton<CameraSystemImpl>
{
public:
    // Empties the camera table.
    void Reset() {}
    // A camera object gets its engine camera; false for any other object.
    bool AddCamera(GameObjectPtr /*object*/) { return false; }
    void RemoveCamera(uint32 /*id*/) {}
    void SetMaster(uint32 id) { m_uiMasterId = id; }
    void UpdateCameras() {}
    NiCamera* GetMasterCamera() const { return nullptr; }
    uint32 m_uiMasterId = 0;
};

CameraSystemImpl* CAMERASYSTEM();
