#include "game/build/BuildShared.h"

#include <algorithm>

#include "base/ai/CollisionSystemImpl.h"
#include "base/application/Application.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MathFunctions.h"

GameObjectPtr BuildFind(uint32 id)
{
    GameObjectPtr object;
    if (id && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

const char* BuildEconomyCategory(const GameObjectPtr& object)
{
    if (object->GetBoolVariable(PLANT))
        return "plant";
    return object->GetBoolVariable(ANIMAL) ? "animal" : "construction";
}

bool BuildMouseGroundPoint(NiPoint3& point, float heightOffset)
{
    if (!GraphicSystemImpl::Exists())
        return false;
    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    const bool camera = CameraSystemImpl::Exists() && CAMERASYSTEM()->GetMasterCamera();
    // Under a camera lower than the hanging object the lowered ray meets no ground: the object
    // stands on the ground under the pointer instead.
    if (camera)
        return graphics->GetGroundPointUnderMouse(point, heightOffset) ||
               (heightOffset != 0.0f && graphics->GetGroundPointUnderMouse(point, 0.0f));
    point = graphics->m_kMouseGroundPoint;
    return graphics->m_bMouseGroundPointValid;
}

float BuildGripOffset(const GameObjectPtr& object)
{
    if (!object)
        return 0.0f;
    if (object->HasVariable<float>(GRIPHEIGHT))
        return -object->GetVariable<float>(GRIPHEIGHT);
    if (object->HasVariable<NiPoint3>(DIMENSION))
        return -2.0f * object->GetVariable<NiPoint3>(DIMENSION).z;
    return 0.0f;
}

bool BuildEditorOpen()
{
    auto* application = dynamic_cast<Application*>(GetBaseApplication());
    return application && application->IsDialogActive();
}

STDvector<uint32> BuildChildIds(const GameObject& object)
{
    STDvector<uint32> ids;
    for (const HashKey list : {CHILDIDLIST, LIMBIDLIST, LAYERIDLIST})
        if (object.HasVariable<STDvector<uint32>>(list))
            for (const uint32 id : const_cast<GameObject&>(object).GetVariable<STDvector<uint32>>(list))
                ids.push_back(id);
    return ids;
}

void AddCellsAndNeighbours(const STDvector<int32>& cells, int32 n, NeighbourScratch& scratch, CellSet& out)
{
    scratch.cells.clear();
    if (n <= 0 || cells.empty())
        return;
    scratch.seen.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
    int32 left = n, right = -1, top = n, bottom = -1;
    for (const int32 cell : cells)
    {
        const int32 x = cell % n, y = cell / n;
        const int32 x0 = std::max(x - 1, 0), x1 = std::min(x + 1, n - 1);
        const int32 y0 = std::max(y - 1, 0), y1 = std::min(y + 1, n - 1);
        if (x0 > x1 || y0 > y1)
            continue;
        left = std::min(left, x0);
        right = std::max(right, x1);
        top = std::min(top, y0);
        bottom = std::max(bottom, y1);
        for (int32 row = y0; row <= y1; ++row)
            for (int32 column = x0; column <= x1; ++column)
                scratch.seen[static_cast<std::size_t>(row * n + column)] = 1;
    }
    if (right < 0)
        return;
    // A brush's cells lie close together: reading the flags of their bounding box row by row
    // gives them in ascending order without a sort, for about the cost of marking them. Cells
    // spread far apart are sorted instead.
    const std::size_t box = static_cast<std::size_t>(right - left + 1) * static_cast<std::size_t>(bottom - top + 1);
    if (box <= 8 * cells.size())
    {
        for (int32 row = top; row <= bottom; ++row)
            for (int32 column = left; column <= right; ++column)
            {
                uint8& seen = scratch.seen[static_cast<std::size_t>(row * n + column)];
                if (seen)
                    scratch.cells.push_back(row * n + column);
                seen = 0;
            }
    }
    else
    {
        for (const int32 cell : cells)
        {
            const int32 x = cell % n, y = cell / n;
            for (int32 row = std::max(y - 1, 0); row <= std::min(y + 1, n - 1); ++row)
                for (int32 column = std::max(x - 1, 0); column <= std::min(x + 1, n - 1); ++column)
                {
                    uint8& seen = scratch.seen[static_cast<std::size_t>(row * n + column)];
                    if (seen)
                        scratch.cells.push_back(row * n + column);
                    seen = 0;
                }
        }
        std::sort(scratch.cells.begin(), scratch.cells.end());
    }
    out.insert(scratch.cells.begin(), scratch.cells.end());
}

void AddCellAndNeighbours(int32 cell, int32 n, CellSet& out)
{
    if (n <= 0)
        return;
    const int32 x = cell % n, y = cell / n;
    for (int32 dy = -1; dy <= 1; ++dy)
        for (int32 dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && x + dx < n && y + dy >= 0 && y + dy < n)
                out.insert((y + dy) * n + x + dx);
}

bool IsBuildPathTool(const WString& tool)
{
    for (const char16_t* name : {u"waytool", u"fencetool", u"bridgetool", u"catwalktool", u"railtool",
                                 u"bridgewaytool"})
        if (tool == name)
            return true;
    return false;
}

bool BuildMove(const GameObjectPtr& object, const NiPoint3& point)
{
    if (CollisionSystemImpl::Exists())
        return COLLISIONSYSTEM()->MoveObjectTo(object, point);
    object->GetVariable<NiPoint3>(TRANSLATION) = point;
    return true;
}

void BuildTurn(const GameObjectPtr& object, float heading)
{
    if (CollisionSystemImpl::Exists())
    {
        COLLISIONSYSTEM()->SetObjectRotation(object, heading);
        return;
    }
    WrapAngle(heading);
    object->GetVariable<NiPoint3>(ROTATION).z = heading;
}

void BuildTakeOutOfScene(const GameObject& object)
{
    STDvector<uint32> ids = BuildChildIds(object);
    ids.insert(ids.begin(), object.GetId());
    for (const uint32 id : ids)
    {
        if (CollisionSystemImpl::Exists())
            COLLISIONSYSTEM()->RemoveObject(id);
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->RemoveObject(id);
    }
}

GameObjectPtr BuildCreate(const WString& name, const WString& folder, const char16_t* source)
{
    GameObjectPtr object;
    if (GameObjectHost::Get()->HasDataEntry(name, folder))
        GameObjectManager::GetInstance()->CreateObject(&object, name, folder, 0);
    if (!object)
        ErrorAt(source, __LINE__)->DebugFormat(u"# in # not found", name, folder);
    return object;
}
