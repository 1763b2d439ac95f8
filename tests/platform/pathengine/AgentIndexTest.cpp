// The agents a context sees, kept current by each container as agents move, come, go and
// change sets: every collection is the plain collection of the same members (the context's
// own, then each set's in turn, each agent where it first comes) in the same order, and the
// stand tests answer from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/platform/pathengine/PathEngineTestSupport.h"
#include "platform/pathengine/AgentImpl.h"
#include "platform/pathengine/AgentSlotTable.h"
#include "platform/pathengine/ContextImpl.h"
#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/PathEngineObstacleSet.h"
#include "platform/pathengine/iAgent.h"

using namespace pathtest;

namespace
{
using Bounds = std::array<std::int64_t, 4>;

const AgentImpl* Impl(iAgent* agent)
{
    return static_cast<const AgentImpl*>(agent);
}

std::vector<const AgentImpl*> Collected(PathEngineContext* context, const Bounds* bounds, iAgent* left = nullptr)
{
    std::vector<const AgentImpl*> out;
    static_cast<ContextImpl*>(context)->collectAgentsWithin(bounds ? bounds->data() : nullptr,
                                                           left ? Impl(left) : nullptr, out);
    return out;
}

// A 4000-unit square and square agents of given half sides.
struct IndexWorld
{
    IndexWorld()
    {
        root.reset(CreatePathEngineRoot(&handler));
        mesh = BuildSquare(*root, 1000, 4);
    }
    iAgent* place(std::int32_t half, std::int32_t x, std::int32_t y)
    {
        if (!shapes[half])
            shapes[half] = NewShape(*root, Square(half));
        iAgent* agent = mesh->placeAgent(shapes[half], at(x, y));
        halves[agent] = half;
        return agent;
    }
    cPosition at(std::int32_t x, std::int32_t y) { return mesh->positionFor3DPoint(x, y, 0); }

    RecordingHandler handler;
    std::unique_ptr<PathEngineRoot> root;
    iMesh* mesh = nullptr;
    std::map<std::int32_t, PathEngineShape*> shapes;
    std::map<iAgent*, std::int32_t> halves;
};

TEST(AgentIndexTest, AContextSeesItsOwnAgentsThenEachSetsInTurnEachAgentWhereItFirstComes)
{
    IndexWorld w;
    iAgent* a = w.place(5, 1000, 1000);
    iAgent* b = w.place(5, 1100, 1000);
    iAgent* c = w.place(5, 1200, 1000);
    iAgent* d = w.place(5, 1300, 1000);
    iAgent* e = w.place(5, 1400, 1000);
    PathEngineContext* context = w.mesh->newContext();
    PathEngineObstacleSet* first = w.mesh->newObstacleSet();
    PathEngineObstacleSet* second = w.mesh->newObstacleSet();
    for (iAgent* agent : {c, a})
        context->addAgent(agent);
    for (iAgent* agent : {b, a, d})
        first->addAgent(agent);
    for (iAgent* agent : {d, c, e})
        second->addAgent(agent);
    context->addObstacleSet(first);
    context->addObstacleSet(second);
    const Bounds near{950, 950, 1350, 1050};
    const auto expect = [&](const char* when, std::vector<iAgent*> all, std::vector<iAgent*> bounded)
    {
        std::vector<const AgentImpl*> want;
        for (iAgent* agent : all)
            want.push_back(Impl(agent));
        EXPECT_EQ(Collected(context, nullptr), want) << when;
        want.clear();
        for (iAgent* agent : bounded)
            want.push_back(Impl(agent));
        // Twice: the second look under bounds may be the one that makes a grid.
        for (int look = 0; look < 2; ++look)
            EXPECT_EQ(Collected(context, &near), want) << when;
    };
    expect("placed", {c, a, b, d, e}, {c, a, b, d});
    context->removeAgent(a);
    expect("a left the context's own", {c, b, a, d, e}, {c, b, a, d});
    context->addAgent(a);
    expect("a back at the end of the context's own", {c, a, b, d, e}, {c, a, b, d});
    d->moveTo(w.at(3000, 3000));
    expect("d moved out of the bounds", {c, a, b, d, e}, {c, a, b});
    e->moveTo(w.at(1010, 1040));
    expect("e moved into them", {c, a, b, d, e}, {c, a, b, e});
    first->removeAgent(b);
    second->addAgent(b);
    expect("b moved to the second set", {c, a, d, e, b}, {c, a, e, b});
    context->removeObstacleSet(first);
    expect("the first set gone", {c, a, d, e, b}, {c, a, e, b});
    context->addObstacleSet(first);
    a->destroy();
    expect("a freed", {c, d, e, b}, {c, e, b});
    EXPECT_EQ(Collected(context, nullptr, c), (std::vector<const AgentImpl*>{Impl(d), Impl(e), Impl(b)}))
        << "the one left out";
    EXPECT_TRUE(w.handler.reports.empty());
}

// Three contexts over three sets, hundreds of agents (so that the containers make grids),
// one wider than their cells, and seeded steps: agents move near and far (off the grids'
// extents), come, go, change sets and are freed and placed, sets leave and join contexts.
// After each step a collection under random bounds, and stand tests of the mesh and of an
// agent, agree with the plain collection worked out from the test's own lists.
TEST(AgentIndexTest, CollectionsAndStandTestsAfterSeededChangesAreThoseOfAPlainRebuild)
{
    constexpr int kContexts = 3, kSets = 3;
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kSteps = 1500;
#else
    constexpr int kSteps = 6000;
#endif
    IndexWorld w;
    std::mt19937 draw(134);
    const auto coordinate = [&](std::int32_t low, std::int32_t high)
    { return std::int32_t(low + std::int32_t(draw() % std::uint32_t(high - low + 1))); };
    std::vector<iAgent*> agents;
    const auto placeOne = [&](std::int32_t low, std::int32_t high)
    {
        agents.push_back(w.place(std::int32_t(3 + draw() % 25), coordinate(low, high), coordinate(low, high)));
        return agents.back();
    };

    // The test's lists: each context's own agents and sets, each set's agents, in order.
    std::vector<iAgent*> own[kContexts], members[kSets];
    std::vector<int> held[kContexts];
    PathEngineContext* contexts[kContexts];
    PathEngineObstacleSet* sets[kSets];
    for (PathEngineContext*& context : contexts)
        context = w.mesh->newContext();
    for (PathEngineObstacleSet*& set : sets)
        set = w.mesh->newObstacleSet();
    const auto addTo = [&](std::vector<iAgent*>& list, iAgent* agent, auto&& add)
    {
        if (std::find(list.begin(), list.end(), agent) != list.end())
            return;
        list.push_back(agent);
        add(agent);
    };
    const auto removeFrom = [&](std::vector<iAgent*>& list, iAgent* agent, auto&& remove)
    {
        const auto it = std::find(list.begin(), list.end(), agent);
        if (it == list.end())
            return;
        list.erase(it);
        remove(agent);
    };
    for (int s = 0; s < kSets; ++s)
        for (int i = 0; i < 150; ++i)
            addTo(members[s], placeOne(1000, 3000), [&](iAgent* a) { sets[s]->addAgent(a); });
    // Agents held twice: directly and by a set, and by two sets.
    for (int i = 0; i < 80; ++i)
        addTo(own[0], i % 4 == 0 ? members[0][std::size_t(i)] : placeOne(1000, 3000),
              [&](iAgent* a) { contexts[0]->addAgent(a); });
    for (int i = 0; i < 30; ++i)
        addTo(members[1], members[0][std::size_t(100 + i)], [&](iAgent* a) { sets[1]->addAgent(a); });
    addTo(members[2], w.place(900, 2000, 2000), [&](iAgent* a) { sets[2]->addAgent(a); });
    for (int i = 0; i < 10; ++i)
        addTo(own[2], placeOne(1000, 3000), [&](iAgent* a) { contexts[2]->addAgent(a); });
    const int initialSets[kContexts][2] = {{0, 1}, {1, 2}, {2, -1}};
    for (int c = 0; c < kContexts; ++c)
        for (int s : initialSets[c])
            if (s >= 0)
            {
                held[c].push_back(s);
                contexts[c]->addObstacleSet(sets[s]);
            }

    const auto footprint = [&](iAgent* agent)
    {
        const cPosition p = agent->getPosition();
        const std::int64_t h = w.halves[agent];
        return Bounds{p.x - h, p.y - h, p.x + h, p.y + h};
    };
    const auto plain = [&](int c, const Bounds* b, iAgent* left)
    {
        std::vector<iAgent*> all = own[c];
        for (int s : held[c])
            for (iAgent* agent : members[s])
                if (std::find(all.begin(), all.end(), agent) == all.end())
                    all.push_back(agent);
        std::vector<const AgentImpl*> out;
        for (iAgent* agent : all)
        {
            const Bounds f = footprint(agent);
            if (agent != left && (!b || !(f[2] < (*b)[0] || f[0] > (*b)[2] || f[3] < (*b)[1] || f[1] > (*b)[3])))
                out.push_back(Impl(agent));
        }
        return out;
    };
    const auto randomAgent = [&]() { return agents[draw() % agents.size()]; };
    const auto forget = [&](iAgent* agent)
    {
        for (auto& list : own)
            list.erase(std::remove(list.begin(), list.end(), agent), list.end());
        for (auto& list : members)
            list.erase(std::remove(list.begin(), list.end(), agent), list.end());
        agents.erase(std::remove(agents.begin(), agents.end(), agent), agents.end());
    };

    PathEngineShape* tester = NewShape(*w.root, Square(4));
    int shownSome = 0, stoodOn = 0;
    for (int step = 0; step < kSteps; ++step)
    {
        const unsigned kind = draw() % 100;
        const int c = int(draw() % kContexts), s = int(draw() % kSets);
        if (kind < 45)
        {
            // Mostly a walker's step; now and then far across the field.
            iAgent* agent = randomAgent();
            const cPosition p = agent->getPosition();
            const bool far = draw() % 10 == 0;
            const std::int32_t x = far ? coordinate(50, 3950) : std::clamp(p.x + coordinate(-30, 30), 50, 3950);
            const std::int32_t y = far ? coordinate(50, 3950) : std::clamp(p.y + coordinate(-30, 30), 50, 3950);
            agent->moveTo(w.at(x, y));
        }
        else if (kind < 53)
            addTo(own[c], randomAgent(), [&](iAgent* a) { contexts[c]->addAgent(a); });
        else if (kind < 61 && !own[c].empty())
            removeFrom(own[c], own[c][draw() % own[c].size()], [&](iAgent* a) { contexts[c]->removeAgent(a); });
        else if (kind < 69)
            addTo(members[s], randomAgent(), [&](iAgent* a) { sets[s]->addAgent(a); });
        else if (kind < 77 && !members[s].empty())
        {
            // From one set to the next.
            iAgent* agent = members[s][draw() % members[s].size()];
            removeFrom(members[s], agent, [&](iAgent* a) { sets[s]->removeAgent(a); });
            addTo(members[(s + 1) % kSets], agent, [&](iAgent* a) { sets[(s + 1) % kSets]->addAgent(a); });
        }
        else if (kind < 79)
        {
            const auto it = std::find(held[c].begin(), held[c].end(), s);
            if (it != held[c].end())
            {
                held[c].erase(it);
                contexts[c]->removeObstacleSet(sets[s]);
            }
            else
            {
                held[c].push_back(s);
                contexts[c]->addObstacleSet(sets[s]);
            }
        }
        else if (kind < 81)
        {
            iAgent* agent = randomAgent();
            forget(agent);
            agent->destroy();
            iAgent* placed = placeOne(50, 3950);
            addTo(members[s], placed, [&](iAgent* a) { sets[s]->addAgent(a); });
        }
        const std::string when = "step " + std::to_string(step);

        // A collection under bounds round a random point, wider ones, or none.
        const std::int32_t x = coordinate(100, 3900), y = coordinate(100, 3900);
        const std::int32_t reach = draw() % 8 == 0 ? coordinate(200, 1500) : coordinate(20, 120);
        const Bounds b{x - reach, y - reach, x + reach, y + reach};
        const bool unbounded = draw() % 20 == 0;
        iAgent* left = draw() % 2 ? randomAgent() : nullptr;
        const std::vector<const AgentImpl*> want = plain(c, unbounded ? nullptr : &b, left);
        ASSERT_EQ(Collected(contexts[c], unbounded ? nullptr : &b, left), want) << when;
        shownSome += want.empty() ? 0 : 1;
        // The context's own list as it lists it.
        std::vector<iAgent*> listed;
        for (std::int32_t i = 0; i < contexts[c]->getNumberOfAgents(); ++i)
            listed.push_back(contexts[c]->getAgent(i));
        ASSERT_EQ(listed, own[c]) << when;

        // Stand tests under those bounds: the mesh's for a small square, an agent's for itself.
        if (draw() % 3 == 0)
        {
            contexts[c]->setQueryBounds(std::int32_t(b[0]), std::int32_t(b[1]), std::int32_t(b[2]),
                                        std::int32_t(b[3]));
            const std::int32_t px = coordinate(x - 60, x + 60), py = coordinate(y - 60, y + 60);
            iAgent* asker = randomAgent();
            for (iAgent* ignored : {static_cast<iAgent*>(nullptr), asker})
            {
                const std::int64_t half = ignored ? w.halves[asker] : 4;
                bool blocked = false;
                for (const AgentImpl* shown : plain(c, &b, ignored))
                {
                    iAgent* other = const_cast<AgentImpl*>(shown);
                    const cPosition q = other->getPosition();
                    blocked = blocked || (std::abs(px - q.x) < w.halves[other] + half &&
                                          std::abs(py - q.y) < w.halves[other] + half);
                }
                // Clear of the mesh's edges, which the plain list leaves out.
                if (px - half <= 0 || py - half <= 0 || px + half >= 4000 || py + half >= 4000)
                    continue;
                const bool answered = ignored ? ignored->testCollisionAt(contexts[c], w.at(px, py))
                                              : w.mesh->testPointCollision(tester, contexts[c], w.at(px, py));
                ASSERT_EQ(answered, blocked) << when << (ignored ? " asker" : " mesh") << " at " << px << ", " << py;
                stoodOn += blocked ? 1 : 0;
            }
            contexts[c]->clearQueryBounds();
        }
    }
    EXPECT_GT(shownSome, kSteps / 3) << "bounds should often show agents";
    EXPECT_GT(stoodOn, 20) << "the points should often fall on agents";
    EXPECT_TRUE(w.handler.reports.empty());
}
} // namespace

// The membership table against a plain map, through growth, removals inside and across the
// ends of probe runs, and a clear: addresses a few bytes apart, as a pool hands them out.
TEST(AgentSlotTable, AnswersAsAMapThroughAddsRemovalsAndClears)
{
    std::vector<char> pool(4096);
    const auto agent = [&](std::size_t i) { return reinterpret_cast<const AgentImpl*>(pool.data() + 8 * i); };
    AgentSlotTable table;
    std::map<const AgentImpl*, std::uint32_t> plain;
    std::mt19937 random(158);
    for (int step = 0; step < 20000; ++step)
    {
        const AgentImpl* a = agent(random() % 300);
        const std::uint32_t index = random() % 1000;
        if (random() % 3 != 0)
        {
            table.set(a, index);
            plain[a] = index;
        }
        else
            EXPECT_EQ(table.erase(a), plain.erase(a) == 1) << step;
        if (step % 7000 == 6999)
        {
            table.clear();
            plain.clear();
        }
        ASSERT_EQ(table.size(), plain.size()) << step;
    }
    for (std::size_t i = 0; i < 300; ++i)
    {
        const auto found = plain.find(agent(i));
        const std::uint32_t* slot = table.find(agent(i));
        ASSERT_EQ(slot != nullptr, found != plain.end()) << i;
        if (slot)
        {
            EXPECT_EQ(*slot, found->second) << i;
        }
    }
    EXPECT_FALSE(table.contains(nullptr));
    EXPECT_FALSE(table.erase(nullptr));
}
