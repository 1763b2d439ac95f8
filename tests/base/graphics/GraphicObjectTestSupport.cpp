/*
 * Supplies the scene and files that the graphic object tests load. WriteObjectCast saves the tree
 * from BuildBox beside a damaged model and small images, then initialises the global registry on
 * that folder. Objects from MakeObject are later built from its entries through
 * TestGraphicObject::Build, and LoadCount shows how many loads an entry still has.
 */
#include "GraphicObjectTestSupport.h"

#include "GraphicDataTestSupport.h"
#include "base/graphics/GraphicData.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleSystem.h"

namespace graphicdatatest
{
namespace
{
// The texturing property is attached even when the texture is null, so "hidden" and "inner" carry
// one without a base map.
NiTriShape* TexturedShape(const char* name, NiTexture* texture)
{
    auto* shape = new NiTriShape(new NiTriShapeData);
    shape->SetName(name);
    auto* texturing = new NiTexturingProperty;
    if (texture)
        texturing->SetBaseMap(texture);
    shape->AddProperty(texturing);
    return shape;
}

NiRefPtr<NiNode> BuildBox()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Box");
    NiTriShape* body = TexturedShape("body", NiSourceTexture::Create("wall.png"));
    body->AddProperty(new NiMaterialProperty);
    root->AttachChild(body);
    NiTriShape* hidden = TexturedShape("hidden", nullptr);
    hidden->SetAppCulled(true);
    root->AttachChild(hidden);
    auto* off = new NiNode;
    off->SetName("off");
    // The flag sits on the node and not on "inner", so a walk that tests just each geometry's own
    // flag still finds "inner".
    off->SetAppCulled(true);
    NiTriShape* inner = TexturedShape("inner", nullptr);
    inner->AddProperty(new NiMaterialProperty);
    off->AttachChild(inner);
    root->AttachChild(off);
    auto* sparks = new NiParticleSystem(new NiPSysData, false);
    sparks->SetName("sparks");
    root->AttachChild(sparks);
    return root;
}
} // namespace

bool TestGraphicObject::Build(GraphicDataEntry* entry, const WString& normalMapName)
{
    // Counted before the checks, so a refused build or one without an entry counts too.
    ++m_iBuilds;
    m_wsNormalMapName = normalMapName;
    if (!entry || m_bRefuse)
        return false;
    // A scene wins over a texture: an entry that has both is cloned and gets no square.
    if (NiAVObject* root = entry->GetRoot())
    {
        NiCloneContext context;
        context.m_iNameMode = NiCloneContext::NAME_COPY;
        m_spRoot = static_cast<NiAVObject*>(root->CloneInContext(context));
    }
    else if (entry->m_Texture)
    {
        auto* square = new NiNode;
        square->AttachChild(TexturedShape("square", entry->m_Texture));
        m_spRoot = square;
    }
    // An entry with neither scene nor texture leaves a fresh object without a root, and collecting
    // geometry needs one.
    if (!m_spRoot)
        return false;
    CollectGeometry();
    return true;
}

void WriteObjectCast(const CastTree& tree)
{
    tree.Save("A/objects/box.nif", BuildBox());
    tree.Write("A/objects/broken.nif", "Damaged scene file, Version 20.0.0.5\nnot really");
    for (const char* image : {"wall", "paint", "other", "box_f", "wall_n", "wall_h", "wall_dyn"})
        tree.Write(std::string("A/objects/") + image + ".png", SmallPng());
    tree.Write("A/warning.png", SmallPng());
    tree.Write("A/plain/paint.png", SmallPng());
    GraphicData& data = *GRAPHICDATA();
    data.m_CastFolders = {tree.Folder("A")};
    data.m_TextureQuality.clear();
    // The files, the folder list and the quality setting are in place before this call works on
    // them.
    data.Initialize(false);
}

NiRefPtr<TestGraphicObject> MakeObject(const char16_t* folder, const char16_t* name)
{
    return new TestGraphicObject(folder, name);
}

int32 LoadCount(const char16_t* folder, const char16_t* name)
{
    const GraphicDataEntry* entry = GRAPHICDATA()->FindEntry(folder, name);
    // An entry that is known but not loaded gives 0, so -1 stays distinct from it.
    return entry ? entry->m_LoadCount : -1;
}
} // namespace graphicdatatest
