#pragma once
// A root that passes every call to a real one, wrapping the objects it hands out, and can
// falsify one answer of the self-test's steps 5, 13, 23, 27, 28 or 39; or report minor
// version 2.
#include <map>
#include <memory>
#include <vector>

#include "platform/pathengine/PathEngineRoot.h"

class iAgent;
class PathEngineContext;

struct PathEngineWrapper : PathEngineRoot
{
    PathEngineWrapper(PathEngineRoot& wrapped, int falsifiedStep) : real(wrapped), step(falsifiedStep) {}
    std::int32_t getMajorVersion() override { return real.getMajorVersion(); }
    std::int32_t getMinorVersion() override { return step == -2 ? 2 : real.getMinorVersion(); }
    void setErrorHandler(iErrorHandler* handler) override { real.setErrorHandler(handler); }
    void setDiagnosticLevels(std::int32_t a, std::int32_t b) override { real.setDiagnosticLevels(a, b); }
    bool shapeIsValid(std::int32_t count, const std::int32_t* coordinates) override
    { return real.shapeIsValid(count, coordinates); }
    PathEngineShape* newShape(std::int32_t count, const std::int32_t* coordinates) override
    { return real.newShape(count, coordinates); }
    iMesh* loadMeshFromBuffer(const char* format, const char* buffer, std::uint32_t size,
                              const char* const* options) override;
    iMesh* buildMeshFromContent(const iFaceVertexMesh* const* pieces, std::int32_t count,
                                const char* const* options) override
    { return real.buildMeshFromContent(pieces, count, options); }
    void deleteAllObjects() override { real.deleteAllObjects(); }

    iAgent* wrapAgent(iAgent* agent);
    iAgent* unwrapAgent(iAgent* agent);
    PathEngineContext* unwrapContext(PathEngineContext* context);

    PathEngineRoot& real;
    int step;
    int firstCollisions = 0;
    // The wrappers live as long as this root, as the self-test may leave objects behind.
    std::vector<std::shared_ptr<void>> owned;
    std::map<iAgent*, iAgent*> agents;             // real -> wrapper
    std::map<void*, void*> unwrapped;               // wrapper -> real
};
