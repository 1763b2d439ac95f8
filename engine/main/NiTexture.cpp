#include "engine/main/NiTexture.h"

NI_IMPLEMENT_CLASS_INFO(NiTexture, NiObjectNET)

NiTexture::NiTexture() = default;

NiTexture::~NiTexture() = default;
