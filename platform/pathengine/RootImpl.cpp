/*
 * Keeps every adopted object in one table keyed by the interface pointer its caller holds.
 * Creation checks the input, builds the object and adopts it; find() turns a caller's pointer back
 * into a live handle of the expected kind; release() removes and frees it. Going stale is separate
 * from being freed: a stale handle stays in the table until its destroy() or the root's end.
 * Refused input is reported to the error handler and answered with null.
 */
#include "platform/pathengine/RootImpl.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pathengine/MeshImpl.h"
#include "platform/pathengine/MeshXmlReader.h"
#include "platform/pathengine/ShapeImpl.h"
#include "platform/pathengine/iErrorHandler.h"
#include "platform/pathengine/iFaceVertexMesh.h"

PathEngineRoot* CreatePathEngineRoot(iErrorHandler* handler)
{
    return new RootImpl(handler);
}

bool PathHandle::live(const char* operation)
{
    if (!m_stale)
        return true;
    m_root.report("NonFatal", "Object used after its objects were deleted.", operation);
    return false;
}

RootImpl::~RootImpl()
{
    // Handles go one after another without detach(), so a handle's destructor must not reach into
    // another handle.
    m_handles.forEach([](PathHandle* handle) { delete handle; });
}

void RootImpl::report(const char* type, const char* description, const char* operation)
{
    if (!m_handler)
        return;
    // Name/value pairs ended by a null name; a null operation becomes an empty string so that the
    // pair keeps a value.
    const char* attributes[] = {"operation", operation ? operation : "", nullptr};
    m_handler->handle(type, description, attributes);
}

void RootImpl::checkOptions(const char* const* options, const char* const* accepted, const char* operation)
{
    // Steps over pairs, so i is always at a name.
    for (int i = 0; options && options[i]; i += 2)
    {
        bool known = false;
        for (int k = 0; accepted[k]; ++k)
            known = known || std::strcmp(options[i], accepted[k]) == 0;
        if (!known)
            report("Warning", "Unknown option ignored.", operation);
        // A name without a value ends the list: for {"foo", null} the next step would read index
        // 2, past the terminator.
        if (!options[i + 1])
            break;
    }
}

void RootImpl::adopt(PathHandle* handle)
{
    // Keyed by face(), not by the handle's own address, because callers only ever pass the
    // interface pointer back.
    m_handles.insert(handle->face(), handle);
    // Paths and collision infos do not count as a change; release() must exclude the same kinds.
    if (handle->kind() != HandleKind::Path && handle->kind() != HandleKind::CollisionInfo)
        changed();
}

void RootImpl::release(PathHandle* handle)
{
    // A stale handle already let go of everything in goStale(), so only a live one detaches.
    if (!handle->stale())
        handle->detach();
    if (handle->kind() != HandleKind::Path && handle->kind() != HandleKind::CollisionInfo)
        changed();
    // Must come before the delete, since face() is a virtual call on the handle.
    m_handles.erase(handle->face());
    delete handle;
}

PathHandle* RootImpl::find(const void* face, HandleKind kind, const char* operation)
{
    if (!face)
    {
        report("NonFatal", "Null object passed.", operation);
        return nullptr;
    }
    // The pointer is looked up by address and not dereferenced, so a foreign one just misses. The
    // kind check lets the caller downcast the result.
    PathHandle* handle = m_handles.find(face);
    if (!handle || handle->kind() != kind)
    {
        report("NonFatal", "Object passed that this root did not make.", operation);
        return nullptr;
    }
    return handle->live(operation) ? handle : nullptr;
}

void RootImpl::staleObjectsOf(const MeshImpl* mesh)
{
    m_handles.forEach(
        [mesh](PathHandle* handle)
        {
            // Shapes have no owner mesh, so they outlive the destruction of any mesh.
            if (!handle->stale() && handle->ownerMesh() == mesh)
                handle->goStale();
        });
}

void RootImpl::forgetShape(const ShapeImpl* shape)
{
    // Live handles of every kind are told; those that hold no shapes inherit an empty
    // forgetShape().
    m_handles.forEach(
        [shape](PathHandle* handle)
        {
            if (!handle->stale())
                handle->forgetShape(shape);
        });
}

void RootImpl::deleteAllObjects()
{
    changed();
    // Nothing is deleted here, because callers may still hold these pointers and call destroy() on
    // them.
    m_handles.forEach(
        [](PathHandle* handle)
        {
            if (!handle->stale())
                handle->goStale();
        });
}

bool RootImpl::shapeIsValid(std::int32_t count, const std::int32_t* coordinates)
{
    return ShapeImpl::validate(count, coordinates);
}

PathEngineShape* RootImpl::newShape(std::int32_t count, const std::int32_t* coordinates)
{
    // Checked again here, so callers need not ask shapeIsValid() first.
    if (!ShapeImpl::validate(count, coordinates))
    {
        report("NonFatal", "Shape refused: not convex, clockwise and within range.", "newShape");
        return nullptr;
    }
    auto* shape = new ShapeImpl(*this, count, coordinates);
    adopt(shape);
    return shape;
}

namespace
{
// Both mesh builders recognise these names but do not act on their values; any other name only
// draws a warning.
const char* const kMeshOptions[] = {"useIdentityMapping", "allowCollisionWithoutPreprocess", nullptr};
}

iMesh* RootImpl::loadMeshFromBuffer(const char* format, const char* buffer, std::uint32_t size,
                                    const char* const* options)
{
    // A null buffer is refused only with a non-zero size; an empty one goes on to the reader.
    if (!format || std::strcmp(format, "xml") != 0 || (!buffer && size))
    {
        report("NonFatal", "Mesh format not supported.", "loadMeshFromBuffer");
        return nullptr;
    }
    checkOptions(options, kMeshOptions, "loadMeshFromBuffer");
    MeshContent content;
    std::string error;
    if (!MeshXmlReader::read(buffer, size, content, error))
    {
        report("NonFatal", error.c_str(), "loadMeshFromBuffer");
        return nullptr;
    }
    return MeshImpl::create(*this, std::move(content), "loadMeshFromBuffer");
}

iMesh* RootImpl::buildMeshFromContent(const iFaceVertexMesh* const* pieces, std::int32_t count,
                                      const char* const* options)
{
    checkOptions(options, kMeshOptions, "buildMeshFromContent");
    if (!pieces || count <= 0)
    {
        report("NonFatal", "No mesh content given.", "buildMeshFromContent");
        return nullptr;
    }
    MeshContent content;
    for (std::int32_t p = 0; p < count; ++p)
    {
        const iFaceVertexMesh* piece = pieces[p];
        if (!piece || piece->VertexCount() < 0 || piece->FaceCount() < 0)
        {
            report("NonFatal", "Mesh content piece missing or with negative counts.", "buildMeshFromContent");
            return nullptr;
        }
        // Each piece numbers its vertices from 0, so its indices are shifted by those already
        // gathered: after a piece of 4 vertices, index 2 of the next becomes 6.
        const auto base = std::int64_t(content.vertices.size());
        for (std::int32_t v = 0; v < piece->VertexCount(); ++v)
            content.vertices.push_back({piece->VertexX(v), piece->VertexY(v), piece->VertexZ(v)});
        for (std::int32_t f = 0; f < piece->FaceCount(); ++f)
        {
            MeshContent::Face face;
            for (int k = 0; k < 3; ++k)
            {
                const std::int32_t index = piece->FaceVertexIndex(f, k);
                // Tested against the piece's own count before the shift; otherwise a bad index
                // could land on another piece's vertex.
                if (index < 0 || index >= piece->VertexCount())
                {
                    report("NonFatal", "Mesh content face vertex index out of range.", "buildMeshFromContent");
                    // One bad face refuses the whole mesh; the content gathered so far is dropped.
                    return nullptr;
                }
                face.vertex[k] = std::int32_t(base + index);
            }
            // A negative attribute becomes surface type 0.
            face.surfaceType = std::max(0, piece->FaceAttribute(f, 0));
            content.faces.push_back(face);
        }
    }
    return MeshImpl::create(*this, std::move(content), "buildMeshFromContent");
}
