#pragma once
// Lays fences with the "fencetool": a row of posts joined by parts along the path the base
// finds from the start to the cursor. The preview is real objects in the scene, neither
// active, paid nor linked, made, reused and removed on every move; a click commits them
// (FenceBuildControllerCommit.cpp) and the next segment starts where the last one ended.
// Plain fences sample the path where the ground turns; stepped ones choose their parts from
// the tool's list of part lengths. The bridge, catwalk and rail controllers build on it.
#include <set>
#include <string_view>

#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"
#include "game/build/CPathBuildController.h"

class CFenceBuildController : public CPathBuildController
{
public:
    CFenceBuildController() = default;

    bool Begin(GameObjectPtr tool) override;
    bool Update(GameObjectPtr tool) override;
    bool Commit(GameObjectPtr tool) override;
    void End() override;
    void TakeStartFromTool(GameObjectPtr tool) override;
    void SnapTargetPoint(GameObjectPtr tool, NiPoint3& point) override;
    // Where a post hanging from the pointer would stand: the post the first click placed hung
    // so, and the fence's end must meet the ground the same way.
    bool GetCursorPoint(GameObjectPtr tool, NiPoint3& point) override;

    virtual bool BuildPathPoints(GameObjectPtr tool, STDvector<NiPoint3>& points, const STDvector<NiPoint3>* given);
    virtual void CommitObject(GameObjectPtr object);
    virtual void RebuildDoors(GameObjectPtr object, std::set<uint32>& visited);
    virtual bool CheckCosts(GameObjectPtr tool);
    virtual void LinkParts();

    // The preview's steps, also used by the fence runs of the build tools.
    void LayOutFence(const STDvector<NiPoint3>& points, GameObjectPtr tool);
    void SyncObjectList(STDvector<uint32>& ids, std::size_t count, const WString& baseName, bool parts,
                        bool useEndPost);
    void UpdateSteppedParts(const STDvector<NiPoint3>& points, STDvector<uint32>& partIds, GameObjectPtr tool);
    static void PlacePosts(const STDvector<uint32>& postIds, const STDvector<NiPoint3>& points);
    static void PlaceParts(const STDvector<uint32>& partIds, const STDvector<uint32>& postIds,
                           const STDvector<NiPoint3>& points);
    void CheckJoinAngle(GameObjectPtr tool, bool atStart);
    // Sets a part between two points; the object classes stretch a part between its own ends.
    static void StretchPart(const GameObjectPtr& part, const NiPoint3& a, const NiPoint3& b,
                            bool useConnectionDistance, bool move);
    static void SetJoinRotation(GameObjectPtr a, GameObjectPtr b);

    void CommitObjects(STDvector<uint32>& ids);
    static void DiscardObjects(STDvector<uint32>& ids);
    static bool PostMeetsObject(const GameObjectPtr& post, const GameObjectPtr& object);

    static bool IsStepped(const GameObjectPtr& tool);
    // The folder the fence families' objects come from.
    static WString FenceFolder();

    // Within this of a length a segment takes that length's part.
    static constexpr float kStepTolerance = 10.0f;
    static constexpr float kDefaultMaxHeightChange = 50.0f;

    STDvector<uint32> m_PostIds;
    STDvector<uint32> m_PartIds;
    uint32 m_uiCursorPostId = 0;
    NiPoint3 m_kCursorPostSize = NiPoint3(1.0f, 1.0f, 1.0f);
    bool m_bHasEndPost = false;

protected:
    // A console record of the preview goes out once per activation of the tool, not per move.
    void ConsoleOnce(int32 line, std::u16string_view text);
    static void RemovePreviewObject(uint32 id);

    std::set<std::u16string_view> m_Reported;
    // Kept between moves so that a preview that follows the mouse allocates nothing new.
    STDvector<NiPoint3> m_Points;
    STDvector<NiPoint3> m_Corners;
    // The posts of one update, looked up once, and where the parts meet each: its
    // TRANSLATION with its DEEPNESS added back (x NaN until read); empty between updates.
    STDvector<GameObjectPtr> m_PostObjects;
    STDvector<NiPoint3> m_PostEnds;
    // The parts as the layout looked them up for the preview's length, in m_PartIds' order.
    STDvector<GameObjectPtr> m_PartObjects;
    // Each segment's heading in one update, NaN until it is worked out.
    STDvector<float> m_Headings;
    // What the last update placed: the points and the posts and parts on them.
    STDvector<NiPoint3> m_LastPoints;
    STDvector<uint32> m_LastPostIds;
    STDvector<uint32> m_LastPartIds;

private:
    // The layout; with partObjects, the parts it looks up for the length go there too.
    void LayOut(const STDvector<NiPoint3>& points, const GameObjectPtr& tool,
                STDvector<GameObjectPtr>* partObjects);
    // The next update places every post and part afresh.
    void ForgetPlacing()
    {
        m_LastPoints.clear();
        m_LastPostIds.clear();
        m_LastPartIds.clear();
    }
    // Post i on point i, turned by its heading; part i between the ends of its back and front
    // posts (or points i and i + 1; null for a post that is missing), turned by heading.
    static void PlacePost(const GameObjectPtr& post, std::size_t i, const STDvector<NiPoint3>& points,
                          float heading);
    static void PlacePart(const GameObjectPtr& part, const NiPoint3* back, const NiPoint3* front,
                          std::size_t i, const STDvector<NiPoint3>& points, float heading);
    // Where a part meets the post: its TRANSLATION with its DEEPNESS added back.
    static NiPoint3 PostEnd(const GameObjectPtr& post);
    static float PostHeading(std::size_t i, const STDvector<NiPoint3>& points);
};
