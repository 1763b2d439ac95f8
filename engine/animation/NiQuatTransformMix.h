#pragma once
// Weighted mix of transforms, part by part: translations and scales as weighted means
// over the items that have the part (divided by the weight the others did not lose),
// rotations summed on one side of the sphere and normalised. A part nobody gave stays
// invalid.
#include "engine/animation/NiQuatTransform.h"

class NiQuatTransformMix
{
public:
    NiQuatTransformMix();

    void Add(const NiQuatTransform& value, float weight);
    // An item that yielded nothing.
    void Lose(float weight);
    // False when no part received anything.
    bool Finish(NiQuatTransform& result) const;

private:
    NiPoint3 m_kTranslate;
    NiRotQuat m_kRotate;
    float m_fScale;
    float m_fTranslateLost;
    float m_fScaleLost;
    bool m_bTranslate;
    bool m_bRotate;
    bool m_bScale;
};
