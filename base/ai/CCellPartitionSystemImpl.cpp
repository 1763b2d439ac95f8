#include "base/ai/CCellPartitionSystemImpl.h"

#include <algorithm>
#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorImpl.h"
#include "engine/main/NiPoint3.h"

namespace
{
const char16_t* const kCellPartitionLogSource = u"Source\\CellPartitionSystem";

const CellPartitionIdSet& EmptyIdSet()
{
    static const CellPartitionIdSet s_empty;
    return s_empty;
}

bool IsFinitePoint(const NiPoint3& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}
} // namespace

CCellPartitionSystemImpl* CELLPARTITIONSYSTEM()
{
    return CCellPartitionSystemImpl::Instance();
}

bool CCellPartitionSystemImpl::Initialize(const STDvector<HashKey>& classKeys)
{
    m_ClassKeys.insert(m_ClassKeys.end(), classKeys.begin(), classKeys.end());
    return Rebuild();
}

int32 CCellPartitionSystemImpl::GetTerrainSide()
{
    if (!TerrainImpl::Exists())
        return 0;
    const TerrainImpl* terrain = TERRAINIMPL();
    // A terrain without a positive extent has no point that maps onto a vertex.
    const float size = terrain->GetWorldSize();
    if (terrain->GetSize() < 2 || !(size > 0.0f) || !std::isfinite(terrain->GetInvWorldSize()))
        return 0;
    return terrain->GetSize();
}

bool CCellPartitionSystemImpl::Rebuild()
{
    EmptyInfluenceClasses();
    const int32 side = GetTerrainSide();
    if (side == m_iSide)
        return true;

    // Ids kept from a terrain of another size would name the wrong cells: the table starts
    // empty and the objects still filed are told they are out.
    if (!m_Filings.empty())
    {
        ErrorAt(kCellPartitionLogSource, __LINE__)
            ->DebugFormat(u"Cell partition resized with # objects still filed", static_cast<int32>(m_Filings.size()));
        GameObjectManager* manager = GameObjectManager::GetInstance();
        for (const auto& [id, filing] : m_Filings)
        {
            GameObjectPtr object;
            if (manager->GetObject(id, &object) && object && object->HasVariable<int32, VAR_INT>(CELL))
                object->GetVariable<int32, VAR_INT>(CELL) = -1;
        }
        m_Filings.clear();
    }
    m_Cells.clear();
    m_Cells.resize(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    m_CellMarks.assign(m_Cells.size(), 0u);
    m_uMarkStamp = 0;
    m_iSide = side;
    return true;
}

void CCellPartitionSystemImpl::EmptyInfluenceClasses()
{
    for (auto& [key, ids] : m_InfluenceClasses)
        ids.clear();
    for (auto& [id, filing] : m_Filings)
        filing.influence = false;
}

void CCellPartitionSystemImpl::Clear()
{
    EmptyInfluenceClasses();
    m_ClassKeys.clear();
}

bool CCellPartitionSystemImpl::ContainsObject(const GameObjectPtr& object) const
{
    if (!object || !object->HasVariable<int32, VAR_INT>(CELL))
        return false;
    return object->GetVariable<int32, VAR_INT>(CELL) != -1;
}

int32 CCellPartitionSystemImpl::GetCellIndex(float x, float y) const
{
    const int32 side = GetTerrainSide();
    if (side == 0)
        return -1;
    const float scale = TERRAINIMPL()->GetInvWorldSize();
    const float last = static_cast<float>(side - 1);
    const float fx = std::floor(x * scale * 0.9999999f * last + 0.5f);
    const float fy = std::floor(y * scale * 0.9999999f * last + 0.5f);
    // Written so that a point that is no number falls outside as well.
    if (!(fx >= 0.0f && fx <= last && fy >= 0.0f && fy <= last))
        return -1;
    return static_cast<int32>(fx) + static_cast<int32>(fy) * side;
}

bool CCellPartitionSystemImpl::ComputeFootprint(GameObject& object, int32 cell, STDvector<int32>& footprint)
{
    if (!object.HasVariable<NiPoint3>(DIMENSION))
        return false;
    const NiPoint3 dimension = object.GetVariable<NiPoint3>(DIMENSION);
    const NiPoint3 translation = object.GetVariable<NiPoint3>(TRANSLATION);
    const float angle = object.HasVariable<NiPoint3>(ROTATION) ? object.GetVariable<NiPoint3>(ROTATION).z : 0.0f;
    if (!IsFinitePoint(dimension) || !std::isfinite(angle))
        return false;

    footprint.clear();
    if (TerrainImpl::Exists())
    {
        const TerrainImpl* terrain = TERRAINIMPL();
        const float half = terrain->m_fCellSize * 0.5f;
        m_ScratchCells.clear();
        if (terrain->SelectRotatedRectCells(m_ScratchCells, translation.x, translation.y, dimension.x + half,
                                            dimension.y + half, angle))
            for (const CellDistance& covered : m_ScratchCells)
                if (IsValidCell(covered.first))
                    footprint.push_back(covered.first);
    }
    if (footprint.empty())
        footprint.push_back(cell);
    return true;
}

bool CCellPartitionSystemImpl::AddObject(const GameObjectPtr& object)
{
    if (!object || !object->HasVariable<int32, VAR_INT>(CELL) || !object->HasVariable<NiPoint3>(TRANSLATION))
        return false;
    const uint32 id = object->GetId();
    if (ContainsObject(object) || m_Filings.contains(id))
        return false;

    const NiPoint3 translation = object->GetVariable<NiPoint3>(TRANSLATION);
    Filing filing;
    filing.cell = GetCellIndex(translation.x, translation.y);
    if (!IsValidCell(filing.cell))
        return false;
    const bool obstacle = object->GetBoolVariable(OBSTACLE);
    // An obstacle without a usable size cannot say what it covers.
    if (obstacle && !ComputeFootprint(*object, filing.cell, filing.footprint))
        return false;

    object->GetVariable<int32, VAR_INT>(CELL) = filing.cell;
    m_Cells[static_cast<std::size_t>(filing.cell)].objects.insert(id);
    for (const int32 index : filing.footprint)
        m_Cells[static_cast<std::size_t>(index)].obstacles.insert(id);
    if (obstacle && object->HasVariable<float>(MAXINFLUENCERADIUS))
    {
        filing.influence = true;
        filing.classKey = ClassOf(*object);
        m_InfluenceClasses[filing.classKey].insert(id);
    }
    m_Filings.emplace(id, std::move(filing));
    return true;
}

HashKey CCellPartitionSystemImpl::ClassOf(GameObject& object) const
{
    for (const HashKey key : m_ClassKeys)
        if (object.GetBoolVariable(key))
            return key;
    return kUnclassified;
}

void CCellPartitionSystemImpl::Unfile(uint32 id, const Filing& filing)
{
    if (IsValidCell(filing.cell))
        m_Cells[static_cast<std::size_t>(filing.cell)].objects.erase(id);
    for (const int32 index : filing.footprint)
        if (IsValidCell(index))
            m_Cells[static_cast<std::size_t>(index)].obstacles.erase(id);
    if (filing.influence)
    {
        const auto found = m_InfluenceClasses.find(filing.classKey);
        if (found != m_InfluenceClasses.end())
            found->second.erase(id);
    }
}

bool CCellPartitionSystemImpl::RemoveObject(uint32 id)
{
    GameObjectPtr object;
    const bool live = GameObjectManager::GetInstance()->GetObject(id, &object) && object;
    const auto filed = m_Filings.find(id);
    if (filed != m_Filings.end())
    {
        // A destroyed object's id must not stay behind in the cells either.
        Unfile(id, filed->second);
        m_Filings.erase(filed);
        if (!live)
            return false;
        if (object->HasVariable<int32, VAR_INT>(CELL))
            object->GetVariable<int32, VAR_INT>(CELL) = -1;
        return true;
    }
    if (!live || !ContainsObject(object))
        return false;
    int32& cell = object->GetVariable<int32, VAR_INT>(CELL);
    if (!IsValidCell(cell))
        return false;
    m_Cells[static_cast<std::size_t>(cell)].objects.erase(id);
    cell = -1;
    return true;
}

void CCellPartitionSystemImpl::SetObjectTranslation(const GameObjectPtr& object, const NiPoint3& translation)
{
    if (!object || !object->HasVariable<NiPoint3>(TRANSLATION))
        return;
    const NiPoint3 current = object->GetVariable<NiPoint3>(TRANSLATION);
    if (translation.x == current.x && translation.y == current.y && translation.z == current.z)
        return;

    const uint32 id = object->GetId();
    const auto filed = m_Filings.find(id);
    const bool present = ContainsObject(object) || filed != m_Filings.end();
    const int32 cell = object->HasVariable<int32, VAR_INT>(CELL) ? object->GetVariable<int32, VAR_INT>(CELL) : -1;
    const bool changed = GetCellIndex(translation.x, translation.y) != cell;
    // An obstacle's footprint may change within its cell.
    const bool obstacle =
        object->GetBoolVariable(OBSTACLE) || (filed != m_Filings.end() && !filed->second.footprint.empty());
    const bool refile = present && (changed || obstacle);
    object->GetVariable<NiPoint3>(TRANSLATION) = translation;
    object->UpdateBoundCenter();
    if (!refile)
        return;
    // Out and in again only where moving in place cannot be done: the result is the same.
    if (filed == m_Filings.end() || !Refile(*object, filed->second))
    {
        RemoveObject(id);
        AddObject(object);
    }
}

bool CCellPartitionSystemImpl::Refile(GameObject& object, Filing& filing)
{
    const NiPoint3 translation = object.GetVariable<NiPoint3>(TRANSLATION);
    const int32 cell = GetCellIndex(translation.x, translation.y);
    if (!IsValidCell(cell) || !object.HasVariable<int32, VAR_INT>(CELL))
        return false;
    const bool obstacle = object.GetBoolVariable(OBSTACLE);
    STDvector<int32>& footprint = m_ScratchFootprint;
    footprint.clear();
    if (obstacle && !ComputeFootprint(object, cell, footprint))
        return false;

    const uint32 id = object.GetId();
    if (cell != filing.cell)
    {
        if (IsValidCell(filing.cell))
            m_Cells[static_cast<std::size_t>(filing.cell)].objects.erase(id);
        m_Cells[static_cast<std::size_t>(cell)].objects.insert(id);
        filing.cell = cell;
    }
    object.GetVariable<int32, VAR_INT>(CELL) = cell;

    // The selection comes in the same order each time: an unchanged footprint compares equal.
    if (footprint != filing.footprint)
    {
        // Only the cells one of the two footprints has change: each is marked with the
        // footprint it is in.
        if (m_uMarkStamp >= 0xfffffff0u)
        {
            std::fill(m_CellMarks.begin(), m_CellMarks.end(), 0u);
            m_uMarkStamp = 0;
        }
        const uint32 inOld = ++m_uMarkStamp;
        const uint32 inNew = ++m_uMarkStamp;
        for (const int32 index : filing.footprint)
            if (IsValidCell(index))
                m_CellMarks[static_cast<std::size_t>(index)] = inOld;
        for (const int32 index : footprint)
        {
            uint32& mark = m_CellMarks[static_cast<std::size_t>(index)];
            if (mark != inOld)
                m_Cells[static_cast<std::size_t>(index)].obstacles.insert(id);
            mark = inNew;
        }
        for (const int32 index : filing.footprint)
            if (IsValidCell(index) && m_CellMarks[static_cast<std::size_t>(index)] != inNew)
                m_Cells[static_cast<std::size_t>(index)].obstacles.erase(id);
        filing.footprint.swap(footprint);
    }

    const bool influence = obstacle && object.HasVariable<float>(MAXINFLUENCERADIUS);
    const HashKey classKey = influence ? ClassOf(object) : kUnclassified;
    if (influence != filing.influence || classKey != filing.classKey)
    {
        if (filing.influence)
        {
            const auto found = m_InfluenceClasses.find(filing.classKey);
            if (found != m_InfluenceClasses.end())
                found->second.erase(id);
        }
        if (influence)
            m_InfluenceClasses[classKey].insert(id);
        filing.influence = influence;
        filing.classKey = classKey;
    }
    return true;
}

bool CCellPartitionSystemImpl::IsObjectCellBlocked(const GameObjectPtr& object) const
{
    if (!object)
        return false;
    const int32 cell = object->HasVariable<int32, VAR_INT>(CELL) ? object->GetVariable<int32, VAR_INT>(CELL) : -1;
    // Without a terrain every index lies outside the grid.
    return !TerrainImpl::Exists() || TERRAINIMPL()->IsCellBlocked(cell);
}

void CCellPartitionSystemImpl::CollectObjects(CellPartitionIdSet& out, const std::set<int32>& cells, bool actors,
                                              bool obstacles) const
{
    if (obstacles)
        for (const int32 cell : cells)
        {
            const CellPartitionIdSet& ids = GetCellObstacles(cell);
            out.insert(ids.begin(), ids.end());
        }
    if (!actors)
        return;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    for (const int32 cell : cells)
        for (const uint32 id : GetCellObjects(cell))
        {
            GameObjectPtr object;
            if (manager->GetObject(id, &object) && object && object->GetBoolVariable(ACTOR))
                out.insert(id);
        }
}

const CellPartitionIdSet& CCellPartitionSystemImpl::GetCellObstacles(int32 cell) const
{
    return IsValidCell(cell) ? m_Cells[static_cast<std::size_t>(cell)].obstacles : EmptyIdSet();
}

const CellPartitionIdSet& CCellPartitionSystemImpl::GetCellObjects(int32 cell) const
{
    return IsValidCell(cell) ? m_Cells[static_cast<std::size_t>(cell)].objects : EmptyIdSet();
}

const CellPartitionIdSet& CCellPartitionSystemImpl::GetInfluenceObjects(HashKey key) const
{
    const auto found = m_InfluenceClasses.find(key);
    return found != m_InfluenceClasses.end() ? found->second : EmptyIdSet();
}

const STDvector<int32>& CCellPartitionSystemImpl::GetFootprint(uint32 id) const
{
    static const STDvector<int32> s_none;
    const auto found = m_Filings.find(id);
    return found != m_Filings.end() ? found->second.footprint : s_none;
}
