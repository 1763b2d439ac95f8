#pragma once
// Helpers the build mode's files share: object look-up, the kind tests that decide which
// account books an object, the children an object carries, and the cells around a cell.
#include <utility>

#include "base/gameobject/GameObjectPtr.h"
#include "base/terrain/CellSet.h"
#include "base/utils/Types.h"

class GameObject;
class NiPoint3;

inline constexpr float kBuildHalfPi = 1.57079632679489661923f;
inline constexpr float kBuildTwoPi = 6.28318530717958647692f;
// The animation a built or held actor plays while it hangs in the air.
inline constexpr int32 kBuildHangAnimation = 161;
// The base terrain's rebuild kind of the ground overlay.
inline constexpr int32 kBuildOverlayRefresh = 4;

// The object of id, or none.
GameObjectPtr BuildFind(uint32 id);
// A new object of the data entry, or none (with "# in # not found" from source) when the
// folder has no such entry.
GameObjectPtr BuildCreate(const WString& name, const WString& folder, const char16_t* source);
// "plant", "animal" or "construction".
const char* BuildEconomyCategory(const GameObjectPtr& object);
// One of the level editor's dialogs is open.
bool BuildEditorOpen();
// The ids of CHILDIDLIST, LIMBIDLIST and LAYERIDLIST, in that order.
STDvector<uint32> BuildChildIds(const GameObject& object);
// The cell and its valid neighbours of an n x n grid.
void AddCellAndNeighbours(int32 cell, int32 n, CellSet& out);
// The same for many cells at once, each cell taken once and in ascending order, so that the set
// takes them in one pass. The scratch lists are the caller's, kept between calls, so that a held
// brush allocates nothing: seen is all zero between calls, one flag per cell of the cells'
// bounding box. The last cells asked for stay in kept, with their grid's side (0 for none) and
// their neighbourhood in the first found of cells, for the same cells asked again.
struct NeighbourScratch
{
    STDvector<int32> cells;
    STDvector<uint8> seen;
    STDvector<int32> spans;
    STDvector<int32> kept;
    int32 keptGrid = 0;
    std::size_t found = 0;
};
void AddCellsAndNeighbours(const STDvector<int32>& cells, int32 n, NeighbourScratch& scratch, CellSet& out);
// The cells of the pairs of an n x n grid in ascending order, each once (a cell outside the
// grid too).
void AscendingCells(const STDvector<std::pair<int32, float>>& pairs, int32 n, NeighbourScratch& scratch,
                    STDvector<int32>& out);
// Moves and turns through the collision world, which keeps POSITION and the agent with
// TRANSLATION and ROTATION; without one the variables alone change. Without renewBound the
// bound's centre is left to a caller that renews the whole bound next.
bool BuildMove(const GameObjectPtr& object, const NiPoint3& point, bool renewBound = true);
void BuildTurn(const GameObjectPtr& object, float heading);
// The object and its children leave the collision world and the scene (they stay in the game).
void BuildTakeOutOfScene(const GameObject& object);
// The ground point under the mouse where it is now, through the master camera; without a camera
// the graphics system's point of the last frame. That one lags the mouse by a frame, and on a
// slow frame the moves and the click of a path tool all come before the next one. The pick ray
// is raised by heightOffset (lowered when it is negative): an object that hangs with its top at
// the pointer stands where the lowered ray meets the ground, or on the ground under the pointer
// when the camera is lower than it hangs.
bool BuildMouseGroundPoint(NiPoint3& point, float heightOffset = 0.0f);
// The id of the object under the mouse; 0 without graphics or events.
uint32 BuildPickedUnderMouse();
// How far below the pointer an object that hangs from it stands: its GRIPHEIGHT, else twice its
// DIMENSION.z (its whole height), else 0; as the pick ray's offset, negative.
float BuildGripOffset(const GameObjectPtr& object);
// The active tool is one of the path tools (the terrain brushes not counted).
bool IsBuildPathTool(const WString& tool);
