/*
 * Saves a scene with many kinds of node, property and bounding volume, then loads it from intact
 * and damaged bytes. BuildScene makes the graph and a palette over it, and both are saved as
 * top-level objects, the root first. The round trip test compares the loaded objects, their links
 * and a second save with the originals. Exercise then runs the loaded scene through update and
 * culling, and the damage test uses it too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiCollisionData.h"
#include "engine/collision/NiHalfSpaceBV.h"
#include "engine/collision/NiSphereBV.h"
#include "engine/collision/NiUnionBV.h"
#include "engine/main/NiAlphaAccumulator.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiBSPNode.h"
#include "engine/main/NiBillboardNode.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiDefaultAVObjectPalette.h"
#include "engine/main/NiDitherProperty.h"
#include "engine/main/NiFogProperty.h"
#include "engine/main/NiLODNode.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiRangeLODData.h"
#include "engine/main/NiRendererSpecificProperty.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiScreenLODData.h"
#include "engine/main/NiShadeProperty.h"
#include "engine/main/NiSortAdjustNode.h"
#include "engine/main/NiSpecularProperty.h"
#include "engine/main/NiStencilProperty.h"
#include "engine/main/NiSwitchNode.h"
#include "engine/main/NiVertexColorProperty.h"
#include "engine/main/NiWireframeProperty.h"
#include "engine/main/NiZBufferProperty.h"
#include "engine/main/NifTestSupport.h"

namespace
{
NiNode* Child(NiNode* parent, NiNode* child, const char* name)
{
    // The child is returned as the plain node passed in, so callers can cast it back to the type
    // they have just created. The names matter, since the tests and the palette look nodes up by
    // them.
    child->SetName(name);
    parent->AttachChild(child);
    return child;
}

NiNode* WithVolume(NiNode* parent, const char* name, NiBoundingVolume* volume, std::uint32_t mode)
{
    NiNode* node = Child(parent, new NiNode, name);
    // Building the collision data with the node ties the two together; there is no separate call
    // to attach it. The link back to the node is checked after loading.
    auto* collision = new NiCollisionData(node);
    collision->SetModelABV(volume);
    collision->SetCollisionMode(mode);
    collision->SetPropagationMode(NiCollisionData::PROPAGATE_ON_FAILURE);
    return node;
}

// A scene with a property of every streamed kind, every special node, a camera, collision
// data with every kind of volume, and a palette over it.
void BuildScene(NiRefPtr<NiNode>& root, NiRefPtr<NiDefaultAVObjectPalette>& palette)
{
    // The new root goes straight into the caller's NiRefPtr, which keeps the growing scene alive
    // while nodes are attached to it.
    root = new NiNode;
    root->SetName("root");
    auto* alpha = new NiAlphaProperty;
    // Several properties get explicit values here and below, so the comparison after loading
    // covers their fields as well as their presence.
    alpha->SetAlphaBlending(true);
    alpha->SetTestRef(7);
    root->AddProperty(alpha);
    root->AddProperty(new NiDitherProperty);
    auto* fog = new NiFogProperty;
    fog->SetFog(true);
    fog->SetFogFunction(NiFogProperty::FOG_RANGE_SQ);
    fog->SetFogColor(NiColor(0.2f, 0.3f, 0.4f));
    root->AddProperty(fog);
    auto* material = new NiMaterialProperty;
    material->SetDiffuseColor(NiColor(0.9f, 0.1f, 0.1f));
    material->SetAlpha(0.5f);
    root->AddProperty(material);
    root->AddProperty(new NiRendererSpecificProperty);
    root->AddProperty(new NiShadeProperty);
    root->AddProperty(new NiSpecularProperty);
    auto* stencil = new NiStencilProperty;
    stencil->SetStencilOn(true);
    stencil->SetStencilReference(3);
    root->AddProperty(stencil);
    auto* colors = new NiVertexColorProperty;
    colors->SetSourceMode(NiVertexColorProperty::SOURCE_AMB_DIFF);
    root->AddProperty(colors);
    root->AddProperty(new NiWireframeProperty);
    auto* zbuffer = new NiZBufferProperty;
    zbuffer->SetTestFunction(1);
    root->AddProperty(zbuffer);
    root->SetTranslate(NiPoint3(1.0f, 2.0f, 3.0f));

    auto* switcher = static_cast<NiSwitchNode*>(Child(root, new NiSwitchNode, "switch"));
    Child(switcher, new NiNode, "off");
    Child(switcher, new NiNode, "on");
    // Index 1 makes the child named on the active one, so the file must keep the choice as well as
    // the children.
    switcher->SetIndex(1);
    switcher->SetUpdateOnlyActiveChild(false);

    auto* camera = new NiCamera;
    camera->SetName("camera");
    camera->SetViewFrustum(NiViewFrustum(-0.4f, 0.4f, 0.3f, -0.3f, 0.5f, 900.0f, true));
    camera->SetViewPort(NiViewRect(0.1f, 0.9f, 0.8f, 0.2f));
    camera->SetLODAdjust(1.5f);
    // The camera refers to a node elsewhere in the same graph. After loading, this link must lead
    // to the loaded switch and not to a separate copy of it.
    camera->SetScene(switcher);
    root->AttachChild(camera);

    auto* ranged = static_cast<NiLODNode*>(Child(root, new NiLODNode, "range lod"));
    auto* ranges = new NiRangeLODData;
    ranges->SetCenter(NiPoint3(0.5f, 0.0f, 0.0f));
    // The count comes before the entries, which are then filled by index. The two ranges meet at
    // 20, one for each child: fine up to 20 and coarse from there to 200.
    ranges->SetRangeCount(2);
    ranges->SetRange(0, 0.0f, 20.0f);
    ranges->SetRange(1, 20.0f, 200.0f);
    ranged->SetLODData(ranges);
    Child(ranged, new NiNode, "fine");
    Child(ranged, new NiNode, "coarse");
    // This node is given two proportions but no children, so loading, updating and culling also
    // meet an LOD node with nothing to select.
    auto* screen = static_cast<NiLODNode*>(Child(root, new NiLODNode, "screen lod"));
    auto* proportions = new NiScreenLODData;
    proportions->SetBound(NiBoundSphere(NiPoint3(0.0f, 1.0f, 0.0f), 2.0f));
    proportions->SetProportionCount(2);
    proportions->SetProportion(0, 0.4f);
    proportions->SetProportion(1, 0.1f);
    screen->SetLODData(proportions);

    auto* sorting = static_cast<NiSortAdjustNode*>(Child(root, new NiSortAdjustNode, "sort"));
    sorting->SetSortingMode(NiSortAdjustNode::SORTING_SUBSORT);
    sorting->SetAccumulator(new NiAlphaAccumulator);
    auto* bsp = static_cast<NiBSPNode*>(Child(root, new NiBSPNode, "bsp"));
    // The plane has normal y and passes through (0, 4, 0), so it divides space at height 4. The
    // two children go with its sides by their order.
    bsp->SetModelPlane(NiPlaneEq(NiPoint3::UNIT_Y, NiPoint3(0.0f, 4.0f, 0.0f)));
    Child(bsp, new NiNode, "front");
    Child(bsp, new NiNode, "back");
    auto* board = static_cast<NiBillboardNode*>(Child(root, new NiBillboardNode, "board"));
    board->SetMode(NiBillboardNode::ALWAYS_FACE_CENTER);

    // The five volumes below each use a different collision mode, so the file holds five modes as
    // well as the kinds of volume.
    WithVolume(root, "sphere", new NiSphereBV(2.0f, NiPoint3(1.0f, 0.0f, 0.0f)), NiCollisionData::USE_ABV);
    // The axes are given as y, z, x and not in the usual order, so a mix-up of axes or extents in
    // the stream would change the box.
    WithVolume(root, "box",
               new NiBoxBV(NiPoint3(1.0f, 2.0f, 3.0f), NiPoint3::UNIT_Z, NiPoint3::UNIT_Y, NiPoint3::UNIT_Z,
                           NiPoint3::UNIT_X),
               NiCollisionData::USE_OBB);
    WithVolume(root, "capsule", new NiCapsuleBV(0.5f, 2.0f, NiPoint3::ZERO, NiPoint3::UNIT_Y),
               NiCollisionData::USE_TRI);
    // The union nests two other volumes, so its record has to carry a list of members of different
    // kinds.
    auto* join = new NiUnionBV;
    join->AddBoundingVolume(new NiSphereBV);
    join->AddBoundingVolume(new NiHalfSpaceBV(NiPoint3(0.0f, 1.0f, 0.0f), NiPoint3::UNIT_Y));
    WithVolume(root, "union", join, NiCollisionData::USE_NIBOUND);
    WithVolume(root, "half space", new NiHalfSpaceBV(NiPoint3::ZERO, NiPoint3::UNIT_Z),
               NiCollisionData::NOTEST);

    // The palette comes last because it looks names up in the scene, and the three nodes must
    // already be attached to be found. The pointers returned by the lookups are not used.
    palette = new NiDefaultAVObjectPalette(root);
    palette->GetAVObject("camera");
    palette->GetAVObject("bsp");
    palette->GetAVObject("on");
}

// Whatever a load gives must survive an update, a draw and being dropped.
void Exercise(NiSceneStream& stream)
{
    // The camera is local and not taken from the stream, so the scene can be culled even when the
    // loaded data holds no usable camera.
    NiCamera camera;
    for (std::uint32_t i = 0; i < stream.GetTopLevelObjectCount(); ++i)
    {
        NiObject* object = stream.GetTopLevelObject(i);
        // The palette is also a top-level object but not a scene object, so the casts and calls
        // below must pass it by.
        if (!NiIsOfClass(NiAVObject::ms_kClassInfo, object))
            continue;
        auto* scene = static_cast<NiAVObject*>(object);
        // Update comes before culling, which works from the world transforms and bounds that it
        // computes.
        scene->Update(0.5f);
        scene->RefreshProperties();
        scene->RefreshEffects();
        // With no active planes the frustum cannot reject anything, so the first pass goes deep
        // into the scene. The second tests against all planes and takes the rejecting paths too.
        camera.SetActivePlaneMask(0);
        scene->Cull(camera);
        camera.SetActivePlaneMask(NiCamera::kAllPlanes);
        scene->Cull(camera);
    }
}
} // namespace

TEST(NiSceneFileTest, EverySceneClassRoundTrips)
{
    NiRefPtr<NiNode> root;
    NiRefPtr<NiDefaultAVObjectPalette> palette;
    BuildScene(root, palette);
    // The order of this list fixes the top-level indices: the root loads back as object 0 and the
    // palette as object 1.
    const std::vector<std::uint8_t> first = niftest::SaveToBytes({root, palette});
    ASSERT_FALSE(first.empty());

    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(first.data(), first.size())) << stream.GetErrorText();
    ASSERT_EQ(2u, stream.GetTopLevelObjectCount());
    NiObject* loadedRoot = stream.GetTopLevelObject(0);
    NiObject* loadedPalette = stream.GetTopLevelObject(1);
    EXPECT_TRUE(loadedRoot->IsEqual(root));
    EXPECT_TRUE(loadedPalette->IsEqual(palette));
    // This compares pointers: the palette must refer to the very root that was loaded beside it,
    // since an equal copy would not do.
    EXPECT_EQ(loadedRoot, static_cast<NiDefaultAVObjectPalette*>(loadedPalette)->GetScene());
    auto* camera = static_cast<NiCamera*>(static_cast<NiNode*>(loadedRoot)->FindByName("camera"));
    ASSERT_NE(nullptr, camera);
    EXPECT_TRUE(camera->GetViewFrustum().m_bOrtho);
    EXPECT_EQ(static_cast<NiNode*>(loadedRoot)->FindByName("switch"), camera->GetScene());
    auto* box = static_cast<NiNode*>(loadedRoot)->FindByName("box");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(box, box->GetCollisionObject()->GetSceneObject());

    // Saving the loaded objects must give the same bytes, which also catches differences that
    // IsEqual does not look at. It has to come before Exercise, because update and culling may
    // alter the state that is saved.
    EXPECT_EQ(first, niftest::SaveToBytes({loadedRoot, loadedPalette}));
    Exercise(stream);
}

TEST(NiSceneFileTest, DamagedScenesFailOrLoadSafely)
{
    NiRefPtr<NiNode> root;
    NiRefPtr<NiDefaultAVObjectPalette> palette;
    BuildScene(root, palette);
    const std::vector<std::uint8_t> file = niftest::SaveToBytes({root, palette});
    ASSERT_FALSE(file.empty());
    // The count is taken once the scene and its bytes exist. Both stay alive to the end of the
    // test, so any difference afterwards comes from objects that a load created and did not
    // release.
    const std::uint32_t objectsBefore = NiRefObject::GetTotalObjectCount();

    // Exercise ignores which damage was done, as the requirement is the same for whatever was
    // loaded: it must stand being used and then dropped.
    niftest::SweepDamage(file, [](NiSceneStream& stream, std::size_t) { Exercise(stream); });
    EXPECT_EQ(objectsBefore, NiRefObject::GetTotalObjectCount());
}
