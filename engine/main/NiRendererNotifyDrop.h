#pragma once
// What engine objects call as they go away: the current renderer drops the data it keeps
// for the object. Without a current renderer nothing happens.
class NiDynamicEffect;
class NiGeometryData;
class NiMaterialProperty;
class NiScreenPolygon;
class NiScreenTexture;
class NiSkinInstance;
class NiSkinPartition;

class NiRendererNotifyDrop
{
public:
    static void DropEffectData(NiDynamicEffect* effect);
    static void DropGeometryData(NiGeometryData* data);
    static void DropMaterialData(NiMaterialProperty* material);
    static void DropScreenTextureData(NiScreenTexture* texture);
    static void DropSkinPartitionData(NiSkinPartition* partition);
    static void DropSkinInstanceData(NiSkinInstance* skin);
    static void DropScreenPolygonData(NiScreenPolygon* polygon);
};
