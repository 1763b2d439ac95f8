#pragma once
// The build tools' one set of path build controllers: it routes the tool object of the active
// path tool to the controller its "buildtool" names and holds the tool object while that
// controller works on it. Slot 0 lays fences, 1 bridges, 2 catwalks, 3 draws ways, and 4 and 5
// lay rails and bridge ways (two instances, so neither's state leaks into the other).
#include <array>
#include <memory>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "game/build/CPathBuildController.h"

class PathControllerSet
{
public:
    static constexpr int32 kSlots = 6;
    static constexpr int32 kNone = kSlots;

    PathControllerSet();
    ~PathControllerSet();

    // A tool whose "buildtool" names none of the six leaves the set as it is.
    void Select(GameObjectPtr tool);
    bool Run();
    bool Update();
    void Stop();

    CPathBuildController* GetActive() const
    {
        return m_iActive < kSlots ? m_Controllers[static_cast<std::size_t>(m_iActive)].get() : nullptr;
    }
    CPathBuildController* GetController(int32 slot) const
    {
        return slot >= 0 && slot < kSlots ? m_Controllers[static_cast<std::size_t>(slot)].get() : nullptr;
    }
    const GameObjectPtr& GetToolObject() const { return m_pTool; }
    int32 GetActiveIndex() const { return m_iActive; }

private:
    GameObjectPtr m_pTool;
    std::array<std::unique_ptr<CPathBuildController>, kSlots> m_Controllers;
    int32 m_iActive = kNone;
};
