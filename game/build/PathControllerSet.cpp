/*
 * Matches a tool object's "buildtool" string to one of six controllers and drives the one chosen.
 * Select records the slot and the tool, Run starts the build, Update passes mouse moves on, and
 * Stop ends the build and forgets both. Run and Update return false until a Select has matched, so
 * Select comes first.
 */
#include "game/build/PathControllerSet.h"

#include <string_view>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/build/CBridgeBuildController.h"
#include "game/build/CCatWalkBuildController.h"
#include "game/build/CFenceBuildController.h"
#include "game/build/CRailBuildController.h"
#include "game/build/CWayBuildController.h"

namespace
{
// In the order the names are compared.
constexpr struct
{
    std::string_view name;
    int32 slot;
} kPathTools[] = {{"catwalktool", 2}, {"bridgetool", 1}, {"fencetool", 0},
                  {"waytool", 3},     {"railtool", 4},   {"bridgewaytool", 5}};
} // namespace

PathControllerSet::PathControllerSet()
{
    for (int32 slot = 0; slot < kSlots; ++slot)
        m_Controllers[static_cast<std::size_t>(slot)] = std::make_unique<CPathBuildController>();
    m_Controllers[0] = std::make_unique<CFenceBuildController>();
    m_Controllers[1] = std::make_unique<CBridgeBuildController>();
    m_Controllers[2] = std::make_unique<CCatWalkBuildController>();
    m_Controllers[3] = std::make_unique<CWayBuildController>();
    m_Controllers[4] = std::make_unique<CRailBuildController>();
    m_Controllers[5] = std::make_unique<CRailBuildController>();
}

PathControllerSet::~PathControllerSet() = default;

void PathControllerSet::Select(GameObjectPtr tool)
{
    if (!tool || !tool->HasVariable<String>("buildtool"))
        return;
    const String& value = tool->GetVariable<String>("buildtool");
    // The match is exact and case-sensitive: "RailTool" would leave the earlier choice in force.
    const std::string_view name(value.data(), value.size());
    for (const auto& entry : kPathTools)
        if (entry.name == name)
        {
            m_iActive = entry.slot;
            m_pTool = std::move(tool);
            return;
        }
}

bool PathControllerSet::Run()
{
    CPathBuildController* active = GetActive();
    return active && m_pTool && active->Start(m_pTool);
}

bool PathControllerSet::Update()
{
    CPathBuildController* active = GetActive();
    if (!active || !m_pTool)
        return false;
    // A height drag still under way ends before the move reaches the controller.
    if (active->IsHeightDragActive())
        active->EndHeightDrag();
    return active->MouseMove(m_pTool);
}

void PathControllerSet::Stop()
{
    CPathBuildController* active = GetActive();
    if (!active)
        return;
    // End runs for a started build only, but slot and tool are forgotten either way. A second Stop
    // finds no active controller and returns at once.
    if (active->m_bActive)
    {
        active->End();
        active->m_bActive = false;
    }
    m_iActive = kNone;
    m_pTool = GameObjectPtr();
}
