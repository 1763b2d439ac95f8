/*
 * Runs a fixed sequence of calls against a path engine root and compares the answers with values
 * that follow from one small mesh. The steps share one state and depend on their order: early ones
 * make the shape, the mesh, the positions, the agent and the context, and later ones use them and
 * change what the context holds and where the agent stands. The first failure text ends the run,
 * goes to the error handler if there is one, and makes the result false. When all steps pass, the
 * remaining objects are destroyed.
 */
#include "base/ai/SelfTestPathEngine.h"

#include <cstring>
#include <functional>

#include "base/ai/CollisionSystemImpl.h"
#include "platform/pathengine/PathEngineCollisionInfo.h"
#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/PathEnginePath.h"
#include "platform/pathengine/PathEngineRoot.h"
#include "platform/pathengine/PathEngineShape.h"
#include "platform/pathengine/iAgent.h"
#include "platform/pathengine/iErrorHandler.h"
#include "platform/pathengine/iMesh.h"

namespace
{
// A square of 200 by 200 around the origin, cut along the diagonal y = x. Face 0, above it, is
// level at 51 with surface type 1; face 1, below it, names no surface type and slopes, its corners
// at 50, 45 and 35 because two of its edges give heights of their own. They share the diagonal,
// which is edge 1 of face 0 and edge 2 of face 1.
const char kSelfTestMesh[] =
    "<mesh><mesh3D><verts><vert x=\"-100\" y=\"100\" z=\"51\"/><vert x=\"100\" y=\"100\" z=\"51\"/>"
    "<vert x=\"-100\" y=\"-100\" z=\"51\"/><vert x=\"100\" y=\"-100\" z=\"45\"/></verts><tris>"
    "<tri surfaceType=\"1\" edge0StartVert=\"0\" edge1StartVert=\"1\" edge2StartVert=\"2\"/>"
    "<tri edge0StartVert=\"1\" edge1StartVert=\"3\" edge2StartVert=\"2\" edge2Connection=\"0\" edge0StartZ=\"50\" "
    "edge2StartZ=\"35\"/></tris></mesh3D></mesh>";

const char kSizeWrong[] = "size() incorrect.";
const char kPositionsWrong[] = "path positions are incorrect.";
const char kLineWrong[] = "getCollidingLine() line coords are incorrect.";

// What the steps share: the objects made so far and the positions used.
struct SelfTestState
{
    PathEngineRoot* root = nullptr;
    PathEngineShape* shape = nullptr;
    iMesh* mesh = nullptr;
    iAgent* agent = nullptr;
    PathEngineContext* context = nullptr;
    // Held between two steps only: one finds it, the next walks it, destroys it and sets this back
    // to null.
    PathEnginePath* path = nullptr;
    cPosition p1, p2, p3;
};

// A path of two positions, a then b; else the failure text.
const char* CheckPair(PathEnginePath* path, const cPosition& a, const cPosition& b, const char* missing)
{
    // The path stays the caller's to destroy, whatever the answer.
    if (!path)
        return missing;
    if (path->size() != 2)
        return kSizeWrong;
    if (!CollisionSystemImpl::PositionsEqual(path->position(0), a) || !CollisionSystemImpl::PositionsEqual(path->position(1), b))
        return kPositionsWrong;
    return nullptr;
}

// The line of the boundary to the left: x -90 at both ends, going down.
const char* CheckLeftLine(PathEngineCollisionInfo* info, const char* missing)
{
    if (!info)
        return missing;
    std::int32_t line[4] = {0, 0, 0, 0};
    info->getCollidingLine(line);
    // The line is copied out by now, so the info can go before the comparison; callers need not
    // destroy it.
    info->destroy();
    // Two points as x, y, x, y. The mesh ends at x -100 and the shape reaches 10 from its centre,
    // so the centre is stopped at -90.
    return line[0] == -90 && line[2] == -90 && line[1] > line[3] ? nullptr : kLineWrong;
}

bool InRange(float v, float low, float high)
{
    return v >= low && v <= high;
}

using SelfTestStep = std::function<const char*(SelfTestState&)>;

// The steps in order; each answers null or its failure text.
const SelfTestStep kSelfTestSteps[] = {
    [](SelfTestState& s) -> const char*
    {
        // Reaches 10 to each side, so on this mesh the centre can stand from -90 to 90 on both
        // axes. The order of the corners counts: the fourth is read back below.
        const std::int32_t square[] = {-10, -10, -10, 10, 10, 10, 10, -10};
        s.shape = s.root->newShape(4, square);
        return s.shape ? nullptr : "newShape() returned 0.";
    },
    [](SelfTestState& s) -> const char*
    {
        const char* options[] = {"useIdentityMapping", "true", nullptr};
        // The size leaves out the string's terminator; the options are pairs of name and value,
        // ended by null.
        s.mesh = s.root->loadMeshFromBuffer("xml", kSelfTestMesh, sizeof(kSelfTestMesh) - 1, options);
        if (!s.mesh)
            return "loadMeshFromBuffer() returned 0.";
        s.root->setDiagnosticLevels(2, 2);
        return nullptr;
    },
    [](SelfTestState& s) -> const char*
    { return s.shape->getNumberOfVertices() == 4 ? nullptr : "shape->getVertices() does not agree."; },
    [](SelfTestState& s) -> const char*
    {
        std::int32_t x = 0, y = 0;
        s.shape->getVertex(3, x, y);
        return x == 10 && y == -10 ? nullptr : "shape->getVertex() does not agree.";
    },
    [](SelfTestState& s) -> const char*
    { return s.mesh->getNumberOf3DFaces() == 2 ? nullptr : "Bad result from cMesh::getNumberOf3DFaces()."; },
    [](SelfTestState& s) -> const char*
    {
        // Finds the first edge of face 0 that has a neighbour: edge 0 is outer border, edge 1
        // leads to face 1, edge 2 is border again. The test for edge < 2 keeps edge + 1 within the
        // triangle.
        int edge = 0;
        while (edge < 3 && s.mesh->get3DFaceConnection(0, edge) == -1)
            ++edge;
        const bool ok = edge < 2 && s.mesh->get3DFaceConnection(0, edge) == 1 &&
                        s.mesh->get3DFaceConnection(0, edge + 1) == -1;
        return ok ? nullptr : "Bad result from cMesh::get3DFaceConnection().";
    },
    [](SelfTestState& s) -> const char*
    {
        std::int32_t x = 0, y = 0;
        float z = 0;
        s.mesh->get3DFaceVertex(0, 1, x, y, z);
        const bool first = z == 51.0f || x == 100 || x == -100 || y == 100 || y == -100;
        s.mesh->get3DFaceVertex(1, 2, x, y, z);
        const bool second = z == 50.0f || x == 100 || x == -100 || y == 100 || y == -100;
        return first && second ? nullptr : "Bad result from cMesh::get3DFaceVertex().";
    },
    [](SelfTestState& s) -> const char*
    {
        // Both answers are compared at once: neither before preparing, both after it, neither
        // after the release.
        const auto both = [&](bool collision, bool pathFinding)
        { return s.mesh->isPreparedForCollision(s.shape) == collision && s.mesh->isPreparedForPathFinding(s.shape) == pathFinding; };
        bool ok = both(false, false);
        s.mesh->prepareForCollision(s.shape, nullptr);
        s.mesh->prepareForPathFinding(s.shape, nullptr);
        ok = ok && both(true, true);
        s.mesh->releasePathFindingPreparation(s.shape);
        s.mesh->releaseCollisionPreparation(s.shape);
        ok = ok && both(false, false);
        const char* options[] = {"connectOverlappingShapeExpansions", "true", nullptr};
        // Prepared again and left so, for the queries of the later steps.
        s.mesh->prepareForCollision(s.shape, options);
        s.mesh->prepareForPathFinding(s.shape, nullptr);
        return ok && both(true, true) ? nullptr : "preprocess helpers incorrect.";
    },
    [](SelfTestState& s) -> const char*
    {
        // p1 is free ground on face 1, as its y of 60 is less than its x of 61. p2 is on face 0
        // but only 5 from the mesh's left edge, too near for the shape. p3 is on the diagonal,
        // exactly at the corner of the area where the shape fits.
        s.p1 = s.mesh->positionFor3DPoint(61, 60, 60);
        s.p2 = s.mesh->positionFor3DPoint(-95, 0, 60);
        s.p3 = s.mesh->positionFor3DPoint(-90, -90, 60);
        return s.mesh->positionIsValid(s.p1) && s.p1.x == 61 && s.p1.y == 60
                   ? nullptr
                   : "Incorrect position from positionFor3DPoint().";
    },
    [](SelfTestState& s) -> const char*
    {
        return CollisionSystemImpl::PositionsEqual(s.mesh->positionFor3DPointF(61.0f, 60.0f, 60.0f), s.p1)
                   ? nullptr
                   : "positionFor3DPoint() does not agree with positionFor3DPointF() (coords=<60,60,60>).";
    },
    [](SelfTestState& s) -> const char*
    { return s.mesh->getSurfaceType(s.p1) == 0 ? nullptr : "getSurfaceType() is incorrect."; },
    [](SelfTestState& s) -> const char*
    { return s.mesh->get3DFaceIndex(s.p1) == 1 ? nullptr : "get3DFaceIndex() is incorrect."; },
    [](SelfTestState& s) -> const char*
    {
        // Face 1 rises by 10 over 200 in x and by 5 over 200 in y, slopes of 0.05 and 0.025. Its
        // normal (-0.05, -0.025, 1) brought to length 1 is about (-0.0499, -0.0250, 0.9984),
        // inside the ranges below.
        float x = 0, y = 0, z = 0;
        s.mesh->getGroundNormal(s.p1, x, y, z);
        return InRange(x, -0.05f, -0.049f) && InRange(y, -0.025f, -0.024f) && InRange(z, 0.998f, 0.999f)
                   ? nullptr
                   : "getGroundNormal() is incorrect.";
    },
    [](SelfTestState& s) -> const char*
    { return s.mesh->heightAtPosition(s.p2) == 51.0f ? nullptr : "heightAtPosition() is incorrect (horizontal face)."; },
    [](SelfTestState& s) -> const char*
    {
        // p2 is on the other face than p1, so both the type and the index differ from the answers
        // above.
        if (s.mesh->getSurfaceType(s.p2) != 1)
            return "getSurfaceType() is incorrect.";
        return s.mesh->get3DFaceIndex(s.p2) == 0 ? nullptr : "get3DFaceIndex() is incorrect.";
    },
    [](SelfTestState& s) -> const char*
    {
        // The line crosses the diagonal from face 1 to face 0, so the cell has to be followed over
        // the shared edge.
        return s.mesh->getCellForEndOfLine(s.p1, s.p2.x, s.p2.y) == s.p2.cell ? nullptr
                                                                              : "getCellForEndOfLine() is incorrect.";
    },
    [](SelfTestState& s) -> const char*
    {
        // Not in the context until addAgent below: the queries before that run without it as an
        // obstacle.
        s.agent = s.mesh->placeAgent(s.shape, s.p1);
        return s.agent ? nullptr : "placeAgent() returned 0.";
    },
    [](SelfTestState& s) -> const char*
    {
        if (s.agent->getUserData() != 0)
            return "Agent userdata is not initially 0.";
        s.agent->setUserData(1);
        return s.agent->getUserData() == 1
                   ? nullptr
                   : "iAgent::getUserData() does not agree with value passed in to iAgent::setUserData().";
    },
    [](SelfTestState& s) -> const char*
    {
        s.context = s.mesh->newContext();
        if (!s.context)
            return "newContext() returned 0.";
        s.context->prepareForCollision(s.shape);
        s.context->prepareForPathFinding(s.shape);
        return nullptr;
    },
    [](SelfTestState& s) -> const char*
    {
        return !s.mesh->testPointCollision(s.shape, s.context, s.p1) &&
                       s.mesh->testPointCollision(s.shape, s.context, s.p2)
                   ? nullptr
                   : "testPointCollision() is incorrect.";
    },
    [](SelfTestState& s) -> const char*
    {
        // The line to p2 enters the strip along the edge where the shape does not fit; the one to
        // p3 ends on the corner of the free area, and touching its boundary is no collision.
        return s.mesh->testLineCollision(s.shape, s.context, s.p1, s.p2) &&
                       !s.mesh->testLineCollision(s.shape, s.context, s.p1, s.p3)
                   ? nullptr
                   : "testLineCollision() is incorrect.";
    },
    [](SelfTestState& s) -> const char*
    {
        // Starts at -1, so that a call that leaves it unwritten does not pass for one that found
        // p3's cell.
        std::int32_t cell = -1;
        if (s.mesh->testLineCollision_XY(s.shape, s.context, s.p1, s.p3.x, s.p3.y, cell))
            return "testLineCollision_XY() returnvalue is incorrect.";
        return cell == s.p3.cell ? nullptr : "testLineCollision_XY() cell is incorrect.";
    },
    [](SelfTestState& s) -> const char*
    {
        std::int32_t cell = -1;
        return CheckLeftLine(s.mesh->firstCollision(s.shape, s.context, s.p1, s.p2.x, s.p2.y, cell),
                             "firstCollision() returnvalue is incorrect.");
    },
    [](SelfTestState& s) -> const char*
    {
        // The nearest free spot to (-95, 0) is (-90, 0), 5 away: a reach of 10 finds it, while a
        // reach of 4 does not and answers with cell -1.
        const cPosition near = s.mesh->findClosestUnobstructedPoint(s.shape, s.context, s.p2, 10);
        const cPosition tooFar = s.mesh->findClosestUnobstructedPoint(s.shape, s.context, s.p2, 4);
        return s.mesh->positionIsValid(near) && near.x == -90 && near.y == 0 && tooFar.cell == -1
                   ? nullptr
                   : "iMesh::findClosestUnobstructedPoint() failed.";
    },
    [](SelfTestState& s) -> const char*
    {
        const cPosition p = s.agent->findClosestUnobstructedPoint(s.context, 10);
        return s.mesh->positionIsValid(p) && p.x == 61 && p.y == 60 ? nullptr
                                                                    : "iAgent::findClosestUnobstructedPoint() failed.";
    },
    [](SelfTestState& s) -> const char*
    {
        const cPosition p = s.mesh->findClosestUnobstructedPoint(s.shape, nullptr, s.p2, 10);
        return s.mesh->positionIsValid(p) && p.x == -90 && p.y == 0
                   ? nullptr
                   : "iMesh::findClosestUnobstructedPoint() with null context failed.";
    },
    [](SelfTestState& s) -> const char*
    {
        PathEnginePath* path = s.mesh->findShortestPath(s.shape, s.context, s.p1, s.p3);
        const char* failure = CheckPair(path, s.p1, s.p3, "findShortestPath() returned 0.");
        // p1 to p3 is 151 by 150, a straight line of about 212.8; the expected length is its whole
        // part.
        if (!failure && path->length() != 212)
            failure = "path length is incorrect.";
        if (path)
            path->destroy();
        return failure;
    },
    [](SelfTestState& s) -> const char*
    {
        PathEnginePath* path = s.mesh->findPathAway(s.shape, s.context, s.p1, s.p2, 170);
        // The path runs along x from 61 to 75, where the distance from p2 in x alone is 75 + 95 =
        // 170, the one asked for.
        const char* failure = CheckPair(path, s.p1, s.mesh->positionFor3DPoint(75, 60, 0), "mesh->findPathAway() returned 0.");
        if (path)
            path->destroy();
        return failure;
    },
    [](SelfTestState& s) -> const char*
    {
        // From here on the agent is an obstacle to queries with this context, so the checks that
        // expect a free way past p1 had to come first.
        s.context->addAgent(s.agent);
        if (s.context->getNumberOfAgents() != 1)
            return "context->getNumberOfAgents() incorrect.";
        return s.context->getAgent(0) == s.agent ? nullptr : "context->getAgent() incorrect.";
    },
    [](SelfTestState& s) -> const char*
    {
        std::int32_t cell = -1;
        // The same line was free from p1 to p3 before the agent joined the context; now the agent
        // standing at p1 stops it.
        PathEngineCollisionInfo* info = s.mesh->firstCollision(s.shape, s.context, s.p3, s.p1.x, s.p1.y, cell);
        if (!info)
            return "firstCollision() returnvalue is incorrect.";
        const bool ok = info->getCollidingAgent() == s.agent;
        info->destroy();
        return ok ? nullptr : "getCollidingAgent() incorrect.";
    },
    [](SelfTestState& s) -> const char*
    {
        iAgent* second = s.mesh->placeAgent(s.shape, s.p1);
        if (!second)
            return "placeAgent() returned 0.";
        s.context->addAgent(second);
        if (s.context->getNumberOfAgents() != 2)
            return "context->getNumberOfAgents() incorrect.";
        iAgent* a = s.context->getAgent(0);
        iAgent* b = s.context->getAgent(1);
        // Either order is accepted for the two agents.
        if (!((a == s.agent && b == second) || (a == second && b == s.agent)))
            return "context->getAgent() incorrect.";
        // Destroying an agent has to take it out of the context as well, or the count would stay
        // at 2.
        second->destroy();
        return s.context->getNumberOfAgents() == 1 ? nullptr : "context->getNumberOfAgents() incorrect.";
    },
    [](SelfTestState& s) -> const char*
    {
        // The context holds this very agent at p1, and it must not collide with itself; p2 stays
        // blocked by the mesh's edge.
        return !s.agent->testCollisionAt(s.context, s.p1) && s.agent->testCollisionAt(s.context, s.p2)
                   ? nullptr
                   : "agent->testCollisionAt() incorrect.";
    },
    [](SelfTestState& s) -> const char*
    {
        return !s.agent->testCollisionTo(s.context, s.p1) && s.agent->testCollisionTo(s.context, s.p2)
                   ? nullptr
                   : "agent->testCollisionTo() incorrect.";
    },
    [](SelfTestState& s) -> const char*
    {
        std::int32_t cell = -1;
        if (s.agent->testCollisionTo_XY(s.context, s.p3.x, s.p3.y, cell))
            return "agent->testCollisionTo_XY() returnvalue incorrect.";
        return cell == s.p3.cell ? nullptr : "agent->testCollisionTo_XY() cell incorrect.";
    },
    [](SelfTestState& s) -> const char*
    {
        std::int32_t cell = -1;
        return CheckLeftLine(s.agent->firstCollisionTo(s.context, s.p2.x, s.p2.y, cell),
                             "agent->firstCollisionTo() returnvalue incorrect.");
    },
    [](SelfTestState& s) -> const char*
    {
        PathEnginePath* path = s.agent->findPathAway(s.context, s.p2, 170);
        // The agent still stands at p1, so the end is the same as for the mesh query: x 75 is 170
        // from -95.
        const char* failure = CheckPair(path, s.p1, s.mesh->positionFor3DPoint(75, 60, 0), "agent->findPathAway() returned 0.");
        if (path)
            path->destroy();
        return failure;
    },
    [](SelfTestState& s) -> const char*
    {
        s.agent->moveTo(s.p3);
        return CollisionSystemImpl::PositionsEqual(s.agent->getPosition(), s.p3) ? nullptr : "agent->moveTo() or agent->getPosition() failed.";
    },
    [](SelfTestState& s) -> const char*
    {
        // Starts from p3, where the step before moved the agent, and is kept in the state for the
        // next step to walk.
        s.path = s.agent->findShortestPathTo(s.context, s.p1);
        return CheckPair(s.path, s.p3, s.p1, "agent->findShortestPathTo() returned 0.");
    },
    [](SelfTestState& s) -> const char*
    {
        // 1000 is more than the whole path of about 212.8, so the agent arrives, nothing is hit
        // and one position is left in the path.
        PathEngineCollisionInfo* info = s.agent->advanceAlongPath(s.path, 1000.0f, s.context);
        const char* failure = nullptr;
        if (info)
        {
            info->destroy();
            failure = "agent->advanceAlongPath() returnvalue incorrect.";
        }
        else if (s.path->size() != 1)
            failure = "agent->advanceAlongPath() effected path incorrect.";
        s.path->destroy();
        s.path = nullptr;
        return failure;
    },
    [](SelfTestState& s) -> const char*
    {
        // The walk has brought the agent to p1, so a shape put there overlaps it; this check needs
        // the step before.
        return s.agent->testCollisionAgainstShape(s.shape, s.p1) ? nullptr
                                                                  : "agent->testCollisionAgainstShape() failed.";
    },
    [](SelfTestState& s) -> const char*
    {
        return s.agent->getMesh() == s.mesh && s.agent->getShape() == s.shape ? nullptr
                                                                              : "agent helper function failed.";
    },
    [](SelfTestState& s) -> const char*
    {
        // Asked before and after the removal, so that an answer that never changes fails.
        const bool before = s.context->includes(s.agent);
        s.context->removeAgent(s.agent);
        return before && !s.context->includes(s.agent) ? nullptr : "context->includes() failed.";
    },
};
} // namespace

bool SelfTestPathEngine(PathEngineRoot* root, iErrorHandler* handler)
{
    // A null root, or an engine that is not major version 5 with minor 3 or later, fails before
    // anything on it is changed and without a call to the handler.
    if (!root || root->getMajorVersion() != 5 || root->getMinorVersion() < 3)
        return false;
    root->setErrorHandler(handler);
    // Clears out what the root holds, so the caller must not keep objects made through it earlier.
    root->deleteAllObjects();
    SelfTestState state;
    state.root = root;
    // Stops at the first failure, as a later step would use objects that the failed one may not
    // have made.
    for (const SelfTestStep& step : kSelfTestSteps)
        if (const char* failure = step(state))
        {
            if (handler)
                handler->handle("NonFatal", failure, nullptr);
            return false;
        }
    // Users go before what they use: the context and the agent, then the mesh and the shape. The
    // path is already gone.
    state.context->destroy();
    state.agent->destroy();
    state.mesh->destroy();
    state.shape->destroy();
    return true;
}
