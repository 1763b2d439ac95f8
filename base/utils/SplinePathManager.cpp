/*
 * Creates and owns the paths by key; a pointer from GetPath is valid until its key is added again
 * or the paths are cleared.
 */
#include "base/utils/SplinePathManager.h"

#include <new>

#include "base/utils/BadAllocation.h"
#include "base/utils/CatmullPath.h"

SplinePathManager* SPLINEPATHMANAGER()
{
    return SplinePathManager::Instance();
}

SplinePathManager::~SplinePathManager()
{
    Clear();
}

void SplinePathManager::AddPath(uint32 key, const SplinePath::ControlPoints& points,
                                const NiPlacement& placement)
{
    std::unique_ptr<SplinePath> path(new (std::nothrow) CatmullPath(points, placement));
    if (!path)
        ThrowBadAllocation();
    // Incrementing first makes 1 the first serial. Clear leaves the counter alone, so paths added
    // later still differ from earlier ones.
    path->SetSerial(++m_uiLastSerial);
    m_kPaths[key] = std::move(path);
}

SplinePath* SplinePathManager::GetPath(uint32 key) const
{
    const auto found = m_kPaths.find(key);
    return found == m_kPaths.end() ? nullptr : found->second.get();
}

void SplinePathManager::Clear()
{
    m_kPaths.clear();
}
