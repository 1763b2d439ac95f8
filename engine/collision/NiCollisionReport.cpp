/*
 * Exchanges A with B in a contact report; owners and triangles stay put.
 */
#include "engine/collision/NiCollisionReport.h"

#include <utility>

void NiCollisionReport::TurnAbout()
{
    std::swap(m_pkObjectA, m_pkObjectB);
    std::swap(m_kNormalA, m_kNormalB);
}
