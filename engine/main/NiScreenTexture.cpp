#include "engine/main/NiScreenTexture.h"

#include "engine/main/NiRenderer.h"
#include "engine/main/NiRendererNotifyDrop.h"

NI_IMPLEMENT_CLASS_INFO(NiScreenTexture, NiObject)

NiScreenTexture::NiScreenTexture() = default;

NiScreenTexture::~NiScreenTexture()
{
    NiRendererNotifyDrop::DropScreenTextureData(this);
}

void NiScreenTexture::Draw(NiRenderer& renderer)
{
    renderer.DrawScreenTexture(this);
}

NiObject* NiScreenTexture::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiScreenTexture;
    CopyMembers(clone, context);
    clone->m_usChangeMarks = m_usChangeMarks;
    return clone;
}
