#include "base/graphics/ScenePicker.h"

#include "base/terrain/TerrainImpl.h"
#include "engine/collision/NiPicker.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiPoint3.h"

ScenePicker* GetScenePicker()
{
    return ScenePicker::Instance();
}

ScenePicker::ScenePicker() = default;

ScenePicker::~ScenePicker() = default;

void ScenePicker::SetScene(NiAVObject* root)
{
    m_pPicker = std::make_unique<NiPicker>();
    m_pPicker->m_eHitMode = NiPicker::FIRST_HIT;
    // Ground tiles are placed by translation alone: a model-space point plus the tile's
    // world translation is the world point.
    m_pPicker->m_eResultSpace = NiPicker::MODEL_SPACE;
    m_pPicker->m_bFrontFacesOnly = true;
    m_spScene = root;
    if (!root)
        return;
    root->Update(0.0f);
    m_pPicker->m_spTarget = root;
}

void ScenePicker::ReleasePicker()
{
    m_pPicker.reset();
    m_spScene = nullptr;
}

void ScenePicker::PickPoint(NiPoint3& point, const NiPoint3& origin, const NiPoint3& direction, bool& hit) const
{
    hit = false;
    float plane = 0.0f;
    if (m_spScene && m_pPicker)
    {
        m_pPicker->ClearHits();
        if (m_pPicker->PickAlongRay(origin, direction, false) && m_pPicker->m_kHits.GetUsedCount() > 0)
        {
            const NiPickHit* first = m_pPicker->m_kHits.GetAt(0);
            if (first && first->m_spObject)
            {
                point = first->m_kPoint + first->m_spObject->GetWorldTranslate();
                hit = true;
                return;
            }
        }
        plane = TerrainImpl::Exists() ? TERRAINIMPL()->m_fDefaultHeight : 0.0f;
    }
    // The plane counts ahead of the ray's start only: a ray that starts above it and points
    // down meets it, and so does one from below that points up (a pick ray lowered below a
    // low camera: what hangs from the pointer there has its top on the pointer's ray). One
    // from below that points down meets it only behind its start, and a ray too close to level
    // would meet it far beyond the scene.
    const bool down = direction.z < -0.01f && origin.z >= plane;
    const bool up = direction.z > 0.01f && origin.z < plane;
    if (!down && !up)
    {
        point = NiPoint3(0.0f, 0.0f, 0.0f);
        return;
    }
    point = origin + direction * ((plane - origin.z) / direction.z);
    hit = true;
}
