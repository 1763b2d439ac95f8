#pragma once
// Casts a world-space ray into a subtree: branches whose world bounds the ray misses are
// skipped; what remains is recorded by bound or by triangle as the settings say. Callers
// set the fields directly and read the results from m_kHits (slot 0 is the nearest when
// the results are ordered).
#include <cstdint>

#include "engine/collision/NiPickHit.h"
#include "engine/main/NiPtrArray.h"

class NiNode;
class NiSwitchNode;
class NiTriBasedGeom;

class NiPicker
{
public:
    enum HitMode : std::uint32_t
    {
        ALL_HITS = 0,
        FIRST_HIT = 1,
    };
    enum Order : std::uint32_t
    {
        ORDERED = 0,
        UNORDERED = 1,
    };
    enum TestDepth : std::uint32_t
    {
        BOUNDS_ONLY = 0,
        TRIANGLES = 1,
    };
    enum ResultSpace : std::uint32_t
    {
        MODEL_SPACE = 0,
        WORLD_SPACE = 1,
    };

    NiPicker();
    ~NiPicker();
    NiPicker(const NiPicker&) = delete;
    NiPicker& operator=(const NiPicker&) = delete;

    void ClearHits();
    // True when hits exist after the pick; with append the earlier ones stay and are
    // ordered with the new ones.
    bool PickAlongRay(const NiPoint3& origin, const NiPoint3& direction, bool append);
    // A new result for the object in the first free slot, which becomes the last hit.
    NiPickHit* AddHit(NiAVObject* object);

    HitMode m_eHitMode = ALL_HITS;
    Order m_eOrder = ORDERED;
    TestDepth m_eTestDepth = TRIANGLES;
    ResultSpace m_eResultSpace = WORLD_SPACE;
    bool m_bFrontFacesOnly = true;
    bool m_bSkipAppCulled = false;
    NiRefPtr<NiAVObject> m_spTarget;
    NiPtrArray<NiPickHit> m_kHits;
    NiPickHit* m_pkLastHit = nullptr;
    bool m_bWantTexCoords = false;
    bool m_bWantNormal = false;
    bool m_bWantVertexNormals = false;
    bool m_bWantColor = false;

private:
    bool PickObject(const NiPoint3& origin, const NiPoint3& direction, NiAVObject* object);
    bool PickNode(const NiPoint3& origin, const NiPoint3& direction, NiNode* node);
    bool PickSwitchNode(const NiPoint3& origin, const NiPoint3& direction, NiSwitchNode* node);
    bool PickGeometry(const NiPoint3& origin, const NiPoint3& direction, NiTriBasedGeom* geometry);
    // FIRST_HIT with UNORDERED ends the walk at the first hit.
    bool StopsEarly() const;
    void KeepNearest();
    void SortByDistance();
};
