#pragma once
// The build mode's undo history: every build action opens a step, records what it changes
// (objects placed or removed, ground heights, ground surfaces) and closes it; Undo applies
// the newest closed step backwards and keeps its inverse for Redo. At most ten closed steps
// are kept. The terrain's cells are refreshed through the build host (BuildHost).
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class CUndoSystemImpl : public Singleton<CUndoSystemImpl>
{
public:
    struct ObjectEntry
    {
        GameObjectPtr object;
        // The action removed the object and object is a detached copy; else it placed it.
        bool removed = false;
        // The action booked the object's price.
        bool charged = false;
    };
    struct SurfaceEntry
    {
        int32 type = 0;
        float weight = 0.0f;
        int32 cost = 0;
        bool changed = false;
    };
    struct Step
    {
        STDvector<ObjectEntry> objects;
        // The value each cell had before the step first changed it, by ascending cell once the
        // step is closed (while it is open, in the order recorded): a held brush records its
        // cells every step, and a node or a sort per cell cost more than the step.
        STDvector<std::pair<int32, float>> heights;
        std::map<int32, SurfaceEntry> surfaces;
        bool IsEmpty() const { return objects.empty() && heights.empty() && surfaces.empty(); }
        // Empties the lists and keeps their room.
        void Clear()
        {
            objects.clear();
            heights.clear();
            surfaces.clear();
        }
    };

    ~CUndoSystemImpl() override;

    // False while a step is open already.
    bool BeginStep();
    // False without an open step or when it recorded nothing: then it stays open for the
    // next action.
    bool EndStep();
    bool RecordPlaced(GameObjectPtr object, bool charged);
    // Keeps a copy of the object, taken before it goes.
    bool RecordRemoved(GameObjectPtr object, bool charged);
    // The cells' present heights (in terrain units), each cell's first record kept; the cells
    // in any order, repeats and cells outside the grid passed over.
    bool RecordGroundHeights(const STDvector<int32>& cells);
    bool RecordVertexHeights(const STDvector<std::pair<int32, float>>& vertices);
    bool RecordGroundSurfaces(const std::map<int32, SurfaceEntry>& entries);
    bool Undo();
    bool Redo();
    // Empties both queues and the open step (a new or reloaded terrain).
    void Clear();

    // A closed step not yet undone; a redo step.
    bool CanUndo() const { return static_cast<int32>(m_History.size()) > m_iUndoneCount; }
    bool CanRedo() const { return !m_RedoSteps.empty(); }
    bool HasOpenStep() const { return m_pOpenStep != nullptr; }
    bool IsReplaying() const { return m_bReplaying; }
    int32 GetHistorySize() const { return static_cast<int32>(m_History.size()); }
    int32 GetUndoneCount() const { return m_iUndoneCount; }

    static constexpr int32 kMaxSteps = 10;

private:
    // mode 1 undoes, 0 redoes; inverse gets the step that takes the change back (undo only).
    void ApplyObjects(const Step& step, Step* inverse, int32 mode);
    void ApplyHeights(const Step& step, Step* inverse);
    void ApplySurfaces(const Step& step, Step* inverse);

    template <typename List, typename CellOf> bool RecordHeights(const List& cells, CellOf cellOf);
    // The open step's heights by cell and their flags cleared.
    void CloseHeights(Step& step);

    int32 m_iUndoneCount = 0;
    std::unique_ptr<Step> m_pOpenStep;
    // The last step dropped from the history, emptied, for the next to open.
    std::unique_ptr<Step> m_pSpareStep;
    // One bit per grid cell, set for the cells whose height the open step holds.
    std::vector<uint64_t> m_HeightRecorded;
    std::size_t m_HeightRecordedCells = 0;
    std::deque<std::unique_ptr<Step>> m_History;
    std::deque<std::unique_ptr<Step>> m_RedoSteps;
    bool m_bReplaying = false;
};

CUndoSystemImpl* UNDOSYSTEM();
