/*
 * Keeps a list of light shafts that Update ages, moves, fades and hands to the billboard batch as
 * quads. Initialize fills the settings that all later steps read. Each Update first retires or
 * draws the existing volumes, then makes a few attempts to add new ones: PickSpawnCell chooses a
 * random terrain vertex under enough water and Spawn builds a volume there. A new volume is
 * therefore first drawn in the following Update.
 */
#include "base/graphics/DeepSeaVolumes.h"

#include <algorithm>

#include "base/gameobject/Config.h"
#include "base/graphics/BillboardBatch.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiMath.h"
#include "engine/main/NiRandom.h"

namespace
{
// The factor is about 1 / 32767, so a draw from 0 to 32767 spans low to high: 16384 between 10 and
// 100 gives about 55.
float RandomIn(float low, float high)
{
    return static_cast<float>(NiRandom::Next()) * 3.051851e-05f * (high - low) + low;
}
} // namespace

DeepSeaVolumes* DEEP_SEA_VOLUMES()
{
    return DeepSeaVolumes::Instance();
}

bool DeepSeaVolumes::Initialize()
{
    Config config(u"deepseavolumes", u".");
    bool found = Config::Exists(u"deepseavolumes", u".");
    // The fallbacks are passed on only when the parameter set exists. Without it the members keep
    // their initial values, such as a hide distance of 5000 rather than 15000, and Initialize
    // answers false.
    auto readFloat = [&](const char* key, float& field, float fallback)
    {
        if (found)
            field = config.GetValue<float>(key, nullptr, fallback);
    };
    readFloat("alphafactor", m_fAlphaFactor, 0.1f);
    readFloat("fadeinoutfactor", m_fFadeInOut, 0.5f);
    readFloat("hidedistance", m_fHideDistance, 15000.0f);
    if (found)
        m_bEnabled = config.GetValue<bool>("isenabled", nullptr, false);
    if (found)
        m_iMaxCount = config.GetValue<int32>("maxnumvolumes", nullptr, 10);
    readFloat("maxvolumegrowfactor", m_fMaxGrowFactor, 2.0f);
    readFloat("maxvolumelifetime", m_fMaxLifetime, 100.0f);
    readFloat("maxvolumevelocity", m_fMaxVelocity, 2.0f);
    readFloat("maxvolumewidth", m_fMaxWidth, 100.0f);
    readFloat("minvolumelifetime", m_fMinLifetime, 10.0f);
    readFloat("minvolumespawndepth", m_fMinSpawnDepth, 1.0f);
    readFloat("minvolumewidth", m_fMinWidth, 10.0f);
    readFloat("variation", m_fVariation, 5.0f);
    return found;
}

// Makes a single try: a vertex that is too shallow gives -1 rather than another draw, though depth
// has been written by then.
int32 DeepSeaVolumes::PickSpawnCell(float& depth) const
{
    if (!TerrainImpl::Exists())
        return -1;
    const TerrainImpl& terrain = *TERRAINIMPL();
    const int64 n = terrain.GetSize();
    // At least two vertices a side are required, since Spawn divides by n - 1.
    if (!terrain.m_bHasWater || n < 2)
        return -1;
    const int64 vertices = n * n;
    // One draw reaches 32768 vertices only; larger lattices take two.
    int64 r = NiRandom::Next();
    if (vertices > 32768)
        r = r * 32768 + NiRandom::Next();
    const int32 vertex = static_cast<int32>(r % vertices);
    depth = terrain.m_fWaterLevel - terrain.GetVertexHeight(vertex);
    return depth > m_fMinSpawnDepth ? vertex : -1;
}

// Needs an existing terrain and a vertex from PickSpawnCell; depth is the water depth at that
// vertex.
void DeepSeaVolumes::Spawn(int32 vertex, float depth, float time)
{
    const TerrainImpl& terrain = *TERRAINIMPL();
    const int32 n = terrain.GetSize();
    // n vertices a side enclose n - 1 cells. With n = 257 and a world size of 25600 a cell is 100,
    // and vertex 600 lies in column 86, row 2, at (8600, 200) before the offsets.
    const float cell = terrain.GetWorldSize() / static_cast<float>(n - 1);
    Volume volume;
    volume.m_fWidth = RandomIn(m_fMinWidth, m_fMaxWidth);
    const float offsetY = RandomIn(-m_fVariation, m_fVariation);
    const float offsetX = RandomIn(-m_fVariation, m_fVariation);
    volume.m_fLifetime = RandomIn(m_fMinLifetime, m_fMaxLifetime);
    volume.m_kVelocity.y = RandomIn(-m_fMaxVelocity, m_fMaxVelocity);
    volume.m_kVelocity.x = RandomIn(-m_fMaxVelocity, m_fMaxVelocity);
    volume.m_kVelocity.z = 0.0f;
    volume.m_fGrowFactor = RandomIn(1.0f, m_fMaxGrowFactor);
    volume.m_kPosition.x = static_cast<float>(vertex % n) * cell + offsetX;
    volume.m_kPosition.y = static_cast<float>(vertex / n) * cell + offsetY;
    // The ground height is read again because the offsets have moved the volume away from its
    // vertex.
    volume.m_kPosition.z = terrain.GetHeight(volume.m_kPosition.x, volume.m_kPosition.y, false);
    volume.m_fBirthTime = time;
    volume.m_fSpawnTime = time;
    volume.m_fInitialWidth = volume.m_fWidth;
    volume.m_fHeight = 0.8f * depth;
    m_Volumes.push_back(volume);
}

void DeepSeaVolumes::Update(BillboardBatch* batch, NiCamera* camera, float time)
{
    if (!batch || !camera)
        return;
    // Zero means the sprite is not registered yet, so this is tried again on each call until it
    // succeeds.
    if (m_usSprite == 0)
        m_usSprite = batch->AddSprite(u"environment", u"lightray");
    if (m_usSprite == 0)
        return;
    // The first call only sets the clock; otherwise its elapsed time would be counted from zero.
    if (!m_bStarted)
    {
        m_fPreviousTime = time;
        m_bStarted = true;
    }
    // Moving by the time passed keeps the drift independent of the frame rate.
    const float elapsed = time - m_fPreviousTime;
    const bool moved = time != m_fPreviousTime;
    m_fPreviousTime = time;
    // Both slopes need a fade point strictly between 0 and 1.
    const float fadeIn = 1.0f / m_fFadeInOut;
    const float fadeOut = 1.0f / (1.0f - m_fFadeInOut);
    const NiPoint3 eye = camera->GetWorldLocation();

    for (auto volume = m_Volumes.begin(); volume != m_Volumes.end();)
    {
        const float age = time - volume->m_fBirthTime;
        // Expired volumes go before any fading is worked out, which keeps age / lifetime below 1.
        if (age >= volume->m_fLifetime)
        {
            volume = m_Volumes.erase(volume);
            continue;
        }
        if (moved)
        {
            volume->m_kPosition = volume->m_kPosition + volume->m_kVelocity * elapsed;
            // From the initial width at birth to grow times it at the end of the lifetime.
            volume->m_fWidth = volume->m_fInitialWidth *
                               (1.0f + (volume->m_fGrowFactor - 1.0f) * age / volume->m_fLifetime);
        }
        const NiPoint3 apart = eye - volume->m_kPosition;
        const float distance = NiTableSqrt(apart.Dot(apart));
        // The last fifth of the hide distance fades linearly: for 15000 it starts at 12000, and at
        // 13500 f is 0.5.
        const float fadeStart = m_fHideDistance - 0.2f * m_fHideDistance;
        const float f = distance <= fadeStart ? 1.0f
                                              : std::max(0.0f, (m_fHideDistance - distance) / (0.2f * m_fHideDistance));
        if (f > 0.0f)
        {
            const float u = age / volume->m_fLifetime;
            // Rises from 0 to 1 up to the fade point, then falls back to 0 at the end. With a fade
            // point of 0.3, both u = 0.15 and u = 0.65 give 0.5.
            const float life = u <= m_fFadeInOut ? u * fadeIn : 1.0f - (u - m_fFadeInOut) * fadeOut;
            const NiColorA colour(1.0f, 1.0f, 1.0f, m_fAlphaFactor * life * f);
            batch->AddQuad(volume->m_kPosition, volume->m_fWidth, volume->m_fHeight, eye, colour, true, nullptr,
                           m_usSprite);
        }
        ++volume;
    }

    // About a tenth of the maximum, rounded, is tried per call: 10 gives 1 and 26 gives 3.
    const int32 attempts = static_cast<int32>(static_cast<float>(m_iMaxCount) * 0.1f + 0.5f);
    for (int32 i = 0; i < attempts; ++i)
    {
        if (!CanSpawn())
            break;
        float depth = 0.0f;
        const int32 vertex = PickSpawnCell(depth);
        if (vertex >= 0 && TerrainImpl::Exists() && vertex < TERRAINIMPL()->GetSize() * TERRAINIMPL()->GetSize())
            Spawn(vertex, depth, time);
    }
}
