/*
 * Keeps, for each camera object added, an engine node with a camera below it, and copies the
 * object's variables into that pair on every update. AddCamera has to enter the node in the map
 * before UpdateCamera can find it, and UpdateCamera stores the world placement when the object is
 * the master. The ground operations never touch the map: they read the object's variables, then
 * write them or hand a new position to the collision system, so the engine camera follows at its
 * next UpdateCamera. ClampToArea builds on LookAtGroundPoint, and both must find the same eye and
 * view direction for the correction to fit.
 */
#include "base/graphics/CameraSystemImpl.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MathFunctions.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiNode.h"

namespace
{
constexpr std::uint32_t kCameraBuckets = 13;
// Engine defaults are 0.1 and 10000; the locations' far planes need more depth range.
constexpr float kCameraMinNear = 1.0f;
// With the near plane at 1 this ratio allows a far plane of up to 100000.
constexpr float kCameraMaxFarNearRatio = 100000.0f;
constexpr float kCameraDefaultMargin = 20.0f;
// The view counts as pointing down below this slope.
constexpr float kCameraDownSlope = -0.01f;

ErrorLog* CameraLog(int32 line)
{
    return ErrorAt(u"CameraSystem", line);
}

// Rz(a.z) * Ry(a.y) * Rx(a.x).
NiRotMatrix CameraAnglesRotation(const NiPoint3& angles)
{
    NiRotMatrix rotation;
    rotation.FromAnglesZYX(angles.z, angles.y, angles.x);
    return rotation;
}

NiRotMatrix CameraYawRotation(float angle)
{
    NiRotMatrix rotation;
    rotation.SetRotationZ(angle);
    return rotation;
}

// The cast holds because AddCamera puts nothing but NiNodes into the map, and child 0 is the
// camera it attached. A null entry gives null.
NiCamera* CameraOfNode(NiRefObject* entry)
{
    auto* node = static_cast<NiNode*>(entry);
    return node ? NiDynamicCast<NiCamera>(node->GetAt(0)) : nullptr;
}

// The back buffer's size; false without a renderer that has one.
bool CameraBackBuffer(float& width, float& height)
{
    // A zero size is refused because UpdateCamera divides by both the width and the height.
    const auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    if (!renderer || renderer->GetWidth() == 0 || renderer->GetHeight() == 0)
        return false;
    width = static_cast<float>(renderer->GetWidth());
    height = static_cast<float>(renderer->GetHeight());
    return true;
}

// Where the view's eye sits for the ground operations: the offset turned by the yaw alone.
NiPoint3 CameraEyePoint(GameObject& object)
{
    // GetCameraPosition turns the offset by all three angles, so the two points can differ once
    // ROTATION has an x or y part.
    const NiPoint3 translation = object.GetVariable<NiPoint3>(TRANSLATION);
    const float yaw = object.GetVariable<NiPoint3>(ROTATION).z;
    return translation + CameraYawRotation(yaw) * object.GetVariable<NiPoint3>(OFFSET);
}

// value into [low, high], the lower bound first; true when it changed (never for a value
// that is not a number, which no comparison moves).
bool CameraClamp(float& value, float low, float high)
{
    // If low exceeds high, the upper bound wins: with a margin of 20 on a side of 30 the range is
    // 20 to 10, and 5 goes to 20 and then to 10.
    bool changed = false;
    if (value < low)
    {
        value = low;
        changed = true;
    }
    if (value > high)
    {
        value = high;
        changed = true;
    }
    return changed;
}
} // namespace

CameraSystemImpl* CAMERASYSTEM()
{
    return CameraSystemImpl::Instance();
}

CameraSystemImpl::CameraSystemImpl() : m_kCameras(kCameraBuckets)
{
    // Both limits are static members shared by every NiCamera, so they are set before AddCamera
    // can create one.
    NiCamera::ms_fMinNearPlaneDist = kCameraMinNear;
    NiCamera::ms_fMaxFarNearRatio = kCameraMaxFarNearRatio;
}

CameraSystemImpl::~CameraSystemImpl()
{
    RemoveAllCameras();
}

bool CameraSystemImpl::AddCamera(GameObjectPtr object)
{
    if (!object || !object->GetBoolVariable(CAMERA))
        return false;
    NiCamera* camera = new (std::nothrow) NiCamera;
    if (!camera)
    {
        CameraLog(__LINE__)->Console(u"new nicamera failed");
        return false;
    }
    // This reference frees the camera if the node cannot be allocated; later the node's child list
    // keeps it alive.
    NiRefPtr<NiCamera> cameraRef(camera);
    NiNode* node = new (std::nothrow) NiNode(0);
    if (!node)
    {
        CameraLog(__LINE__)->Console(u"new ninode failed");
        return false;
    }
    NiRefPtr<NiNode> nodeRef(node);
    node->AttachChild(camera);
    camera->SetRenderer(NiRenderer::GetRenderer());
    m_kCameras.SetAt(object->GetId(), node);
    UpdateCamera(object);
    return true;
}

void CameraSystemImpl::RemoveCamera(uint32 id)
{
    // The entry goes first so that SelectNextCamera cannot choose it again. The old master is then
    // absent from the map, so the search ends at the first entry: removing master 7 from 3, 7, 9
    // selects 3.
    m_kCameras.RemoveAt(id);
    if (id == m_uiMasterId)
        SelectNextCamera();
}

void CameraSystemImpl::SelectNextCamera()
{
    NiHashMap::Pos pos = m_kCameras.GetFirstPos();
    if (!pos)
    {
        m_uiMasterId = 0;
        return;
    }
    uint32 first = 0;
    NiRefObject* value = nullptr;
    m_kCameras.GetNext(pos, first, value);
    uint32 id = first;
    // Past the master's entry, the next one; the first after the last or when it is absent.
    while (id != m_uiMasterId && pos)
        m_kCameras.GetNext(pos, id, value);
    // pos already stands behind id here. With entries in the order 3, 7, 9, master 7 stops the
    // loop at 7 and this step yields 9; with master 9 pos is null and 3 is taken. A single camera
    // selects itself.
    if (id == m_uiMasterId && pos)
        m_kCameras.GetNext(pos, id, value);
    else
        id = first;
    m_uiMasterId = id;
}

// Only the object's variables are checked, not m_kCameras, so after a success GetMasterCamera
// still returns null if AddCamera has not run for that object.
bool CameraSystemImpl::SetMasterByName(const WString& name)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    const auto folder = manager->m_FolderIndex.find(WString(u"camera"));
    if (folder != manager->m_FolderIndex.end())
    {
        // By id, so that two cameras of one name choose the same master in every run.
        STDvector<uint32> ids;
        for (const auto& entry : folder->second)
            ids.push_back(entry.first);
        std::sort(ids.begin(), ids.end());
        for (uint32 id : ids)
        {
            const GameObjectPtr& object = folder->second.find(id)->second;
            if (!object || !object->GetBoolVariable(CAMERA))
            {
                CameraLog(__LINE__)->Debug(u"Found invalid camera in list!");
                continue;
            }
            if (object->GetVariable<WString>(OBJECTNAME) != name &&
                object->GetVariable<WString>(OBJECTMARKER) != name)
                continue;
            // Id 0 stands for "no master" in SelectNextCamera and RemoveAllCameras, so an object
            // with that id is passed over.
            if (id != 0)
            {
                SetMaster(id);
                return true;
            }
        }
    }
    CameraLog(__LINE__)->ConsoleFormat(u"Camera with name [#] not found, won't set a new camera", name);
    return false;
}

NiCamera* CameraSystemImpl::GetMasterCamera() const
{
    // The local reference ends on return, so the caller's pointer relies on the map still holding
    // the node; it must not be kept across a removal.
    NiRefPtr<NiRefObject> node;
    if (!m_kCameras.GetAt(m_uiMasterId, node))
        return nullptr;
    return CameraOfNode(node.Get());
}

void CameraSystemImpl::UpdateCameras()
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    NiHashMap::Pos pos = m_kCameras.GetFirstPos();
    while (pos)
    {
        uint32 id = 0;
        NiRefObject* node = nullptr;
        // GetNext moves pos on before the update runs, and UpdateCamera neither adds nor removes
        // entries, so the walk stays valid.
        m_kCameras.GetNext(pos, id, node);
        GameObjectPtr object;
        if (manager->GetObject(id, &object))
            UpdateCamera(object);
    }
}

void CameraSystemImpl::UpdateCamera(GameObjectPtr object)
{
    if (!object || !object->GetBoolVariable(CAMERA))
        return;
    NiRefPtr<NiRefObject> entry;
    if (!m_kCameras.GetAt(object->GetId(), entry))
        return;
    auto* node = static_cast<NiNode*>(entry.Get());
    NiCamera* camera = CameraOfNode(node);
    if (!camera)
        return;

    GameObject& source = *object;
    const NiPoint3 rotation = source.GetVariable<NiPoint3>(ROTATION);
    const NiPoint3 translation = source.GetVariable<NiPoint3>(TRANSLATION);
    const NiPoint3 offset = source.GetVariable<NiPoint3>(OFFSET);
    const NiPoint3 heading = source.GetVariable<NiPoint3>(HEADING);
    const float nearPlane = source.GetVariable<float>(NEARPLANE);
    const float farPlane = source.GetVariable<float>(FARPLANE);
    const float lodScale = source.GetVariable<float>(LODSCALE);
    float zoom = source.GetVariable<float>(ZOOM);
    // Not above 0 (a number that is none included) counts as 0.1.
    if (!(zoom > 0.0f))
        zoom = 0.1f;

    // The quarter turn about X is applied first, so it rolls the picture but leaves the X axis,
    // which GetViewDirection takes as the line of sight, where it is.
    NiRotMatrix view;
    view.FromAnglesZYX(heading.z, heading.y, heading.x - HALF_PI);
    camera->SetRotate(view);
    camera->SetTranslate(offset);

    // w is half the picture's extent at distance 1, so a larger zoom narrows the view: zoom 2
    // gives 0.5, and the fallback of 0.1 gives 10.
    const float w = 1.0f / zoom;
    float width = 0.0f;
    float height = 0.0f;
    const bool hasBackBuffer = CameraBackBuffer(width, height);
    float aspect = hasBackBuffer ? height / width : kDefaultAspect;
    // ASPECT can only flatten the picture. A 1280 x 1024 back buffer gives 0.8; an ASPECT of
    // 0.5625 replaces it, while 1.0 has no effect.
    const float limit = source.HasVariable<float>(ASPECT) ? source.GetVariable<float>(ASPECT) : 0.0f;
    // A limit that is not above 0 would close the picture; it is ignored.
    if (limit > 0.0f && limit < aspect)
        aspect = limit;

    // With FOVBYWIDTH the zoom fixes the half height and the width follows; otherwise it fixes the
    // half width. For zoom 1 and aspect 0.75 that is 1.333 by 1 against 1 by 0.75, so height over
    // width equals aspect in both cases.
    NiViewFrustum frustum;
    if (source.GetBoolVariable(FOVBYWIDTH))
        frustum = NiViewFrustum(-w / aspect, w / aspect, w, -w, nearPlane, farPlane, false);
    else
        frustum = NiViewFrustum(-w, w, aspect * w, -aspect * w, nearPlane, farPlane, false);
    camera->SetFrustum(frustum);
    camera->SetLODAdjust(lodScale);

    node->SetRotate(CameraAnglesRotation(rotation));
    node->SetTranslate(translation);

    if (hasBackBuffer)
    {
        // This is the share of the back buffer's height the picture fills. At 1280 x 1024 with
        // aspect 0.5625 it is 720 / 1024 = 0.703, so the port runs from 0.148 to 0.852, leaving
        // equal bars above and below.
        const float ratio = width * aspect / height;
        if (ratio < 1.0f)
        {
            NiViewRect port = camera->GetViewPort();
            port.m_fTop = 1.0f - (1.0f - ratio) / 2.0f;
            port.m_fBottom = (1.0f - ratio) / 2.0f;
            camera->SetViewPort(port);
        }
    }

    // Update derives the camera's world placement from the node's, so the master's copies must be
    // taken after it or they would lag one update behind.
    node->Update(0.0f, false);
    if (object->GetId() == m_uiMasterId)
    {
        m_kMasterRotation = camera->GetWorldRotate();
        m_kMasterTranslation = camera->GetWorldTranslate();
    }
}

void CameraSystemImpl::RemoveAllCameras()
{
    m_kCameras.RemoveAll();
    m_uiMasterId = 0;
}

// --- operations on a camera object -------------------------------------------------------------

void CameraSystemImpl::GetCameraPosition(GameObjectPtr object, NiPoint3& out)
{
    if (!object)
        return;
    // This repeats how node and camera combine in UpdateCamera, so the position is available
    // without an engine camera. A null object leaves out untouched.
    const NiPoint3 translation = object->GetVariable<NiPoint3>(TRANSLATION);
    const NiRotMatrix rotation = CameraAnglesRotation(object->GetVariable<NiPoint3>(ROTATION));
    out = translation + rotation * object->GetVariable<NiPoint3>(OFFSET);
}

void CameraSystemImpl::GetViewDirection(NiPoint3& out, GameObjectPtr object)
{
    if (!object)
        return;
    // Adding the angles matches the node's and camera's multiplied rotations as long as ROTATION
    // holds a yaw alone, because turns about Z simply add up.
    const NiPoint3 angles = object->GetVariable<NiPoint3>(ROTATION) + object->GetVariable<NiPoint3>(HEADING);
    out = CameraAnglesRotation(angles) * NiPoint3::UNIT_X;
}

bool CameraSystemImpl::LookAtGroundPoint(GameObjectPtr object, float x, float y, float z)
{
    if (!object)
        return false;
    NiPoint3 direction;
    GetViewDirection(direction, object);
    // The limit also keeps the division below away from zero: from 100 above the ground, a slope
    // of -0.01 already means a ray 10000 long. Written as a negation, the test refuses a direction
    // that is not a number too.
    if (!(direction.z < kCameraDownSlope))
        return false;
    const NiPoint3 eye = CameraEyePoint(*object);
    const NiPoint3 hit = eye + direction * ((z - eye.z) / direction.z);
    // Height and direction stay the same, so shifting the object by the gap between target and hit
    // shifts the hit by exactly that gap.
    const NiPoint3 translation = object->GetVariable<NiPoint3>(TRANSLATION);
    COLLISIONSYSTEM()->MoveObjectTo(
        object, NiPoint3(translation.x + x - hit.x, translation.y + y - hit.y, translation.z));
    return true;
}

bool CameraSystemImpl::TurnTo(GameObjectPtr object, float x, float y, float z)
{
    if (!object)
        return false;
    const NiPoint3 eye = CameraEyePoint(*object);
    const float yaw = object->GetVariable<NiPoint3>(ROTATION).z;
    // This is a reference, so the turn takes effect directly in the object. HEADING is relative to
    // ROTATION, hence the yaw is subtracted. When the point lies straight above or below,
    // heading.z has been written although false is returned.
    NiPoint3& heading = object->GetVariable<NiPoint3>(HEADING);
    heading.z = HeadingBetweenPoints(NiPoint3(x, y, 0.0f), eye) - yaw;
    const float dx = x - eye.x;
    const float dy = y - eye.y;
    const float squared = dx * dx + dy * dy;
    if (!(squared > 0.0f))
        return false;
    // A point 100 away and 100 below the eye gives an angle of 45 degrees and heading.y of -45;
    // one 100 above gives 135 and +45. A level point gives 0, set directly.
    const float dz = eye.z - z;
    if (dz > -0.0001f && dz < 0.0001f)
        heading.y = 0.0f;
    else
        heading.y = NiFastAtan2(std::sqrt(squared), dz) - HALF_PI;
    return true;
}

bool CameraSystemImpl::ClampToArea(GameObjectPtr object)
{
    if (!object)
        return false;
    GameObject& camera = *object;
    // A missing bound leaves that side open rather than pinning the camera to 0.
    {
        // The height limits are written straight into the object and do not count in the result,
        // so false can be returned although the height changed. MAXHEIGHT is applied last and wins
        // over a larger MINHEIGHT.
        NiPoint3& translation = camera.GetVariable<NiPoint3>(TRANSLATION);
        if (camera.HasVariable<float>(MINHEIGHT))
            translation.z = std::max(translation.z, camera.GetVariable<float>(MINHEIGHT));
        if (camera.HasVariable<float>(MAXHEIGHT))
            translation.z = std::min(translation.z, camera.GetVariable<float>(MAXHEIGHT));
    }
    const float margin =
        camera.HasVariable<float>(MARGIN) ? camera.GetVariable<float>(MARGIN) : kCameraDefaultMargin;
    TerrainImpl* terrain = TERRAINIMPL();
    const float side = terrain->GetWorldSize();
    // The view is tested against a flat plane at this height, not against the terrain's relief.
    const float ground = terrain->m_fDefaultHeight;

    if (camera.GetBoolVariable(GRAVITYMODE))
    {
        // This is a copy, so the clamped position reaches the object only through MoveObjectTo.
        NiPoint3 point = camera.GetVariable<NiPoint3>(TRANSLATION);
        const bool movedX = CameraClamp(point.x, margin, side - margin);
        // Both clamps run as statements of their own; joined by || in one expression, a move in x
        // would skip y.
        const bool movedY = CameraClamp(point.y, margin, side - margin);
        if (!movedX && !movedY)
            return false;
        COLLISIONSYSTEM()->MoveObjectTo(object, point);
        return true;
    }

    NiPoint3 direction;
    GetViewDirection(direction, object);
    if (!(direction.z < kCameraDownSlope))
        return false;
    const NiPoint3 eye = CameraEyePoint(camera);
    // LookAtGroundPoint finds this same hit again and moves the camera by the difference. With a
    // side of 1000 and a margin of 20, a view meeting the ground at x = 1010 is clamped to 980, so
    // the camera moves by -30.
    NiPoint3 point = eye + direction * ((ground - eye.z) / direction.z);
    const bool movedX = CameraClamp(point.x, margin, side - margin);
    const bool movedY = CameraClamp(point.y, margin, side - margin);
    if (!movedX && !movedY)
        return false;
    return LookAtGroundPoint(object, point.x, point.y, ground);
}
