/*
 * Walks over scene subtrees that change, draw, measure or prepare the geometry below a given
 * object, along with a camera plane test and a blur kernel. Most walks go through ForEachChild,
 * either by calling themselves or through ForEachGeometry, and they differ in whether they enter
 * culled objects and particle systems. The tangent code reads a mesh's positions, normals and
 * first texture set and writes back a larger normal array. The only state shared between calls is
 * the table of blur weights, which ComputeGaussianKernel fills and GaussianKernelWeights hands
 * out.
 */
#include "base/graphics/SceneWalkers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <cstring>

#include "base/graphics/CShaderSystem.h"
#include "base/graphics/GraphicData.h"
#include "engine/animation/NiBoneLODController.h"
#include "engine/animation/NiGeomMorpherController.h"
#include "engine/main/NiBillboardNode.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiExtraData.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiLODNode.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiShader.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiSkinPartition.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTimeController.h"
#include "engine/main/NiTriBasedGeom.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriBasedGeomData.h"
#include "engine/main/NiTriStrips.h"
#include "engine/particles/NiPSysEmitter.h"
#include "engine/particles/NiPSysEmitterCtlr.h"
#include "engine/particles/NiParticleSystem.h"

namespace
{
NiNode* AsNode(NiAVObject* object)
{
    return NiIsOfClass(NiNode::ms_kClassInfo, object) ? static_cast<NiNode*>(object) : nullptr;
}

bool IsGeometry(const NiAVObject* object)
{
    return NiIsOfClass(NiGeometry::ms_kClassInfo, object);
}

bool IsParticleSystem(const NiAVObject* object)
{
    return NiIsOfClass(NiParticleSystem::ms_kClassInfo, object);
}

// Calls visit for each non-empty child slot of a node.
template <class Visit>
void ForEachChild(NiNode& node, Visit&& visit)
{
    // The slot number is passed on as it stands, with empty slots still counted: children in slots
    // 0 and 2 are visited as 0 and 2. CollectGeometryByLOD relies on this to read the slot as a
    // level.
    for (uint32 i = 0; i < node.GetArrayCount(); ++i)
        if (NiAVObject* child = node.GetAt(i))
            visit(child, i);
}

// Calls act for every geometry of the subtree (particle systems too, when wanted).
template <class Act>
void ForEachGeometry(NiAVObject* object, bool withParticles, Act&& act)
{
    // Geometry ends the descent. A return inside act leaves only that one geometry and the walk
    // goes on. Culled objects are visited too, so a caller that wants them left out must test for
    // it.
    if (IsGeometry(object))
    {
        if (withParticles || !IsParticleSystem(object))
            act(static_cast<NiGeometry*>(object));
        return;
    }
    if (NiNode* node = AsNode(object))
        ForEachChild(*node, [&](NiAVObject* child, uint32) { ForEachGeometry(child, withParticles, act); });
}

// Matches the exact class, so controllers of derived classes are passed over.
NiPSysEmitterCtlr* FirstExactEmitterController(const NiAVObject& system)
{
    for (NiTimeController* controller = system.GetControllers(); controller; controller = controller->GetNext())
        if (NiIsExactly(NiPSysEmitterCtlr::ms_kClassInfo, controller))
            return static_cast<NiPSysEmitterCtlr*>(controller);
    return nullptr;
}

// All zero until ComputeGaussianKernel has run.
std::array<float, 13> g_aGaussianWeights = {};

// The model data's buffers and those of each partition of the skin.
void DropGeometryBuffers(NiRenderer& renderer, NiGeometry& geometry, const NiSkinInstance* skin)
{
    // A skinned mesh has buffers per partition besides those of its model data, so both are
    // dropped. The skin is a parameter because a bone LOD controller supplies its own skin for
    // each geometry.
    if (skin)
        if (NiSkinPartition* partition = skin->GetSkinPartition())
            renderer.DropSkinPartitionData(partition);
    if (NiGeometryData* data = geometry.GetModelData())
        renderer.DropGeometryData(data);
}
} // namespace

void SetTextureRecursive(NiAVObject* node, NiTexture* texture, bool asShaderMap, uint32 coordinateSet,
                         uint32 shaderMapIndex)
{
    if (!node || !texture)
        return;
    const char* name = node->GetName();
    // The return comes before the children are visited, so a particle system, a billboard or an
    // object named "particle_..." shields its whole subtree from the new texture.
    if (IsParticleSystem(node) || NiIsOfClass(NiBillboardNode::ms_kClassInfo, node) ||
        (name && std::strncmp(name, "particle_", 9) == 0))
        return;
    // An object without a texturing property is left as it is, but its children are still visited.
    if (auto* texturing = static_cast<NiTexturingProperty*>(node->GetProperty(NiProperty::TEXTURING)))
    {
        if (!asShaderMap)
            texturing->SetBaseMap(texture);
        else
        {
            // Each object gets a map of its own, while the texture itself is shared by all of
            // them.
            auto* map = new NiTexturingProperty::ShaderMap;
            map->SetTexture(texture);
            map->SetTextureIndex(coordinateSet);
            map->SetClampMode(NiTexturingProperty::WRAP_S_WRAP_T);
            map->SetFilterMode(NiTexturingProperty::FILTER_BILERP);
            map->m_uiID = 0;
            texturing->SetShaderTexture(shaderMapIndex, map);
        }
    }
    if (NiNode* parent = AsNode(node))
        ForEachChild(*parent, [&](NiAVObject* child, uint32) {
            SetTextureRecursive(child, texture, asShaderMap, coordinateSet, shaderMapIndex);
        });
}

// False means only that the texture could not be acquired; true doesn't promise that any object
// took it.
bool SetTextureByName(const WString& folder, const WString& name, NiAVObject* node, bool asShaderMap,
                      uint32 coordinateSet, uint32 shaderMapIndex)
{
    NiRefPtr<NiSourceTexture> texture = GRAPHICDATA()->AcquireTexture(folder, name);
    if (!texture)
        return false;
    SetTextureRecursive(node, texture, asShaderMap, coordinateSet, shaderMapIndex);
    return true;
}

void SetShaderRecursive(NiAVObject* node, NiShader* shader)
{
    if (!node || !shader)
        return;
    ForEachGeometry(node, false, [&](NiGeometry* geometry) { NiShaderRegistry::ApplyShader(geometry, shader); });
}

void ApplyShaderToAll(NiAVObject* node, uint32 shaderNumber)
{
    if (!node)
        return;
    NiShader* shader = SHADERSYSTEM()->GetShader(shaderNumber);
    if (!shader)
        return;
    ForEachGeometry(node, true, [&](NiGeometry* geometry) {
        // Only the geometry's own flag is tested: geometry that is not culled itself gets the
        // shader even below a culled node.
        if (!geometry->GetAppCulled())
            NiShaderRegistry::ApplyShader(geometry, shader);
    });
}

void DrawWithShaderRecursive(NiRenderer* renderer, NiAVObject* node, NiShader* shader)
{
    if (!renderer || !node)
        return;
    // Only these two mesh kinds are drawn; other geometry is passed over.
    if (NiIsOfClass(NiTriShape::ms_kClassInfo, node) || NiIsOfClass(NiTriStrips::ms_kClassInfo, node))
    {
        DrawWithShader(static_cast<NiGeometry*>(node), renderer, shader);
        return;
    }
    if (NiNode* parent = AsNode(node))
        ForEachChild(*parent, [&](NiAVObject* child, uint32) {
            // The flag is tested on the children, not on the object passed in, so a caller can
            // draw a culled root on purpose.
            if (!child->GetAppCulled())
                DrawWithShaderRecursive(renderer, child, shader);
        });
}

void DrawWithShader(NiGeometry* geometry, NiRenderer* renderer, NiShader* shader)
{
    if (!geometry || !renderer)
        return;
    // Without a shader to lend, the geometry is drawn with whatever it already has.
    if (!shader)
    {
        geometry->DrawNow(*renderer);
        return;
    }
    // Held here: detaching the lent shader may drop the geometry's last reference to its own.
    const NiRefPtr<NiShader> own = geometry->GetShader();
    NiShaderRegistry::ApplyShader(geometry, shader);
    geometry->DrawNow(*renderer);
    NiShaderRegistry::DetachShader(geometry);
    if (own)
        NiShaderRegistry::ApplyShader(geometry, own);
}

// The number chooses the colour: 0 ambient, 1 diffuse, 2 specular, 3 emittance; any other number
// changes nothing. Geometry without a material property is skipped, and a property shared by
// several geometries changes for all of them.
void SetMaterialColorRecursive(NiAVObject* node, const float colour[3], uint32 which)
{
    ForEachGeometry(node, true, [&](NiGeometry* geometry) {
        auto* material = static_cast<NiMaterialProperty*>(geometry->GetProperty(NiProperty::MATERIAL));
        if (!material)
            return;
        const NiColor value(colour[0], colour[1], colour[2]);
        switch (which)
        {
        case 0:
            material->SetAmbientColor(value);
            break;
        case 1:
            material->SetDiffuseColor(value);
            break;
        case 2:
            material->SetSpecularColor(value);
            break;
        case 3:
            material->SetEmittance(value);
            break;
        default:
            break;
        }
    });
}

void SetCycleTypeRecursive(NiAVObject* node, uint32 cycleType)
{
    if (!node)
        return;
    // Properties are animated by controllers of their own, so the same step is used for the object
    // and then for each property on it.
    const auto setAll = [&](const NiObjectNET& object) {
        for (NiTimeController* controller = object.GetControllers(); controller; controller = controller->GetNext())
            controller->SetCycleType(static_cast<int>(cycleType));
    };
    setAll(*node);
    // GetNext also moves pos forward, which is why the loop header has no step.
    for (NiListPos pos = node->GetPropertyList().GetHeadPos(); pos;)
        if (NiProperty* property = node->GetPropertyList().GetNext(pos))
            setAll(*property);
    if (NiNode* parent = AsNode(node))
        ForEachChild(*parent, [&](NiAVObject* child, uint32) { SetCycleTypeRecursive(child, cycleType); });
}

void StartEmittersRecursive(NiAVObject* node, bool start)
{
    if (!node)
        return;
    if (IsParticleSystem(node))
    {
        for (NiTimeController* controller = node->GetControllers(); controller; controller = controller->GetNext())
        {
            // Other controllers on the system, derived emitter controllers included, keep their
            // state.
            if (!NiIsExactly(NiPSysEmitterCtlr::ms_kClassInfo, controller))
                continue;
            if (start)
                controller->Start(-FLT_MAX);
            else
                controller->Stop();
        }
        return;
    }
    if (NiNode* parent = AsNode(node))
        ForEachChild(*parent, [&](NiAVObject* child, uint32) { StartEmittersRecursive(child, start); });
}

bool HasActiveEmitter(NiAVObject* node)
{
    if (!node)
        return false;
    if (IsParticleSystem(node))
    {
        // Only the first emitter controller is asked; the state of any later one on the same
        // system doesn't count.
        const NiPSysEmitterCtlr* emitter = FirstExactEmitterController(*node);
        return emitter && emitter->GetActive();
    }
    bool active = false;
    // Once one active emitter is found, the remaining children are no longer searched.
    if (NiNode* parent = AsNode(node))
        ForEachChild(*parent, [&](NiAVObject* child, uint32) { active = active || HasActiveEmitter(child); });
    return active;
}

void RemoveEmitters(NiParticleSystem* system)
{
    if (!system)
        return;
    // Collected first: removing shifts the modifier list.
    STDvector<NiRefPtr<NiPSysModifier>> emitters;
    for (uint32 i = 0; i < system->GetModifierCount(); ++i)
        if (NiPSysModifier* modifier = system->GetModifierAt(i))
            if (NiIsOfClass(NiPSysEmitter::ms_kClassInfo, modifier))
                emitters.emplace_back(modifier);
    for (NiPSysModifier* emitter : emitters)
    {
        // The name is read and the controller removed while the emitter is still on the system,
        // because the name is the only link between the two. The handles in the vector keep the
        // emitter alive until the end.
        const char* name = emitter->GetName();
        for (NiTimeController* controller = system->GetControllers(); controller; controller = controller->GetNext())
        {
            if (!NiIsOfClass(NiPSysEmitterCtlr::ms_kClassInfo, controller))
                continue;
            const char* driven = static_cast<NiPSysEmitterCtlr*>(controller)->GetModifierName();
            if (name && driven && std::strcmp(name, driven) == 0)
            {
                system->RemoveController(controller);
                // Leaves the list at once, since the removed controller must not be asked for its
                // successor. At most one controller is therefore removed per emitter.
                break;
            }
        }
        system->RemoveModifier(emitter);
    }
}

// Sets how the renderer should treat each mesh and preloads it. True means that nothing failed:
// null, culled objects and particle systems count as done, while geometry without model data or
// without a renderer counts as failed.
bool PrecacheGeometryRecursive(NiAVObject* node, bool changing)
{
    if (!node || node->GetAppCulled())
        return true;
    NiRenderer* renderer = NiRenderer::GetRenderer();
    // When the renderer lacks this capability bit, all geometry is treated as changing, whatever
    // the caller asked for.
    if (renderer && !(renderer->GetCapabilityFlags() & 0x200))
        changing = true;
    if (IsParticleSystem(node))
        return true;
    if (IsGeometry(node))
    {
        auto* geometry = static_cast<NiGeometry*>(node);
        NiGeometryData* data = geometry->GetModelData();
        if (!renderer || !data)
            return false;
        // A morpher rewrites the vertices as it runs, so such a mesh is volatile even when the
        // caller calls it unchanging.
        const bool morphed = geometry->FindController(NiGeomMorpherController::ms_kClassInfo) != nullptr;
        data->SetConsistency(changing || morphed ? NiGeometryData::VOLATILE : NiGeometryData::STATIC);
        data->SetCompressFlags(NiGeometryData::KEEP_XYZ | NiGeometryData::KEEP_NORM | NiGeometryData::KEEP_COLOR |
                               NiGeometryData::KEEP_UV | NiGeometryData::KEEP_INDICES);
        const auto* texturing = static_cast<NiTexturingProperty*>(geometry->GetProperty(NiProperty::TEXTURING));
        const uint32 mask = texturing ? NiRenderer::GetWrapOnlyTexCoordMask(*texturing) : 0;
        return renderer->PreloadGeometry(geometry, mask, nullptr, 0, 0);
    }
    bool all = true;
    // The recursive call stands before "&& all" on purpose: the other way round, the first failure
    // would keep the remaining children from being preloaded.
    if (NiNode* parent = AsNode(node))
        ForEachChild(*parent, [&](NiAVObject* child, uint32) { all = PrecacheGeometryRecursive(child, changing) && all; });
    return all;
}

// Gives back the renderer's buffers for a subtree; the model data itself stays. Only a null object
// yields false, so with no renderer the walk still reports true.
bool ReleaseGeometryBuffersRecursive(NiAVObject* node)
{
    if (!node)
        return false;
    if (IsParticleSystem(node))
        return true;
    NiRenderer* renderer = NiRenderer::GetRenderer();
    // A bone LOD controller can name geometry and skins for several levels, so everything it lists
    // is dropped as well. The two lists run in parallel: entry i of one belongs to entry i of the
    // other.
    if (renderer)
        if (auto* lod = static_cast<NiBoneLODController*>(node->FindController(NiBoneLODController::ms_kClassInfo)))
        {
            std::vector<NiGeometry*> geometries;
            std::vector<NiSkinInstance*> skins;
            lod->GetSkinData(geometries, skins);
            for (std::size_t i = 0; i < geometries.size(); ++i)
                if (geometries[i])
                    DropGeometryBuffers(*renderer, *geometries[i], skins[i]);
        }
    if (IsGeometry(node))
    {
        auto* geometry = static_cast<NiGeometry*>(node);
        if (renderer)
            DropGeometryBuffers(*renderer, *geometry, geometry->GetSkinInstance());
        return true;
    }
    bool all = true;
    // As in the preload walk, the call comes first so that one false result doesn't stop the other
    // children.
    if (NiNode* parent = AsNode(node))
        ForEachChild(*parent, [&](NiAVObject* child, uint32) { all = ReleaseGeometryBuffersRecursive(child) && all; });
    return all;
}

void CollectGeometryByLOD(NiAVObject* node, GeometryByLevel& levels, int32 level)
{
    if (IsGeometry(node))
    {
        // A negative level, meaning that no LOD node has been met, is filed under 0.
        levels[std::max(level, 0)].push_back(static_cast<NiGeometry*>(node));
        return;
    }
    NiNode* parent = AsNode(node);
    if (!parent)
        return;
    const bool lod = NiIsOfClass(NiLODNode::ms_kClassInfo, node);
    ForEachChild(*parent, [&](NiAVObject* child, uint32 slot) {
        // Below a LOD node the child's slot becomes the level, and plain nodes pass it on.
        // Geometry under slot 2 lands in level 2; if another LOD node lies between, the inner slot
        // replaces the outer one.
        CollectGeometryByLOD(child, levels, lod ? static_cast<int32>(slot) : level);
    });
}

// Widens the box the caller passes in and never resets it, so it must be seeded, for instance with
// the largest values as minimum and the lowest as maximum. Starting from zeros would always
// include the origin. Vertices are taken in model space, without the transforms of the geometry or
// its parents.
void GetModelBounds(NiAVObject* node, NiPoint3& minimum, NiPoint3& maximum)
{
    ForEachGeometry(node, true, [&](NiGeometry* geometry) {
        const NiGeometryData* data = geometry->GetModelData();
        if (!NiIsOfClass(NiTriBasedGeom::ms_kClassInfo, geometry) || !data || !data->GetVertices())
            return;
        for (uint32 i = 0; i < data->GetVertexCount(); ++i)
        {
            const NiPoint3& v = data->GetVertices()[i];
            minimum = NiPoint3(std::min(minimum.x, v.x), std::min(minimum.y, v.y), std::min(minimum.z, v.z));
            maximum = NiPoint3(std::max(maximum.x, v.x), std::max(maximum.y, v.y), std::max(maximum.z, v.z));
        }
    });
}

namespace
{
// The engine's own binormal-tangent method: three normal blocks, normals first.
constexpr uint16 kTangentFrameMethod = 0x1000;

// Any unit vector square to the normal, for vertices whose texture gives no direction.
NiPoint3 SquareTo(const NiPoint3& normal)
{
    // The cross product with a nearly parallel axis would be close to zero. A normal of (1, 0, 0)
    // therefore uses the y axis and gives (0, 0, 1).
    const NiPoint3 axis = std::fabs(normal.x) < 0.9f ? NiPoint3(1.0f, 0.0f, 0.0f) : NiPoint3(0.0f, 1.0f, 0.0f);
    return normal.UnitCross(axis);
}

// Sums the texture directions of all triangles at each vertex, then makes them square to the
// vertex normal. Returns false and changes nothing when positions, normals or texture coordinates
// are missing, or when the data already has a tangent method, so a second run does no harm.
bool BuildTangentFrame(NiGeometry& geometry)
{
    auto* data = NiDynamicCast<NiTriBasedGeomData>(geometry.GetModelData());
    if (!data || data->GetNormalBinormalTangentMethod() != 0 || !data->GetVertices() || !data->GetNormals() ||
        data->GetTextureSets() == 0 || !data->GetTextures())
        return false;
    const uint16 count = data->GetVertexCount();
    const NiPoint3* positions = data->GetVertices();
    const NiPoint3* normals = data->GetNormals();
    const NiFloatPair* uv = data->GetUVSet(0);
    STDvector<NiPoint3> along(count), across(count);
    for (uint16 t = 0; t < data->GetActiveTriangleCount(); ++t)
    {
        uint16 i[3];
        data->GetTriangleIndices(t, i[0], i[1], i[2]);
        // An index past the vertex count would reach outside the arrays, so such a triangle is
        // left out.
        if (i[0] >= count || i[1] >= count || i[2] >= count)
            continue;
        const NiPoint3 e1 = positions[i[1]] - positions[i[0]];
        const NiPoint3 e2 = positions[i[2]] - positions[i[0]];
        const float du1 = uv[i[1]].u - uv[i[0]].u, dv1 = uv[i[1]].v - uv[i[0]].v;
        const float du2 = uv[i[2]].u - uv[i[0]].u, dv2 = uv[i[2]].v - uv[i[0]].v;
        // The determinant of the two texture edges, negative where the texture is mirrored. It is
        // the divisor below.
        const float r = du1 * dv2 - du2 * dv1;
        // A triangle whose texture is folded to a line gives no direction.
        if (std::fabs(r) < 1e-12f)
            continue;
        // Solves e1 = u * du1 + v * dv1 and e2 = u * du2 + v * dv2 for the directions in which the
        // texture's u and v grow. With texture edges (1, 0) and (0, 1), r is 1, u is e1 and v is
        // e2.
        const NiPoint3 u = (e1 * dv2 - e2 * dv1) / r;
        const NiPoint3 v = (e2 * du1 - e1 * du2) / r;
        for (uint16 k : i)
        {
            // Sums are kept unnormalised; vertices shared by several triangles blend their
            // directions.
            along[k] += u;
            across[k] += v;
        }
    }
    auto* frames = new NiPoint3[std::size_t(count) * 3];
    for (uint16 k = 0; k < count; ++k)
    {
        const NiPoint3& n = normals[k];
        // Takes away the part along the normal, which needs normals of unit length. For n = (0, 0,
        // 1) and a sum of (2, 0, 3) this leaves (2, 0, 0), normalised to (1, 0, 0), and the
        // binormal becomes (0, 1, 0).
        NiPoint3 tangent = along[k] - n * n.Dot(along[k]);
        const float length = tangent.Length();
        tangent = length > 1e-6f ? tangent / length : SquareTo(n);
        NiPoint3 binormal = n.Cross(tangent);
        // A mirrored texture turns the binormal round.
        if (binormal.Dot(across[k]) < 0.0f)
            binormal = -binormal;
        // Three blocks one after another, not interleaved: with 4 vertices the normals fill 0 to
        // 3, the binormals 4 to 7 and the tangents 8 to 11. The order must match
        // kTangentFrameMethod.
        frames[k] = n;
        frames[count + k] = binormal;
        frames[2 * std::size_t(count) + k] = tangent;
    }
    // The other arrays are passed back as they are; only the normals and the method change.
    data->Replace(count, data->GetVertices(), frames, data->GetColors(), data->GetTextures(), data->GetTextureSets(),
                  kTangentFrameMethod);
    data->MarkAsChanged(NiGeometryData::NORMAL_MASK);
    return true;
}
} // namespace

// Returns how many geometries received a frame in this call; those that already had one are not
// counted. Particle systems are left out.
uint32 BuildTangentFrames(NiAVObject* node)
{
    uint32 built = 0;
    ForEachGeometry(node, false, [&built](NiGeometry* geometry) { built += BuildTangentFrame(*geometry) ? 1 : 0; });
    return built;
}

bool AllGeometryHasTangents(NiAVObject* node)
{
    if (IsGeometry(node))
    {
        const NiGeometryData* data = static_cast<NiGeometry*>(node)->GetModelData();
        // Geometry without model data has nothing to lack and counts as having tangents, as does
        // an object that is neither geometry nor a node.
        return !data || data->GetNormalBinormalTangentMethod() != 0;
    }
    NiNode* parent = AsNode(node);
    if (!parent)
        return true;
    bool all = true;
    ForEachChild(*parent, [&](NiAVObject* child, uint32) { all = all && AllGeometryHasTangents(child); });
    return all;
}

void AddExtraDataRecursive(NiAVObject* node, NiExtraData* extraData)
{
    // Every geometry gets the same object under the object's own name, the name to give
    // RemoveExtraDataRecursive later. The extra data must not be null.
    ForEachGeometry(node, false, [&](NiGeometry* geometry) { geometry->AddExtraData(extraData->GetName(), extraData); });
}

void RemoveExtraDataRecursive(NiAVObject* node, const char* name)
{
    ForEachGeometry(node, false, [&](NiGeometry* geometry) { geometry->RemoveExtraData(name); });
}

void HideNodesByName(NiAVObject* node, const char* name)
{
    if (!node || !name)
        return;
    const char* own = node->GetName();
    if (own && std::strcmp(own, name) == 0)
    {
        // Culling a node hides all below it, so the search ends here for this branch but goes on
        // in its siblings, and several objects of the same name are all hidden.
        node->SetAppCulled(true);
        return;
    }
    if (NiNode* parent = AsNode(node))
        ForEachChild(*parent, [&](NiAVObject* child, uint32) { HideNodesByName(child, name); });
}

bool IsSphereInSidePlanes(const float centre[3], float radius, const NiCamera& camera)
{
    const NiPoint3 point(centre[0], centre[1], centre[2]);
    // Planes 0 and 1 are left out, so depth along the view doesn't matter to the answer.
    for (int plane = 2; plane < 6; ++plane)
    {
        const NiPlaneEq& side = camera.GetCullingPlane(plane);
        const float distance = side.m_kNormal.Dot(point) - side.m_fConstant;
        // Distances grow towards the inside. With radius 2, a centre at -1.5 still reaches in,
        // while one at -2 only touches the plane and counts as outside.
        if (-radius >= distance)
            return false;
    }
    return true;
}

// Fills the caller's 13 tap offsets and the shared weights for taps -6 to 6. The offsets are
// fractions of the size: at 256 the outermost are about -0.0234 and 0.0234. The size must not be
// zero, as the centre tap would divide 0 by 0.
bool ComputeGaussianKernel(float offsets[13], uint32 blurSize)
{
    // In floats: the unsigned size would turn the negative taps into huge quotients.
    const float size = static_cast<float>(blurSize);
    const double scale = 1.0 / std::sqrt(8.0 * std::numbers::pi);
    for (int i = -6; i <= 6; ++i)
    {
        offsets[i + 6] = static_cast<float>(i) / size;
        // A normal distribution with a deviation of 2 taps, whatever the size: about 0.1995 at the
        // centre, 0.1210 at taps 2 and -2, and 0.0022 at the ends. The 13 weights add up to just
        // under 1.
        g_aGaussianWeights[i + 6] = static_cast<float>(std::exp(-0.125 * i * i) * scale);
    }
    return true;
}

const std::array<float, 13>& GaussianKernelWeights()
{
    // A reference to the shared table, so ComputeGaussianKernel has to be called before the values
    // are used.
    return g_aGaussianWeights;
}
