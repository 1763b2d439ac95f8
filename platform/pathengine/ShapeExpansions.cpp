#include "platform/pathengine/ShapeExpansions.h"

using namespace pathgeom;

const std::vector<ShapeExpansions::Polygon>& ShapeExpansions::of(const std::vector<Polygon>& outlines,
                                                                 const Polygon& agent)
{
    for (const Entry& entry : m_entries)
        if (entry.agent == agent)
            return entry.expansions;
    Entry made{agent, {}};
    made.expansions.reserve(outlines.size());
    for (const Polygon& outline : outlines)
        made.expansions.push_back(Expand(outline, {0, 0}, agent));
    if (m_entries.size() < kKept)
    {
        m_entries.push_back(std::move(made));
        return m_entries.back().expansions;
    }
    Entry& replaced = m_entries[m_next];
    m_next = (m_next + 1) % kKept;
    replaced = std::move(made);
    return replaced.expansions;
}

const ShapeExpansions::Polygon& ShapeExpansions::of(const Polygon& outline, const Polygon& agent)
{
    for (const Entry& entry : m_entries)
        if (entry.agent == agent)
            return entry.expansions.front();
    return of(std::vector<Polygon>{outline}, agent).front();
}
