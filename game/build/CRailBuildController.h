#pragma once
// Lays rails and bridge ways ("railtool", "bridgewaytool"): a chain of rail parts from the
// start to the cursor, segment after segment as a fence, but on a height profile that climbs
// and falls within the tool's pitch, may be lifted by dragging the mouse, never dips below
// the ground and bends into the rail it starts from or ends on; repeated decorations
// (sleepers, pillars) ride along and are committed with it. A segment whose parts come too
// close to other objects above or below turns red and cannot be placed. The profile and the
// decorations are in RailBuildControllerProfile.cpp; the path points, part placement and the
// commit of single objects are the fence's.
#include "engine/main/NiPoint3.h"
#include "game/build/CFenceBuildController.h"

// A direction in the vertical plane along the path: horizontal distance, height change.
struct RailSlope
{
    float d = 0.0f;
    float h = 0.0f;
};

class CRailBuildController : public CFenceBuildController
{
public:
    CRailBuildController() = default;
    ~CRailBuildController() override = default;

    bool IsHeightDragActive() override { return m_bHeightDrag; }
    void EndHeightDrag() override { m_bHeightDrag = false; }
    bool IsEndOpen() override;
    bool Begin(GameObjectPtr tool) override;
    bool Update(GameObjectPtr tool) override;
    bool Commit(GameObjectPtr tool) override;
    void End() override;
    bool DragHeight(GameObjectPtr tool) override;
    bool GetCursorPoint(GameObjectPtr tool, NiPoint3& point) override;
    void MarkBlocked(GameObjectPtr tool) override;
    void MarkClear(GameObjectPtr tool) override;
    void SnapTargetPoint(GameObjectPtr tool, NiPoint3& point) override;
    void LinkParts() override;

    // The profile (RailBuildControllerProfile.cpp).
    static RailSlope CatmullRom(const RailSlope& q0, const RailSlope& q1, const RailSlope& q2, const RailSlope& q3,
                                float t);
    static NiPoint3 PointAtDistance(const STDvector<NiPoint3>& points, float d);
    // The start slope, and the end slope when hasEnd; may move the end height onto an end object.
    void ComputeSlopes(const GameObjectPtr& tool, const STDvector<NiPoint3>& points, RailSlope& start, RailSlope& end,
                       bool& hasEnd);
    // Resamples the points between the start and the end height; a step that cannot advance
    // takes the default.
    void ComputeHeightProfile(const RailSlope* end, STDvector<NiPoint3>& points, float step, float maxAngle,
                              const RailSlope& start);
    // Every kind of the tool's decoration list along the points.
    void PlaceAllDecorations(const GameObjectPtr& tool, const STDvector<NiPoint3>& points);
    void PlaceDecorations(std::size_t kind, const GameObjectPtr& tool, const String& name, float spacing,
                          const NiPoint3& offset, const STDvector<NiPoint3>& points);
    void LinkDecorations();
    void CommitDecorations();
    void DiscardDecorations();

    // The clearance of every part but the first against what overlaps it; sets the blocked flag.
    void CheckClearance(float clearance);
    // Whether the other object lies closer above or below the part than the clearance allows.
    static bool IsTooClose(const GameObjectPtr& part, const GameObjectPtr& other, float clearance);

    static constexpr float kDefaultPitch = 0.75f;
    static constexpr float kDefaultBoundary = 100.0f;
    static constexpr float kDefaultMaxHeight = 500.0f;
    static constexpr float kDefaultStep = 100.0f;
    static constexpr float kDefaultMaxAngle = 1.0f;
    static constexpr float kDefaultTraverseHeight = 10000.0f;
    // Decorations stay off where the rail runs this close above the ground.
    static constexpr float kDecorationGroundGap = 10.0f;
    // A gate open for vehicles this close to the rail's height lets it pass.
    static constexpr float kGateLevel = 0.5f;

    struct Decoration
    {
        uint32 id = 0;
        int32 segment = -1;
    };

    float m_fStartHeight = 0.0f;
    float m_fEndHeight = 0.0f;
    float m_fPathLength = 0.0f;
    bool m_bBlocked = false;
    bool m_bHeightDrag = false;
    NiPoint3 m_kDragNormal = NiPoint3(1.0f, 0.0f, 0.0f);
    float m_fDragConstant = 0.0f;
    NiPoint3 m_kDragAnchor = NiPoint3(0.0f, 0.0f, 0.0f);
    STDvector<STDvector<Decoration>> m_Pools;

private:
    void Tint(const GameObjectPtr& part, bool blocked) const;
    // PointAtDistance over the lengths kept in m_Lengths and m_Distances; segment is where the
    // search starts and is left at the segment found, since the profile's distances mostly grow.
    NiPoint3 PointAlong(const STDvector<NiPoint3>& points, float d, std::size_t& segment) const;
    // A decoration kind's data entry, read once per name rather than on every move.
    struct DecorationData
    {
        String name;
        WString file;
        WString folder;
        bool exists = false;
        bool hasDimension = false;
        NiPoint3 dimension = NiPoint3(0.0f, 0.0f, 0.0f);
        float deepness = 0.0f;
    };
    const DecorationData& FindDecorationData(std::size_t kind, const String& name);
    STDvector<DecorationData> m_DecorationData;
    STDvector<float> m_Lengths;
    // Kept between updates so that a moving preview allocates nothing new.
    STDvector<NiPoint3> m_ProfileInput;
    STDvector<float> m_Pieces;
    STDvector<float> m_Distances;
    STDvector<GameObjectPtr> m_PartObjects;
};
