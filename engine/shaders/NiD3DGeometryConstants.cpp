#include "engine/shaders/NiD3DGeometryConstants.h"

#include "engine/main/NiGeometry.h"

namespace
{
// A geometry drawn with many shaders in turn keeps no more records than this.
constexpr std::size_t kMaxRecords = 16;
} // namespace

NiD3DGeometryConstants::Record& NiD3DGeometryConstants::Find(NiGeometry& geometry, std::uint32_t map)
{
    // Only the maps put this class on a geometry.
    auto* kept = static_cast<NiD3DGeometryConstants*>(geometry.GetShaderConstantCache());
    if (!kept)
    {
        kept = new NiD3DGeometryConstants;
        geometry.SetShaderConstantCache(kept);
    }
    std::vector<Record>& records = kept->m_kRecords;
    for (Record& record : records)
        if (record.m_uiMap == map)
            return record;
    if (records.size() == kMaxRecords)
        records.clear();
    Record& record = records.emplace_back();
    record.m_uiMap = map;
    return record;
}
