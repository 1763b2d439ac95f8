#pragma once
// The build mode's placing of objects. So far the connection points of fences (the ends at
// which segments join, which activation refreshes from the segment's size) and what the
// selection needs of it: the focus object with its ground highlight, the influence area of
// a selected object, the spot test and the input state the location's mouse reads. The
// build object itself, the held actor and their tools come with the build tools.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class BuildSystemImpl : public Singleton<BuildSystemImpl>
{
public:
    // Always true.
    bool Initialize();
    // FRONTTRANSLATION and BACKTRANSLATION := the ends of the fence along its heading,
    // DIMENSION.x before and behind TRANSLATION. How far joined segments overlap
    // (CONNECTIONDISTANCE) comes with the build tools.
    void UpdateFenceConnectionPoints(GameObjectPtr fence);
    // Whether placing the object shows its influence area on the ground: staff, heat
    // radiators and cooling units.
    bool ShowsInfluenceArea(GameObjectPtr object) const;

    // The object becomes the focus system's; the arrow shows only while the level editor is
    // open, the ground mark is rectangular or round. The terrain tool's extents follow the
    // object's DIMENSION (at least 75 + 15 on each side, never below the tool's least).
    void FocusObject(GameObjectPtr object, bool showArrow, bool rectangular);
    // The object's influence area on the ground, when it has one or is being built.
    void ShowInfluence(GameObjectPtr object);
    // The spot test: anything in the level editor; otherwise an actor or obstacle must not
    // collide where it stands. The economy's building locks and the cell tests come with
    // the build tools.
    bool IsPlaceable(GameObjectPtr object) const;

    // The placing of an influence area, or a drag, ends: the mode goes back to 0 and the
    // cursor to the standard one.
    void ResetMode();

    // --- taking things into the hand (what the build menu's lists start; the tools that
    // move them with the mouse come with the build tools) ---
    // The actor becomes the one held by hand, its gravity off.
    void HoldActor(uint32 id);
    // The existing object becomes the one being placed.
    void PickUpObject(uint32 id);
    // Later builds take their data objects from this folder; ends what was in hand.
    void SetBuildFolder(const WString& folder);
    // A new object of the data object of that name in the build folder is to be placed.
    void StartBuild(const WString& name, int32 mode);
    // Something is held or being placed.
    bool HasObjectInHand() const { return m_uiBuildObjectId != 0 || m_uiHeldActorId != 0; }
    const WString& GetBuildFolder() const { return m_sBuildFolder; }
    const WString& GetBuildName() const { return m_sBuildName; }

    // The input state: 0 the build object follows the mouse, 1 it turns by dragging, 2 the
    // selected object's influence area is being placed, 3 a path tool drags.
    int32 m_iMode = 0;
    // Built objects snap to the cell grid.
    void SetGridBased(bool grid) { m_bGridBased = grid; }
    bool m_bGridBased = false;
    // The object being built and the actor picked up by hand; 0 for none.
    uint32 m_uiBuildObjectId = 0;
    uint32 m_uiHeldActorId = 0;
    // The ids of the objects being placed; empty while nothing is (the placing itself comes
    // with the build tools).
    STDvector<uint32> m_placementList;

private:
    WString m_sBuildFolder;
    WString m_sBuildName;
};

BuildSystemImpl* BUILDSYSTEM();
