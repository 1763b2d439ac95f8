#pragma once
// The contact-time search of two moving shapes. The function is their squared distance
// at time t minus the squared contact radius: >= 0 apart, < 0 penetrating. Values
// within 0.001 of zero count as touching. The search evaluates the function at most
// 2^depth + iterations times; non-finite values end it like any other.
class NiRootBisector
{
public:
    using Function = float (*)(float t, void* userData);

    Function m_pfnFunction = nullptr;
    // Halvings of the interval while looking for a bracket.
    unsigned int m_uiDepth = 0;
    // Bisection steps inside the bracket.
    unsigned int m_uiIterations = 0;
    void* m_pvUserData = nullptr;

    static constexpr float kTolerance = 0.001f;

    void Init(Function function, unsigned int depth, unsigned int iterations, void* userData);

    // The earliest sub-interval (halving up to depth times) that starts not clearly
    // penetrating and ends touching or penetrating.
    bool FindBracket(unsigned int depth, float t0, float f0, float t1, float f1, float& bracketT0,
                     float& bracketT1, float& bracketF0, float& bracketF1) const;
    // The first time of contact in [t0, t1]: true with the time, or 0 when the shapes
    // penetrate over the whole interval; false when they never touch in it.
    bool FindRoot(float t0, float f0, float t1, float f1, float& time) const;
};
