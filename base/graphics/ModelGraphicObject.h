#pragma once
// The scene object of a model resource (kind 5): a clone of the entry's scene with its
// level-of-detail ranges spread over the object's distances and its shader chosen from its
// textures. Graphic flags add a random tilt from the position, stretching between a front
// and a back end with texture phases (walls and fences between posts), and bending along a
// named spline; the entry's own scene is the rest shape both start from, and each object
// moves copies of its own, never the data its clone shares with others.
#include "base/graphics/GraphicObject.h"

class NiGeometry;
class NiGeometryData;
class NiLODNode;

class ModelGraphicObject : public GraphicObject
{
public:
    ModelGraphicObject(const WString& folder, const WString& name);
    ~ModelGraphicObject() override;

    // False when the entry has no scene root or the clone is no scene object.
    bool Build(GraphicDataEntry* entry, const WString& normalMapName) override;
    void Update(float time, NiCamera* camera) override;
    // The shader the textures of the object's folder suggest for the normal-map hint.
    int32 ChooseShader(const WString& name, const WString& folder, const WString& hint, NiAVObject* node) override;

    // ChooseShader's answer; the normal-mapped shaders get the tangent frames they read
    // built for the geometry that has none.
    int32 SetupShaders(const WString& normalMapName);
    // Every controller below the object (its properties' too) takes the mode as its cycle:
    // kDrawingModeLoop with the looping flag, else kDrawingModeClamp.
    static void SetDrawingMode(NiAVObject* object, int32 mode);
    static constexpr int32 kDrawingModeLoop = 0;
    static constexpr int32 kDrawingModeClamp = 2;

    void SetFrontTranslation(const NiPoint3& point);
    void SetBackTranslation(const NiPoint3& point);
    // The node's levels, ordered by near distance, spread from 0 over the detail and hide
    // distances up to the larger of the fourth distance and the farthest level.
    void SpreadLodRanges(NiLODNode* node);

    // Graphic flags read here.
    static constexpr uint32 kFlagRandomTilt = 0x00400000;
    static constexpr uint32 kFlagStretch = 0x00800000;
    static constexpr uint32 kFlagBend = 0x80000000;
    // Change bit: tilt or texture phase to recompute.
    static constexpr uint32 kChangeTiltPhase = 0x80;

    // Rest positions x < 0 move to the back end, x > 0 to the front end, sheared by the
    // end rotations; the first texture coordinate follows the new length.
    void Stretch();
    // Every vertex to the spline point at its first texture coordinate, plus its rest y, z
    // in the object's frame. The spline lies in the world: its points are taken into the
    // object's frame, since the root places the shape.
    void Bend();
    // Tilt about x and y from the position and the variation value.
    void ComputeTilt();
    // The texture phase the variation value picks, as an offset of the second coordinate.
    void ApplyTexturePhase();

    float m_fTextureWidth = 0.0f;
    float m_fTextureHeight = 0.0f;
    NiPoint3 m_kFrontTranslation;
    NiPoint3 m_kBackTranslation;
    float m_fFrontRotation = 0.0f;
    float m_fBackRotation = 0.0f;
    // Pixel offsets of the three texture phases.
    float m_afPhaseOffsets[3] = {};
    // 0 to 1: picks the tilt's amount and the texture phase.
    float m_fVariation = 0.0f;
    // Key of the bending spline in the spline path registry, and the serial of the spline
    // last bent along (a new spline under the key bends the shape again).
    uint32 m_uiSplineKey = 0;
    uint32 m_uiBentSerial = 0;
    // The entry's scene: rest positions and texture coordinates.
    NiRefPtr<NiAVObject> m_spRest;

private:
    struct ShapePair
    {
        NiGeometryData* data;
        const NiGeometryData* rest;
    };
    // The shapes' data and their rest copies, in scene order, where both have the same
    // number of vertices; the data is the object's own (OwnShapeData).
    void CollectShapePairs(STDvector<ShapePair>& pairs);
    // The shape's data as the object's own, to write into: a clone shares its shapes' data
    // with the entry's scene and every other clone, so the first write goes to a copy.
    // Null for data that cannot be copied here, which is then never written.
    NiGeometryData* OwnShapeData(NiGeometry& shape);
    // Bound of the moved shapes: the half extents about the object's middle.
    void RefreshDeformedBound(const STDvector<ShapePair>& pairs);
    // The root after its shapes moved: properties refreshed, bounds updated.
    void RefreshDeformedRoot();
    // True when the registry holds a spline under the key other than the one last bent along.
    bool BendSplineChanged() const;
    // Shows the level the active LOD nodes choose; true when the object's level changed.
    bool SelectLodLevel(NiCamera* camera);

    // The shape data this object copied for itself: the only data it writes.
    STDvector<NiRefPtr<NiGeometryData>> m_kOwnShapeData;
};
