#pragma once
// Shafts of light in deep water: short-lived, slanted light-ray quads that appear at random
// where the water is deep enough, drift, widen, fade in and out and vanish with distance.
// They are quads of the billboard batch with the sprite "lightray" of "environment"; the
// graphics system updates them each frame while the camera is under water. Settings come
// from the "deepseavolumes" parameter set of the root data folder.
#include <list>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"

class BillboardBatch;
class NiCamera;

class DeepSeaVolumes : public Singleton<DeepSeaVolumes>
{
public:
    struct Volume
    {
        NiPoint3 m_kPosition;
        float m_fBirthTime = 0.0f;
        float m_fLifetime = 0.0f;
        float m_fWidth = 0.0f;
        float m_fHeight = 0.0f;
        float m_fSpawnTime = 0.0f;
        float m_fInitialWidth = 0.0f;
        float m_fGrowFactor = 1.0f;
        NiPoint3 m_kVelocity;
    };

    // Reads the settings in key order; false at the first that cannot be read.
    bool Initialize();
    // Ages, moves, draws and spawns the volumes at game time time.
    void Update(BillboardBatch* batch, NiCamera* camera, float time);
    bool CanSpawn() const { return static_cast<int32>(m_Volumes.size()) < m_iMaxCount; }
    // A random terrain vertex deeper than the minimum spawn depth, or -1.
    int32 PickSpawnCell(float& depth) const;
    void ClearVolumes() { m_Volumes.clear(); }

    bool m_bEnabled = false;
    int32 m_iMaxCount = 10;
    float m_fMinLifetime = 10.0f;
    float m_fMaxLifetime = 10.0f;
    float m_fMinSpawnDepth = 1.0f;
    float m_fMaxVelocity = 0.0f;
    float m_fMaxGrowFactor = 1.0f;
    float m_fMinWidth = 20.0f;
    float m_fMaxWidth = 100.0f;
    float m_fFadeInOut = 0.3f;
    float m_fVariation = 50.0f;
    float m_fAlphaFactor = 0.1f;
    float m_fHideDistance = 5000.0f;

    std::list<Volume> m_Volumes;
    uint16 m_usSprite = 0;

private:
    void Spawn(int32 vertex, float depth, float time);

    bool m_bStarted = false;
    float m_fPreviousTime = 0.0f;
};

DeepSeaVolumes* DEEP_SEA_VOLUMES();
