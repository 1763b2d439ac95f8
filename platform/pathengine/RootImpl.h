#pragma once
// The root: makes shapes and meshes, keeps every object it handed out so that a handle
// can be checked before use (foreign, stale, null) and freed once, and reports through the
// caller's error handler.
#include <cstdint>
#include "platform/pathengine/HandleTable.h"
#include "platform/pathengine/PathEngineRoot.h"
#include "platform/pathengine/PathHandle.h"

class RootImpl final : public PathEngineRoot
{
public:
    explicit RootImpl(iErrorHandler* handler) : m_handler(handler) {}
    ~RootImpl() override;

    std::int32_t getMajorVersion() override { return 5; }
    std::int32_t getMinorVersion() override { return 3; }
    void setErrorHandler(iErrorHandler* handler) override { m_handler = handler; }
    void setDiagnosticLevels(std::int32_t, std::int32_t) override {}
    bool shapeIsValid(std::int32_t count, const std::int32_t* coordinates) override;
    PathEngineShape* newShape(std::int32_t count, const std::int32_t* coordinates) override;
    iMesh* loadMeshFromBuffer(const char* format, const char* buffer, std::uint32_t size,
                              const char* const* options) override;
    iMesh* buildMeshFromContent(const iFaceVertexMesh* const* pieces, std::int32_t count,
                                const char* const* options) override;
    void deleteAllObjects() override;

    // One report through the error handler.
    void report(const char* type, const char* description, const char* operation);
    // Checks unknown option names against the accepted ones; reports each other one.
    void checkOptions(const char* const* options, const char* const* accepted, const char* operation);

    void adopt(PathHandle* handle);
    // destroy(): detaches a live object, then frees it.
    void release(PathHandle* handle);
    // The object behind a handle of the kind, or null with one report (null, foreign,
    // wrong kind or stale handle).
    PathHandle* find(const void* face, HandleKind kind, const char* operation);
    // Makes every object of the mesh stale (the mesh is being destroyed).
    void staleObjectsOf(const MeshImpl* mesh);
    // Every live object forgets the shape, agent or set that is being freed.
    void forgetShape(const ShapeImpl* shape);
    // Counts objects made or freed, so that a kept scene naming objects is used only while
    // each of them lives. What contexts show (their agents, sets, the sets' agents and where
    // they stand) the contexts and sets stamp themselves.
    std::uint64_t epoch() const { return m_epoch; }
    void changed() { ++m_epoch; }
    // A number above every one given before, for the stamps of what contexts show.
    std::uint64_t nextStamp() { return ++m_stamp; }

private:
    iErrorHandler* m_handler;
    std::uint64_t m_epoch = 0;
    std::uint64_t m_stamp = 0;
    HandleTable m_handles;
};
