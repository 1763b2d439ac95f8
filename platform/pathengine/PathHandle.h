#pragma once
// What every object the library hands out shares: its root, its kind and whether it went
// stale (after deleteAllObjects or its mesh's destruction). A stale object has let go of
// everything it held; only its destroy() still does something.

class AgentImpl;
class MeshImpl;
class ObstacleSetImpl;
class RootImpl;
class ShapeImpl;

enum class HandleKind
{
    Shape,
    Mesh,
    Agent,
    Context,
    ObstacleSet,
    CollisionInfo,
    Path,
};

class PathHandle
{
public:
    PathHandle(RootImpl& root, HandleKind kind) : m_root(root), m_kind(kind) {}
    virtual ~PathHandle() = default;
    PathHandle(const PathHandle&) = delete;
    PathHandle& operator=(const PathHandle&) = delete;

    // The interface pointer callers hold.
    virtual const void* face() const = 0;
    // The mesh the object belongs to (null for shapes).
    virtual MeshImpl* ownerMesh() const { return nullptr; }
    // Lets go of every other object before a live object is freed.
    virtual void detach() {}
    // Lets go of everything; the handle stays until destroy().
    virtual void goStale() { m_stale = true; }
    virtual void forgetShape(const ShapeImpl*) {}
    virtual void forgetAgent(const AgentImpl*) {}
    virtual void forgetObstacleSet(const ObstacleSetImpl*) {}
    // An agent this object holds stands somewhere else now.
    virtual void agentMoved(const AgentImpl*) {}

    // False, with one report, for a stale object.
    bool live(const char* operation);
    bool stale() const { return m_stale; }
    HandleKind kind() const { return m_kind; }
    RootImpl& root() const { return m_root; }

protected:
    RootImpl& m_root;
    HandleKind m_kind;
    bool m_stale = false;
};
