#pragma once
// The expansions of an obstacle's outlines by the agent shapes that asked for them, each made
// once around the obstacle's own origin and placed by the caller; queries then skip the hull
// of every candidate. Outlines never change while their owner lives (a moved obstacle keeps
// them, a reshaped one is a new owner), so an entry only goes when a new shape needs room.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/pathengine/PathGeometry.h"

// Keeps made among at most `most` kept entries: appended while there is room, past it in the
// place of the oldest (next walks round them). The kept entry.
template <class T> T& KeepInTurn(std::vector<T>& kept, std::size_t& next, std::size_t most, T&& made)
{
    if (kept.size() < most)
    {
        kept.push_back(std::move(made));
        return kept.back();
    }
    T& replaced = kept[next];
    next = (next + 1) % most;
    replaced = std::move(made);
    return replaced;
}

class ShapeExpansions
{
public:
    using Polygon = std::vector<pathgeom::Pt>;

    // outlines expanded by agent (as pathgeom::Expand at the origin), one per outline.
    const std::vector<Polygon>& of(const std::vector<Polygon>& outlines, const Polygon& agent);
    // The same for one outline.
    const Polygon& of(const Polygon& outline, const Polygon& agent);

private:
    struct Entry
    {
        Polygon agent;
        std::vector<Polygon> expansions;
    };
    // Few agent shapes ask the same obstacle; the oldest entry makes room past this.
    static constexpr std::size_t kKept = 8;

    std::vector<Entry> m_entries;
    std::size_t m_next = 0;
};
