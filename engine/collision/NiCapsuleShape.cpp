/*
 * Capsules are equal when their segments are equal and their radii match exactly, with no
 * tolerance.
 */
#include "engine/collision/NiCapsuleShape.h"

bool NiCapsuleShape::operator==(const NiCapsuleShape& o) const
{
    return m_kAxis == o.m_kAxis && m_fRadius == o.m_fRadius;
}
