#include "base/graphics/GraphicObject.h"

#include "engine/main/NiAVObject.h"
#include "engine/main/NiTexture.h"

// Placeholder bodies; texture slots and layers are being filled in.
NiTexture* GraphicObject::UseTexture(const WString& /*name*/, const WString& /*folder*/)
{
    return nullptr;
}

void GraphicObject::ReleaseTexture(const WString& /*name*/, const WString& /*folder*/) {}

void GraphicObject::SetTextureSlot(int32 /*slot*/, const WString& /*name*/, const WString& /*folder*/,
                                   uint32 /*attachmentKey*/, bool /*lookupEntry*/, int32 /*selection*/)
{
}

void GraphicObject::ApplyTextureSlot(int32 /*slot*/, TextureSlotBlock& /*block*/, NiAVObject* /*target*/) {}

NiRefPtr<NiTexture> GraphicObject::FindBaseTexture(NiAVObject* /*node*/)
{
    return nullptr;
}

void GraphicObject::SetTextureOnGeometry(NiTexture* /*texture*/, bool /*asShaderMap*/, int32 /*uvSet*/,
                                         int32 /*mapIndex*/)
{
}

bool GraphicObject::SetShadowTexture(NiTexture* /*texture*/)
{
    return false;
}

void GraphicObject::AddTextureLayer(uint32 /*id*/, const WString& /*name*/, const WString& /*folder*/,
                                    int32 /*mapIndex*/, int32 /*uvSet*/, NiAVObject* /*node*/)
{
}

bool GraphicObject::RemoveTextureLayer(uint32 /*id*/, NiAVObject* /*node*/)
{
    return false;
}

bool GraphicObject::HasTextureLayer(uint32 /*id*/) const
{
    return false;
}

uint32 GraphicObject::FirstTextureLayerNotIn(const STDvector<uint32>& /*ids*/) const
{
    return 0;
}

int32 GraphicObject::ChooseShaderFromTextures(const WString& /*normalMapName*/, const WString& /*folder*/)
{
    return 11;
}

bool TextureResourceExists(const WString& /*name*/, const WString& /*folder*/)
{
    return false;
}

bool ResetShaderMaps(NiAVObject* /*node*/, bool /*resetNormalMap*/)
{
    return true;
}

bool CollectResourceGeometry(const WString& /*folder*/, const WString& /*name*/, STDvector<NiGeometry*>& /*out*/)
{
    return false;
}
