/*
 * Finds a contact time by first halving the interval until a piece runs from apart to touching or
 * penetrating, then bisecting that piece. The function and its user data are set once by Init and
 * called for each midpoint.
 */
#include "engine/collision/NiRootBisector.h"

#include <cmath>

void NiRootBisector::Init(Function function, unsigned int depth, unsigned int iterations, void* userData)
{
    m_pfnFunction = function;
    m_uiDepth = depth;
    m_uiIterations = iterations;
    m_pvUserData = userData;
}

bool NiRootBisector::FindBracket(unsigned int depth, float t0, float f0, float t1, float f1, float& bracketT0,
                                 float& bracketT1, float& bracketF0, float& bracketF1) const
{
    if (f0 >= -kTolerance && f1 < kTolerance)
    {
        bracketT0 = t0;
        bracketT1 = t1;
        bracketF0 = f0;
        bracketF1 = f1;
        return true;
    }
    if (depth == 0)
        return false;
    const float middle = (t0 + t1) * 0.5f;
    const float fMiddle = m_pfnFunction(middle, m_pvUserData);
    // The earlier half is searched completely before the later one, which makes the bracket found
    // the earliest.
    return FindBracket(depth - 1, t0, f0, middle, fMiddle, bracketT0, bracketT1, bracketF0, bracketF1) ||
           FindBracket(depth - 1, middle, fMiddle, t1, f1, bracketT0, bracketT1, bracketF0, bracketF1);
}

bool NiRootBisector::FindRoot(float t0, float f0, float t1, float f1, float& time) const
{
    // An end that clearly penetrates needs no search. Otherwise the bracket replaces the local
    // copies of the interval and its values.
    if (f1 >= -kTolerance && !FindBracket(m_uiDepth, t0, f0, t1, f1, t0, t1, f0, f1))
        return false;

    if (std::fabs(f0) <= kTolerance)
    {
        time = t0;
        return true;
    }
    if (std::fabs(f1) <= kTolerance)
    {
        time = t1;
        return true;
    }

    if (f0 >= -kTolerance && f1 < kTolerance)
    {
        // The latest midpoint that is not clearly penetrating.
        float answer = t0;
        // For 1 - 2t on [0, 1], three steps try 0.5, 0.25 and 0.375 and return 0.375, closing in
        // on 0.5 from the side still apart.
        for (unsigned int i = 0; i < m_uiIterations; ++i)
        {
            const float middle = (t0 + t1) * 0.5f;
            const float fMiddle = m_pfnFunction(middle, m_pvUserData);
            if (fMiddle < kTolerance)
                t1 = middle;
            else
                t0 = middle;
            if (fMiddle >= -kTolerance)
                answer = middle;
        }
        time = answer;
        return true;
    }

    // Penetrating over the whole interval counts as contact at the start.
    if (f0 < kTolerance && f1 < kTolerance)
    {
        time = 0.0f;
        return true;
    }
    return false;
}
