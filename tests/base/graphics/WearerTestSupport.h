#pragma once
// A graphic object for the attachment, render-state and overlay tests: its Build clones the
// entry's scene, or a test hands it a root of its own; and a shader factory that sets
// shaders on geometry as the engine's does.
#include "base/graphics/GraphicDataEntry.h"
#include "base/graphics/GraphicObject.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "tests/engine/main/StubShaderRegistry.h"

namespace wearertest
{
class Wearer : public GraphicObject
{
public:
    Wearer() : GraphicObject(u"objects", u"wearer") {}

    bool Build(GraphicDataEntry* entry, const WString& /*normalMapName*/) override
    {
        if (!entry || !entry->GetRoot())
            return false;
        m_spRoot = static_cast<NiAVObject*>(entry->GetRoot()->Clone());
        return true;
    }

    // The object as loaded from root: its geometry listed, the flag set.
    void Use(NiNode* root)
    {
        m_spRoot = root;
        m_kGeometry.clear();
        Collect(root);
        m_uiFlags |= kFlagLoaded;
    }

private:
    void Collect(NiAVObject* object)
    {
        if (auto* geometry = NiDynamicCast<NiGeometry>(object))
            m_kGeometry.push_back(geometry);
        else if (auto* node = NiDynamicCast<NiNode>(object))
            for (uint32 i = 0; i < node->GetArrayCount(); ++i)
                if (node->GetAt(i))
                    Collect(node->GetAt(i));
    }
};

inline NiNode* Node(const char* name, NiNode* parent = nullptr)
{
    auto* node = new NiNode;
    node->SetName(name);
    if (parent)
        parent->AttachChild(node);
    return node;
}

// One triangle.
inline NiTriShape* Shape(const char* name, NiNode* parent = nullptr)
{
    auto* shape = new NiTriShape(3, new NiPoint3[3]{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, nullptr, nullptr, nullptr, 0, 0,
                                 1, new uint16[3]{0, 1, 2});
    shape->SetName(name);
    if (parent)
        parent->AttachChild(shape);
    return shape;
}

inline NiAlphaProperty* Alpha(NiAVObject* object, uint16 flags)
{
    auto* alpha = new NiAlphaProperty;
    alpha->SetFlags(flags);
    object->AddProperty(alpha);
    return alpha;
}

// Sets the shader as the engine's factory does, without a renderer behind it.
class ShaderSetter : public testsupport::StubShaderRegistry
{
public:
    bool ApplyShaderToGeometry(NiGeometry* geometry, NiShader* shader) override
    {
        geometry->SetShader(shader);
        return true;
    }
    bool DetachShaderFromGeometry(NiGeometry* geometry) override
    {
        geometry->SetShader(nullptr);
        return true;
    }
};
} // namespace wearertest
