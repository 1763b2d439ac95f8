#pragma once
// Transform of a texture map's coordinates: translation, rotation about a centre and
// scale, with the 3x3 matrix derived from them (rebuilt when the dirty flag is set).
#include <cstdint>

#include "engine/main/NiFloatPair.h"

class NiTexMapTransform
{
public:
    // Method 0 rotates about the centre after translating; method 1 is the other
    // tool convention; any other method leaves the matrix alone.
    NiTexMapTransform();
    NiTexMapTransform(const NiFloatPair& translate, float rotate, const NiFloatPair& scale,
                      const NiFloatPair& center, std::uint32_t method);

    void UpdateMatrix();
    bool IsDirty() const { return m_ucDirty != 0; }
    const float (*GetMatrix() const)[3] { return m_afMatrix; }

    bool operator!=(const NiTexMapTransform& o) const;
    bool operator==(const NiTexMapTransform& o) const { return !(*this != o); }

    // Translation, scale, rotation, method, centre (36 bytes); reading marks it dirty.
    void LoadBinary(NiSceneStream& stream);
    void SaveBinary(NiSceneStream& stream) const;

    // Translation (0, 0), rotation 0, scale (1, 1), centre (0.5, 0.5), method 0.
    static const NiTexMapTransform& GetDefault();

    NiFloatPair m_kTranslate;
    float m_fRotate = 0.0f;
    NiFloatPair m_kScale{1.0f, 1.0f};
    NiFloatPair m_kCenter{0.5f, 0.5f};
    std::uint8_t m_ucDirty = 0;
    float m_afMatrix[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    std::uint32_t m_uiMethod = 0;
};
