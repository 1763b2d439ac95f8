/*
 * Looks an agent up among the kept entries by comparing its whole polygon and builds the
 * expansions only on a miss. The agent alone is the key, so one object must be asked about the
 * same outlines throughout.
 */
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
    // The entry may replace the oldest one or make the vector grow, so a reference returned by an
    // earlier call must not be used after this.
    return KeepInTurn(m_entries, m_next, kKept, std::move(made)).expansions;
}

const ShapeExpansions::Polygon& ShapeExpansions::of(const Polygon& outline, const Polygon& agent)
{
    for (const Entry& entry : m_entries)
        if (entry.agent == agent)
            return entry.expansions.front();
    // Goes through the list form, so the entry holds one expansion and front() is the answer.
    return of(std::vector<Polygon>{outline}, agent).front();
}
