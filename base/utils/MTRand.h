#pragma once
// The one random generator of the game: MT19937, reproducible from a seed, with its
// complete state saved in save games so that a loaded game draws the same numbers.
#include <iosfwd>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class MTRand : public Singleton<MTRand>
{
public:
    static constexpr int32 N = 624; // state words
    static constexpr int32 M = 397; // middle offset

    void Seed(uint32 seed);
    // An empty key is refused (logged) and the state is kept.
    void SeedByArray(const uint32* key, int32 count);
    // 624 words from "/dev/urandom"; a clock hash when that fails.
    void SeedFromSystem();

    uint32 RandInt()
    {
        if (m_iLeft == 0)
            Reload();
        --m_iLeft;
        uint32 s = *m_pNext++;
        s ^= s >> 11;
        s ^= (s << 7) & 0x9d2c5680U;
        s ^= (s << 15) & 0xefc60000U;
        return s ^ (s >> 18);
    }
    double Rand() { return RandInt() * (1.0 / 4294967295.0); }                  // [0, 1]
    double RandTo(double n) { return n * Rand(); }                              // [0, n]
    double RandExcTo(double n) { return n * RandInt() * (1.0 / 4294967296.0); } // [0, n)
    double RandRange(double low, double high) { return low + (high - low) * RandInt() / 4294967295.0; }
    uint32 RandIntMax(uint32 n);               // [0, n]
    int32 RandIntRange(int32 low, int32 high); // low + [0, high - low]

    // Regenerates all words at once and starts handing them out from the first.
    void Reload();

    // The text form: the 624 words each followed by a tab, then the left count.
    bool SaveState(std::ostream& out) const;
    // A malformed state is refused as a whole: the generator keeps its state, the
    // stream gets its failbit and the refusal is logged.
    bool LoadState(std::istream& in);

private:
    friend class Singleton<MTRand>;
    MTRand();

    uint32 m_state[N];
    uint32* m_pNext;
    int32 m_iLeft;
};

std::ostream& operator<<(std::ostream& out, const MTRand& rand);
std::istream& operator>>(std::istream& in, MTRand& rand);

// The accessor; seeds from the system on first use.
MTRand* MTRAND();
