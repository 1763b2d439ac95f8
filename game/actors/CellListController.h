#pragma once
// The candidate lists of ground cells an animal, visitor or passenger may use (rock and
// water sides, water, mud, lawn, way sides): each list of cell indices with a value per cell,
// best first, and a cursor that walks the list once per rating pass. The object scan hands in
// new cells through NEWCELLLIST; the update files them under the lists of the object's needs,
// drops cells that lost their kind or lie out of range, and rates a few entries per update by
// what the cell offers and how far the path to it is. The actor controllers read the lists
// from the front.
#include "base/ai/AIController.h"
#include "base/ai/ListRange.h"
#include "base/gameobject/AnimCode.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/gameobject/NeedCode.h"
#include "base/gameobject/VariableTypes.h"
#include "base/utils/Types.h"
#include "platform/pathengine/cPosition.h"

class GameObject;

class CellListController : public AIController
{
public:
    // The three variables of one list and the cell kind it keeps.
    struct CellList
    {
        HashKey cells;
        HashKey values;
        HashKey cursor;
        int32 kind;
    };
    static const CellList kRockSide;
    static const CellList kWaterSide;
    static const CellList kWaySide;
    static const CellList kSwimWater;
    static const CellList kMud;
    static const CellList kLawn;
    static const CellList kWorkCell;

    // The cells of a list are vectors of int, as the object model declares them and saves
    // keep them; every reader goes through this kind, not the default of an int32 vector.
    static constexpr VariableType kCellsKind = VAR_INT_VECTOR;
    // The list's cells, or null when the object lacks the list.
    static STDvector<int32>* FindCells(GameObject& object, HashKey list);
    static const STDvector<int32>* FindCells(const GameObject& object, HashKey list);

    bool Initialize() override;
    // Nothing while the object is COLLIDING.
    void OnUpdate(GameObjectPtr object) override;

    // The cursor goes back to 0 when it stands at or past the end of the list (a missing list
    // counts as empty); nothing without a cursor.
    static void RestartCursor(GameObjectPtr object, HashKey listKey, HashKey cursorKey);

    // The steps of an update, open for the tests.
    void IntegrateNewCells(GameObjectPtr object);
    // The new entry starts at 0; a positive offer within the influence is rated next.
    static void AddCell(GameObjectPtr object, GameObjectPtr cellObject, const CellList& list, int32 cell,
                        float value);
    static void RemoveCellAt(GameObjectPtr object, const CellList& list, std::size_t index);
    void RefreshCellList(GameObjectPtr object, const CellList& list);
    void EvaluateNextCell(GameObjectPtr object, const CellList& list, NeedCode need, int32 budget);
    void EvaluateNextWaySideCell(GameObjectPtr object, const CellList& list, int32 budget);
    void EvaluateNextCellByDistance(GameObjectPtr object, const CellList& list, float range);
    // The use code (0: the cell object cannot serve the need) and the value offered; need 0
    // is standing, 1.0. Without an actor controller 0.
    static AnimCode EvaluateCellForNeed(GameObjectPtr object, GameObjectPtr cellObject, NeedCode need, float& value);

    bool IsWithinMaxRange(GameObjectPtr object, GameObjectPtr other) const;
    const ListRange& GetRange() const { return m_Range; }

private:
    // The entry at the cursor rated and sorted in; shared by the need and way-side ratings.
    // checked: the length of the rated part already re-checked or rated in this update; the
    // re-check starts there, and the length is left as far as the step got.
    void EvaluateAtCursor(GameObjectPtr object, const CellList& list, NeedCode need, bool byNeed, int32 budget,
                          uint32& checked);
    bool IsWithinMaxRangeOf(const cPosition& own, const GameObject& other) const;

    ListRange m_Range;
};
