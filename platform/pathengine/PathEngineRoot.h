#pragma once
// The path-finding library: the root every other object comes from. Its objects live until
// they are destroyed or deleteAllObjects() makes them stale; a stale handle still held
// answers none, false or 0 with one "NonFatal" report and is freed by its destroy().
// Everything runs on the caller's thread; nothing here takes locks.
#include <cstdint>

class iErrorHandler;
class iFaceVertexMesh;
class iMesh;
class PathEngineShape;

class PathEngineRoot
{
public:
    // Deleting the root frees every object it made, stale or not.
    virtual ~PathEngineRoot();
    virtual std::int32_t getMajorVersion() = 0;
    virtual std::int32_t getMinorVersion() = 0;
    virtual void setErrorHandler(iErrorHandler* handler) = 0;
    // Kept for callers that tune diagnostics; it changes nothing here.
    virtual void setDiagnosticLevels(std::int32_t a, std::int32_t b) = 0;
    // Coordinates are count pairs x, y: convex, clockwise, at least three, none repeated
    // or collinear, within +-2^24.
    virtual bool shapeIsValid(std::int32_t count, const std::int32_t* coordinates) = 0;
    virtual PathEngineShape* newShape(std::int32_t count, const std::int32_t* coordinates) = 0;
    // Options are name/value pairs ended by a null name (or null).
    virtual iMesh* loadMeshFromBuffer(const char* format, const char* buffer, std::uint32_t size,
                                      const char* const* options) = 0;
    virtual iMesh* buildMeshFromContent(const iFaceVertexMesh* const* pieces, std::int32_t count,
                                        const char* const* options) = 0;
    virtual void deleteAllObjects() = 0;
};

// The library's entry point: a new root reporting to the handler (which may be null).
PathEngineRoot* CreatePathEngineRoot(iErrorHandler* handler);
