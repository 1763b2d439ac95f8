#pragma once
// Walks over an engine scene subtree that do one thing to its leaves: textures, material
// colours, animation cycles, particle emitters, extra data, level-of-detail collection,
// bounds and a few tests. Unless said otherwise a walk ignores a null node, acts on a
// geometry without looking below it, and descends a node's non-empty child slots in order.
#include <array>
#include <map>

#include "base/utils/Types.h"

class NiAVObject;
class NiCamera;
class NiExtraData;
class NiGeometry;
class NiParticleSystem;
class NiPoint3;
class NiRenderer;
class NiShader;
class NiTexture;

// Geometry by level of detail: the array of a level index (pointers, no references).
using GeometryByLevel = std::map<int32, STDvector<NiGeometry*>>;

// The texture as base map, or as a new shader map (wrapped, bilinear) at shaderMapIndex, of
// every object with a texturing property; particle systems, billboard nodes and objects
// named "particle_..." are skipped with their subtrees.
void SetTextureRecursive(NiAVObject* node, NiTexture* texture, bool asShaderMap, uint32 coordinateSet,
                         uint32 shaderMapIndex);
// The graphic data's texture of folder and name, loaded for the subtree (the load stays);
// false when there is none.
bool SetTextureByName(const WString& folder, const WString& name, NiAVObject* node, bool asShaderMap,
                      uint32 coordinateSet, uint32 shaderMapIndex);
// The shader on every geometry but particle systems, through the shader factory.
void SetShaderRecursive(NiAVObject* node, NiShader* shader);
// The shader system's shader of that number on every geometry not culled (nodes are
// descended whatever their flag); nothing when the system has no such shader.
void ApplyShaderToAll(NiAVObject* node, uint32 shaderNumber);
// Draws the triangle geometry at once with the shader lent for the draw, skipping culled
// children; each geometry keeps its own shader afterwards.
void DrawWithShaderRecursive(NiRenderer* renderer, NiAVObject* node, NiShader* shader);
// Without a shader the geometry is drawn with its own.
void DrawWithShader(NiGeometry* geometry, NiRenderer* renderer, NiShader* shader);
// which: 0 ambient, 1 diffuse, 2 specular, 3 emissive (others change nothing).
void SetMaterialColorRecursive(NiAVObject* node, const float colour[3], uint32 which);
// Every controller of every object and of its properties.
void SetCycleTypeRecursive(NiAVObject* node, uint32 cycleType);
// Starts (from the earliest time) or stops the emitter controllers of the particle systems.
void StartEmittersRecursive(NiAVObject* node, bool start);
// The "Active" flag of a particle system's first controller of exactly the emitter class.
bool HasActiveEmitter(NiAVObject* node);
// The system's emitters, each with the first emitter controller that drives it.
void RemoveEmitters(NiParticleSystem* system);
// Has the current renderer pack the geometry's buffers ahead (as changing data when asked,
// morphed, or the renderer cannot skin on the device); true when every geometry was
// accepted. A culled subtree is skipped and counts as accepted.
bool PrecacheGeometryRecursive(NiAVObject* node, bool changing);
// Drops the current renderer's buffers of the geometry (and of the geometry a bone LOD
// controller switches to); the renderer makes them again on the next draw.
bool ReleaseGeometryBuffersRecursive(NiAVObject* node);
// Geometry below an LOD node goes under its child slot's index; level -1 counts as 0.
void CollectGeometryByLOD(NiAVObject* node, GeometryByLevel& levels, int32 level);
// Widens minimum and maximum by the model-space vertices of the triangle geometry.
void GetModelBounds(NiAVObject* node, NiPoint3& minimum, NiPoint3& maximum);
bool AllGeometryHasTangents(NiAVObject* node);
// Gives every triangle geometry below the node that has normals and a first texture set but
// no binormals and tangents a frame per vertex: the tangent follows the first set's u, the
// binormal its v, both made square to the normal. Answers how many geometries got one.
uint32 BuildTangentFrames(NiAVObject* node);
// To and from every geometry that is not a particle system.
void AddExtraDataRecursive(NiAVObject* node, NiExtraData* extraData);
void RemoveExtraDataRecursive(NiAVObject* node, const char* name);
// Objects of that name (case-sensitive) are culled and not descended into.
void HideNodesByName(NiAVObject* node, const char* name);
// False when the sphere lies outside (or touches from outside) one of the camera's side planes.
bool IsSphereInSidePlanes(const float centre[3], float radius, const NiCamera& camera);
// The 13 tap offsets i / blurSize (i from -6 to 6) of the post-processing blur; the
// weights, a normal distribution of deviation 2, go to GaussianKernelWeights. Always true.
bool ComputeGaussianKernel(float offsets[13], uint32 blurSize);
const std::array<float, 13>& GaussianKernelWeights();
