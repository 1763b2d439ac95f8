#pragma once
// The active build tool of build mode: its data folder and tool name, the terrain tools by
// name with the brush radii the player last chose, the bulldozer's probe, the object that
// hangs at the cursor and the path controller set. The build system starts, moves and ends
// tools through it; the terrain changes themselves are the terraform system's.
#include <map>
#include <memory>

#include "base/gameobject/GameObjectPtr.h"
#include "base/terrain/TerrainBrush.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class NiPoint3;
class PathControllerSet;
class PathEngineShape;

class CBuildToolsImpl : public Singleton<CBuildToolsImpl>
{
public:
    CBuildToolsImpl();
    ~CBuildToolsImpl() override;

    // Fills the tool tables once; always true.
    bool Initialize();
    // Frees the tool records, the probe and the path controller set.
    void Shutdown();

    // Activates a tool and makes its object; the id of the tool object, 0 when none. An
    // empty tool name changes nothing.
    uint32 StartTool(const WString& name, const WString& toolName, const WString& folder);
    void EndTool();
    void StopPathControllers();
    bool IsPathToolActive(const WString& toolName) const;
    bool IsPathEndOpen() const;
    // The height drag of the active path controller: true when it has started.
    bool BeginPath();
    // One move of the drag: the controller lifts the end and marks its tool free or blocked.
    bool DragPath();
    bool GetBrushRadius(float (&radius)[2]) const;
    // One minimum-radius step larger or smaller; the new probe.
    PathEngineShape* ResizeBrush(bool grow);
    void Bulldoze();
    // The price of the first terrain tool that paints way ground; 0 without one.
    int32 GetWayPrice() const;

    // Keeps the brush (or the placing object) under the mouse; true when a path
    // controller took the move.
    bool MovePlacingObject(uint32 attachedId, const NiPoint3& point);
    // The click: commits a way and restarts the tool; true when something took it.
    bool PlaceObject(uint32& toolObjectId);

    // The object and its children leave the drawn scene.
    void DetachFromScene(GameObjectPtr object);
    // A committed gate's doors, inventory, companion, fee and open lists; the tool places no
    // more of it.
    void FinishGate(const GameObjectPtr& gate);
    // A vehicle gate across a jambless rail: on the rail's line where the mouse ray meets the
    // rail's vertical plane, held within the rail's ends; false when the ray misses.
    static bool PutGateAcrossRail(const GameObjectPtr& gate, const GameObjectPtr& rail, const NiPoint3& ground);

    // A post or gate put into a fence piece: the piece gives way to two runs from its ends
    // to the new posts, recorded into the open undo step. False when the piece stays.
    bool ConnectToFence(GameObjectPtr placed, GameObjectPtr fence);
    // A built post of the fence family at the point, or extend beyond it along the piece; 0
    // when it cannot be made.
    uint32 CreateJamb(const WString& name, GameObjectPtr reference, const NiPoint3& point, float extend);
    // One run of the piece from its back (or front) end to offset short of the anchor; the
    // id of its last part, 0 when none is built.
    uint32 BuildWallRun(const NiPoint3& anchor, GameObjectPtr fence, uint32 linkPostId, bool backRun, float offset);

    std::map<WString, std::unique_ptr<TerrainBrush>> m_TerrainTools;
    WString m_sFolder;
    WString m_sToolName;
    WString m_sCursor;
    std::unique_ptr<PathControllerSet> m_pPathControllers;
    uint32 m_uiPlacingObjectId = 0;
    PathEngineShape* m_pBrushProbe = nullptr;
    float m_fGroundRadius[2] = {200.0f, 200.0f};
    float m_fTerraformRadius[2] = {200.0f, 200.0f};
    bool m_bBulldozing = false;
    bool m_bInitialized = false;

private:
    void MoveBrush(const NiPoint3& point);
    // Snaps the post, part or gate at the cursor; whether it may be placed there.
    bool PlacingObjectFits(const GameObjectPtr& placing, uint32 attachedId, const NiPoint3& ground);
    bool PlaceGate(const GameObjectPtr& gate, const GameObjectPtr& start, uint32& toolObjectId);
    void AddGateCompanions(const GameObjectPtr& gate);
    bool PlacePost(const GameObjectPtr& post, const GameObjectPtr& tool, const GameObjectPtr& start);
    // The preview leaves the collision world, the scene and the game.
    static void PlaceRemovePreview(uint32 id);
    void DestroyProbe();
    void CreateProbe();
    bool IsTerraformFamily() const;
    bool IsGroundFamily() const;
    // The remembered radii capped by the brush's maxima; the brush takes them, or its
    // minimum when that is not smaller.
    static void FitRadii(float (&remembered)[2], TerrainBrush& brush);
    void SetCursorTexture() const;
    uint32 StartWayTool(const WString& name, const WString& folder, const NiPoint3& hit);
    uint32 StartPathTool(const WString& name, const WString& folder, const NiPoint3& hit);
};

CBuildToolsImpl* BUILDTOOLS();
