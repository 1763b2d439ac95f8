#pragma once
// The build mode inside a location: the build object that hangs under the mouse while the
// player looks for a spot, its placement rules and marks, placing, picking up, carrying and
// removing objects, and the connection points of fences. The undo history is
// CUndoSystemImpl's; the path and terrain tools are the build tools' (CBuildToolsImpl), the
// ground marks the terraform system's. What it needs of the game above it (the avatar, the
// build menu) goes through the build host (BuildHost).
//   BuildSystemImpl.cpp           the core: build item, build object, cancel, editor keys
//   BuildSystemImplPlacement.cpp  snapping, the spot test, marks, influence areas
//   BuildSystemImplPlace.cpp      placing, picking up, carrying, deleting, (un)registering
//   BuildSystemImplCreate.cpp     the build object and its attachments
#include "base/terrain/CellSet.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"

class Config;

class BuildSystemImpl : public Singleton<BuildSystemImpl>
{
public:
    // The online steps (BuildSystemOnline.cpp): a client's placement and removal go to the
    // location service, which makes and removes the objects for every client; nothing changes
    // here. A ground change goes to the clients on a location service (its cells), to the
    // location service on a client (the client's cells), nowhere offline.
    void SendPlacement(GameObjectPtr object);
    // After a placement sent, the build object in hand gives its id up to the placed object
    // the service makes under it: the same item stands in hand again under a new id, where it
    // was and turned as it was. False when the item can no longer be made.
    bool RenewBuildObject(GameObjectPtr build);
    void SendRemoval(uint32 id);
    static void SendGroundUpdate(const STDvector<int32>& serviceCells, const STDvector<int32>& clientCells);
    // Reads "gridsnapinterval", "mousemovethreshold" and "mousemovespecialdelay" of the
    // data object "buildsystem" in "." when present; always true.
    bool Initialize();

    // --- the build item and the build object (BuildSystemImpl.cpp) ---
    // Ends what was being built and selects the folder of the next items.
    void SetBuildFolder(const WString& folder);
    // Makes the build object of item name in the build folder (or starts its tool); a
    // waypoint item needs the way it belongs to as parentId. False when nothing was made.
    bool StartBuild(const WString& name, uint32 parentId);
    // One mouse move over the terrain point: true when the build object stands on a valid spot.
    bool FollowMouse(const NiPoint3& point);
    // The rail and bridgeway tools' drag; always false.
    bool DragPathTool();
    // Turns the build object; with grid snap in 45-degree steps of the accumulated angle.
    void RotateBuildObject(float delta);
    // Leaves build mode; false only when a held actor cannot be put down.
    bool Cancel();
    // Removes object id, or the build object for 0 (a picked-up object only leaves the scene).
    void RemoveBuildObject(uint32 id);
    // The left button was released after a placement; always true.
    bool EndStroke();
    void BeginTerrainStroke();
    void SetHoverObject(uint32 id);
    // The object becomes the focus system's; the arrow shows only while the level editor is
    // open. The terrain tool's extents follow the object's DIMENSION.
    void FocusObject(GameObjectPtr object, bool showArrow, bool rectangular);
    // The level editor's cell pick: marks the cell nearest to (x, y).
    void SelectCell(float x, float y);
    void ResetCellSelection();
    // The editor keys: turn or shift an object, reverted when the new spot is not valid.
    bool RotateFocusedObject(float delta);
    bool NudgeObject(uint32 id, float dx, float dy, float dz, bool objectRelative);
    void NudgeSelection(float dx, float dy, float dz);
    // FRONTTRANSLATION and BACKTRANSLATION := the fence's ends, DIMENSION.x before and behind
    // TRANSLATION along its heading.
    void UpdateFenceConnectionPoints(GameObjectPtr fence);
    // The placing of an influence area, or a drag, ends: mode 0 and the standard cursor.
    void ResetMode();

    // --- placement rules and marks (BuildSystemImplPlacement.cpp) ---
    // Moves the object to point by its kind's height rules and the grid; true on a valid spot.
    bool MoveBuildObjectTo(GameObjectPtr object, const NiPoint3& point);
    // Rounds x and y to the grid of interval (the footprint's edges on grid lines when it is
    // at least one step wide) and takes z from the terrain.
    static void SnapToGrid(float interval, bool alignFootprint, const NiPoint3* halfExtent, NiPoint3& position);
    bool IsPlaceable(GameObjectPtr object) const;
    bool IsConstructionAllowed(const STDvector<GameObjectPtr>& objects) const;
    // White and "mfree" on a valid spot, red and "mlocked" on a blocked one.
    void SetPlacementMark(bool valid, GameObjectPtr object);
    void ShowInfluence(GameObjectPtr object);
    bool HasInfluenceArea(GameObjectPtr object) const;

    // --- placing, picking up and removing (BuildSystemImplPlace.cpp) ---
    // Places a copy of the build object (the build object stays), or the moved object.
    bool Place();
    // The existing object becomes the build object, to be moved with the mouse.
    bool PickUpObject(uint32 id);
    void HoldActor(uint32 id);
    // False when the held actor's spot is not valid (it stays held).
    bool DropHeldActor(bool skipStaff);
    void DeleteFocusedObject();
    // One undo step per object.
    void DeleteSelectedObjects();
    bool RegisterPlacedObject(uint32 id);
    bool UnregisterObject(uint32 id);
    static bool IsObjectRegistered(GameObjectPtr object);
    void DetachChildren(uint32 id);
    // Dung and waste filed in the cells go, unbooked.
    static void RemoveDungIn(const CellSet& cells);

    // --- the build object (BuildSystemImplCreate.cpp) ---
    // The id of the new object with its linked object and attachments; 0 when none was made.
    uint32 CreateBuildObject(const WString& name, const WString& folder, const NiPoint3& position, float heading,
                             int64 lifeCount);
    // The missing default attachments; false without DEFAULTATTACHMENTLIST.
    bool AddDefaultAttachments(GameObjectPtr object);

    // Something is held or being placed.
    bool HasObjectInHand() const { return m_uiBuildObjectId != 0 || m_uiHeldActorId != 0; }
    const WString& GetBuildFolder() const { return m_sBuildFolder; }
    const WString& GetBuildName() const { return m_sBuildName; }
    const WString& GetToolName() const { return m_sToolName; }
    void SetGridBased(bool grid) { m_bGridBased = grid; }

    // The input state: 0 the build object follows the mouse, 1 it turns by dragging, 2 the
    // selected object's influence area is being placed, 3 a path tool drags.
    int32 m_iMode = 0;
    // The grid snap switch of the build menu.
    bool m_bGridBased = false;
    // The object being built (or the path tool's object) and the actor held by hand; 0 none.
    uint32 m_uiBuildObjectId = 0;
    uint32 m_uiHeldActorId = 0;
    uint32 m_uiHoverObjectId = 0;
    // The build object is an existing object that was picked up.
    bool m_bMovingExisting = false;
    float m_fRotationAccumulator = 0.0f;
    float m_fGridSnapInterval = 50.0f;
    float m_fHeightOffset = 0.0f;
    // The location's drag detection: pixels of movement and ticks held before a press drags.
    uint32 m_uiMouseMoveThreshold = 20;
    uint32 m_uiMouseMoveSpecialDelay = 3;
    // The ids of the objects the path tools are placing; empty while none are.
    STDvector<uint32> m_placementList;

private:
    // StartBuild's steps: a "buildtool" item's tool, where the build object starts, the
    // heading that faces the camera, and the build object's set-up once it is made.
    bool StartTool(Config& config, const WString& name);
    bool GetStartPosition(NiPoint3& p) const;
    static float CameraFacingHeading(const NiPoint3& p);
    void SetUpBuildObject(GameObjectPtr build, uint32 parentId);
    bool AddDefaultAttachments(GameObjectPtr object, int32 depth);
    uint32 CreateBuildObject(const WString& name, const WString& folder, const NiPoint3& position, float heading,
                             int64 lifeCount, int32 depth);
    // Moves the build object to a fresh random entry of its GRAPHICARRAY.
    void RandomizeMorphState(GameObjectPtr object);
    // The copy's steps after it was made: its dung, water, actor, undo, climate and doors.
    void SetUpPlacedObject(GameObjectPtr build, GameObjectPtr placed);
    // The spot test and the mark of the object where it stands; true on a valid spot.
    bool MarkSpot(GameObjectPtr object);
    void RemoveDungUnder(GameObjectPtr object);
    void PlayPlacementSound(GameObjectPtr object);
    void ApplyRandomDirection(GameObjectPtr object);
    // Destroys one object in an undo step of its own; false when the walk must stop.
    bool DeleteObject(GameObjectPtr object);

    WString m_sToolName;
    WString m_sBuildFolder;
    WString m_sBuildName;
};

BuildSystemImpl* BUILDSYSTEM();
