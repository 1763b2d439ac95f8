#pragma once
// The scene object of a model resource (kind 5): a clone of the entry's scene with its
// level-of-detail ranges spread over the object's distances and its shader chosen from its
// textures. Tilt, stretching between two ends and bending along a spline are not built yet;
// their fields are kept so that the object's size stays that of its pool slot.
#include "base/graphics/GraphicObject.h"

class NiLODNode;

class ModelGraphicObject : public GraphicObject
{
public:
    ModelGraphicObject(const WString& folder, const WString& name);

    // False when the entry has no scene root or the clone is no scene object.
    bool Build(GraphicDataEntry* entry, const WString& normalMapName) override;
    void Update(float time, NiCamera* camera) override;
    // The shader the textures of the object's folder suggest for the normal-map hint.
    int32 ChooseShader(const WString& name, const WString& folder, const WString& hint, NiAVObject* node) override;

    void SetFrontTranslation(const NiPoint3& point);
    void SetBackTranslation(const NiPoint3& point);
    // The node's levels, ordered by near distance, spread from 0 over the detail and hide
    // distances up to the larger of the fourth distance and the farthest level.
    void SpreadLodRanges(NiLODNode* node);

    float m_fTextureWidth = 0.0f;
    float m_fTextureHeight = 0.0f;
    NiPoint3 m_kFrontTranslation;
    NiPoint3 m_kBackTranslation;
    float m_fFrontRotation = 0.0f;
    float m_fBackRotation = 0.0f;

private:
    // Shows the level the active LOD nodes choose; true when the object's level changed.
    bool SelectLodLevel(NiCamera* camera);
};
