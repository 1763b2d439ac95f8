#pragma once
// Finds the world point under a ray: the first hit in the location's scene, else where the
// ray meets the ground plane (the terrain's default height with a scene, z = 0 without).
// One per process; the graphics system gives it the scene at every location start.
#include <memory>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class NiAVObject;
class NiPicker;
class NiPoint3;

class ScenePicker : public Singleton<ScenePicker>
{
public:
    ScenePicker();
    ~ScenePicker() override;

    // A fresh picker on the root (first hit, model-space results, front faces only); null
    // leaves only the plane.
    void SetScene(NiAVObject* root);
    // Destroys the ray picker and forgets the scene.
    void ReleasePicker();
    // hit false and (0, 0, 0) when neither the scene nor a plane meets the ray; the plane
    // counts ahead of the ray's start only, and a ray too close to level gets no plane.
    void PickPoint(NiPoint3& point, const NiPoint3& origin, const NiPoint3& direction, bool& hit) const;

    std::unique_ptr<NiPicker> m_pPicker;
    NiRefPtr<NiAVObject> m_spScene;
};

ScenePicker* GetScenePicker();
