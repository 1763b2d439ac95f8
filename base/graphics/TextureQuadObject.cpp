/*
 * Builds a small scene, one textured quad under a root node, and keeps that root in step with the
 * object's position, angles and scale. Build only raises change bits; the next Update reads them,
 * moves the root and clears those it has dealt with. Until a Build succeeds there is no root, and
 * Update stops after the base class's work.
 */
#include "base/graphics/TextureQuadObject.h"

#include <cmath>

#include "base/graphics/GraphicDataEntry.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"

namespace
{
constexpr uint32 kQuadBuildChanges = GraphicObject::kChangePlacement | GraphicObject::kChangePush |
                                     GraphicObject::kChangeEffects | GraphicObject::kChangeProperties;
} // namespace

TextureQuadObject::TextureQuadObject(const WString& folder, const WString& name) : GraphicObject(folder, name) {}

bool TextureQuadObject::Build(GraphicDataEntry* entry, const WString& /*normalMapName*/)
{
    if (!entry || !entry->m_Texture)
        return false;
    NiSourceTexture* texture = entry->m_Texture;
    // The origin is the middle of the bottom edge: a 64 x 32 image spans x from -32 to 32 and z
    // from 0 to 32, with y at 0.
    const float w = static_cast<float>(texture->GetWidth());
    const float h = static_cast<float>(texture->GetHeight());

    // The shape takes the arrays.
    auto* positions = new NiPoint3[4]{{-w / 2, 0, 0}, {w / 2, 0, 0}, {-w / 2, 0, h}, {w / 2, 0, h}};
    auto* colours = new NiColorA[4]{{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    // V runs downwards, so the bottom corners take 1 and the top corners 0; swapped, the image
    // would stand on its head.
    auto* uvs = new NiFloatPair[4]{{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    // Each face twice, once per winding, so the quad shows from both sides.
    auto* triangles = new uint16[12]{0, 1, 2, 2, 1, 3, 2, 1, 0, 3, 1, 2};
    NiRefPtr<NiTriShape> shape = new NiTriShape(4, positions, nullptr, colours, uvs, 1, 0, 4, triangles);

    NiRefPtr<NiTexturingProperty> texturing = new NiTexturingProperty;
    texturing->SetMap(NiTexturingProperty::BASE_INDEX,
                      new NiTexturingProperty::Map(texture, 0, NiTexturingProperty::WRAP_S_WRAP_T,
                                                   NiTexturingProperty::FILTER_BILERP));
    shape->AddProperty(texturing);

    NiRefPtr<NiNode> root = new NiNode;
    root->AttachChild(shape);
    m_spRoot = root;
    CollectGeometry();
    // The placement bit makes the next Update place the new root, which still has its default
    // transform.
    m_uiChangeFlags |= kQuadBuildChanges;
    return true;
}

void TextureQuadObject::Update(float time, NiCamera* camera)
{
    GraphicObject::Update(time, camera);
    // These two bits are dropped after the base update, which may have raised them, and before the
    // root test, so they go even without a scene.
    m_uiChangeFlags &= ~(kChangeDecay | kChangeLooping);
    if (!m_spRoot)
        return;
    if (m_uiChangeFlags & kChangePlacement)
    {
        NiRotMatrix rotation;
        rotation.FromAnglesZYX(m_kAngles.z, m_kAngles.y, m_kAngles.x);
        m_spRoot->SetRotate(rotation);
        m_spRoot->SetTranslate(m_kPosition);
        // The sign of the scale is ignored: -2 draws like 2.
        m_spRoot->SetScale(std::fabs(m_fScale));
    }
    const bool pushed = (m_uiChangeFlags & (kChangeAttachedPlacement | kChangePush)) != 0;
    const bool drawnBefore = (m_uiFlags & (kFlagPreparingPass | kFlagDrawnPreviousNormal)) != 0;
    if (pushed || !drawnBefore)
        m_uiChangeFlags |= kChangeAttachedPlacement;
    else
        m_uiChangeFlags &= ~kChangeAttachedPlacement;
    if (m_uiChangeFlags & (kChangePlacement | kChangeTime))
    {
        m_spRoot->Update(m_fTime * m_fTimeScale);
        // Clearing the bits here lets later frames skip the scene update until the placement or
        // time changes again.
        m_uiChangeFlags &= ~(kChangePlacement | kChangeTime);
        m_uiChangeFlags |= kChangeUpdated;
    }
    RefreshChangedStates();
}
