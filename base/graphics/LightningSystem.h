#pragma once
// Lightning bolts of the scene weather. Until the bolt meshes are built it keeps the bolts
// it is given, start and end, and draws nothing.
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"

class NiCamera;

class LightningSystem
{
public:
    struct Bolt
    {
        NiPoint3 start;
        NiPoint3 end;
    };

    // Clears and rebuilds the system for the settings; true.
    bool Configure(uint32 tesselation, float radius, float duration, float startFading, const WString& texture,
                   float fuzziness, float swing, float stretch, float splitChance, uint32 maxSplits,
                   uint32 splitLength, float alpha);
    void AddBolt(const NiPoint3& start, const NiPoint3& end);
    // Ages the bolts to time.
    void Update(float time);
    // The bolts with life left.
    void Draw(NiCamera* camera);
    void Clear() { m_Bolts.clear(); }

    STDvector<Bolt> m_Bolts; // live bolts in creation order
};
