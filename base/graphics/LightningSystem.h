#pragma once
// Lightning bolts of the scene weather. Until the bolt meshes are built it keeps the bolts
// it is given, start and end, and draws nothing.
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"

class LightningSystem
{
public:
    struct Bolt
    {
        NiPoint3 start;
        NiPoint3 end;
    };

    void AddBolt(const NiPoint3& start, const NiPoint3& end);
    void Clear() { m_Bolts.clear(); }

    STDvector<Bolt> m_Bolts; // live bolts in creation order
};
