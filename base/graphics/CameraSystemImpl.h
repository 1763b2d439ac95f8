#pragma once
// The cameras of the scene. Every camera object of the world gets a camera node, kept by
// object id: the node carries the object's placement, its one child the engine camera with
// the view's own turn and offset. One of them is the master, through which frames are drawn
// and picked. The static operations move and turn a camera object for the player's camera
// controller; they use no state of the system. Who adds, updates and removes cameras (the
// object registration, the tick, the location loader) is the callers' business.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotMatrix.h"
#include "engine/main/NiUInt32RefMap.h"

class NiCamera;

class CameraSystemImpl : public Singleton<CameraSystemImpl>
{
public:
    // The height-to-width ratio used while there is no renderer.
    static constexpr float kDefaultAspect = 0.75f;

    // Sets the engine-wide near-distance limits the camera frustums are made with.
    CameraSystemImpl();
    ~CameraSystemImpl() override;

    // A camera object gets its engine camera; false for any other object.
    bool AddCamera(GameObjectPtr object);
    // The master passes to the next camera when it is the one removed.
    void RemoveCamera(uint32 id);
    // The master moves to the next camera in map order (the first after the last; 0 when
    // there is none).
    void SelectNextCamera();
    // Any id is kept, even one without a camera.
    void SetMaster(uint32 id) { m_uiMasterId = id; }
    // The camera object of the folder "camera" whose OBJECTNAME or OBJECTMARKER is name.
    bool SetMasterByName(const WString& name);
    // The master's engine camera, or null; no reference is added.
    NiCamera* GetMasterCamera() const;
    // Every camera whose object still exists; the entries of vanished objects stay.
    void UpdateCameras();
    void UpdateCamera(GameObjectPtr object);
    void RemoveAllCameras();

    static void GetCameraPosition(GameObjectPtr object, NiPoint3& out);
    static void GetViewDirection(NiPoint3& out, GameObjectPtr object);
    // Moves the camera sideways so that its view meets the ground point; false (nothing
    // moved) when the view does not point down.
    static bool LookAtGroundPoint(GameObjectPtr object, float x, float y, float z);
    // Turns the view (HEADING) towards the point; false when it lies straight below or above.
    static bool TurnTo(GameObjectPtr object, float x, float y, float z);
    // Keeps the camera within its heights and its view (or, walking, itself) inside the
    // terrain less the margin; true when it was moved sideways.
    static bool ClampToArea(GameObjectPtr object);

    // Id to camera node; the node's first child is the camera.
    NiUInt32RefMap m_kCameras;
    uint32 m_uiMasterId = 0;
    // The master camera's world placement at its last update.
    NiRotMatrix m_kMasterRotation = NiRotMatrix::IDENTITY;
    NiPoint3 m_kMasterTranslation = NiPoint3::ZERO;
};

CameraSystemImpl* CAMERASYSTEM();
