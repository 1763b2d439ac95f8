/*
 * Draws random numbers from a block of state words that is renewed as a whole. Each way of seeding
 * fills m_state and ends in Reload, which mixes the words and resets m_pNext and m_iLeft; RandInt
 * then hands them out until none is left. Between calls m_pNext equals m_state + (N - m_iLeft),
 * which is why a saved state needs only the words and the count.
 */
#include "base/utils/MTRand.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <istream>
#include <iterator>
#include <ostream>

#include "base/utils/ErrorLog.h"
#include "platform/win32/Win32.h"

namespace
{
constexpr uint32 kMatrixA = 0x9908b0dfU;

// Joins the top bit of s0 to the low 31 bits of s1. The shift drops the lowest bit, which comes
// from s1 and decides whether kMatrixA is mixed in.
inline uint32 Twist(uint32 m, uint32 s0, uint32 s1)
{
    return m ^ (((s0 & 0x80000000U) | (s1 & 0x7fffffffU)) >> 1) ^ ((s1 & 1U) ? kMatrixA : 0U);
}

// Bytes least significant first, so the hash is the same on any byte order.
uint32 HashBytes(uint64 value, int bytes)
{
    uint32 h = 0;
    for (int i = 0; i < bytes; ++i)
        h = h * 257U + static_cast<uint32>((value >> (8 * i)) & 0xffU);
    return h;
}

uint32 ClockHash()
{
    static uint32 s_counter = 0; // two seedings in one clock tick still differ
    const uint32 h1 = HashBytes(static_cast<uint64>(static_cast<int64>(std::time(nullptr))), 8);
    const uint32 h2 = HashBytes(static_cast<uint32>(std::clock()), 4);
    return (h1 + s_counter++) ^ h2;
}
} // namespace

MTRand* MTRAND()
{
    return MTRand::Instance();
}

MTRand::MTRand() : m_state{}, m_pNext(m_state), m_iLeft(0)
{
    SeedFromSystem();
}

void MTRand::Seed(uint32 seed)
{
    m_state[0] = seed;
    for (int32 i = 1; i < N; ++i)
        m_state[i] = 1812433253U * (m_state[i - 1] ^ (m_state[i - 1] >> 30)) + static_cast<uint32>(i);
    Reload();
}

void MTRand::SeedByArray(const uint32* key, int32 count)
{
    if (!key || count <= 0)
    {
        ErrorAt(u"MTRand", __LINE__)->Console(u"Random seed key is empty, seeding skipped");
        return;
    }
    m_state[0] = 19650218U;
    for (int32 i = 1; i < N; ++i)
        m_state[i] = 1812433253U * (m_state[i - 1] ^ (m_state[i - 1] >> 30)) + static_cast<uint32>(i);

    int32 i = 1;
    int32 j = 0;
    // The larger count makes sure that every key word is used and every state word reached; a key
    // of two words is repeated 312 times.
    for (int32 k = N > count ? N : count; k; --k)
    {
        m_state[i] = (m_state[i] ^ ((m_state[i - 1] ^ (m_state[i - 1] >> 30)) * 1664525U)) + key[j] +
                     static_cast<uint32>(j);
        ++i;
        ++j;
        if (i >= N)
        {
            // Word 0 takes over the last word, so that the step at i = 1, which reads m_state[i -
            // 1], continues the chain.
            m_state[0] = m_state[N - 1];
            i = 1;
        }
        if (j >= count)
            j = 0;
    }
    for (int32 k = N - 1; k; --k)
    {
        m_state[i] =
            (m_state[i] ^ ((m_state[i - 1] ^ (m_state[i - 1] >> 30)) * 1566083941U)) - static_cast<uint32>(i);
        ++i;
        if (i >= N)
        {
            m_state[0] = m_state[N - 1];
            i = 1;
        }
    }
    m_state[0] = 0x80000000U; // non-zero initial state guaranteed
    Reload();
}

void MTRand::SeedFromSystem()
{
    if (std::FILE* f = win32::OpenFile(u"/dev/urandom", "rb"))
    {
        uint32 words[N];
        const bool complete = std::fread(words, sizeof(uint32), N, f) == static_cast<std::size_t>(N);
        std::fclose(f);
        if (complete)
        {
            SeedByArray(words, N);
            return;
        }
    }
    Seed(ClockHash());
}

void MTRand::Reload()
{
    uint32* p = m_state;
    // The words are renewed in place, so the order matters. The first 227 read old words M places
    // ahead, the next 396 read words already renewed, and the last one wraps round to word 0.
    for (int32 i = N - M; i--; ++p)
        *p = Twist(p[M], p[0], p[1]);
    for (int32 i = M; --i; ++p)
        *p = Twist(p[M - N], p[0], p[1]);
    *p = Twist(p[M - N], p[0], m_state[0]);
    m_iLeft = N;
    m_pNext = m_state;
}

// The mask is n with all lower bits set: for 5 it is 7, and a draw of 6 or 7 is thrown away. This
// keeps all results equally likely, where a remainder would not, but the number of draws varies.
uint32 MTRand::RandIntMax(uint32 n)
{
    uint32 mask = n;
    mask |= mask >> 1;
    mask |= mask >> 2;
    mask |= mask >> 4;
    mask |= mask >> 8;
    mask |= mask >> 16;
    uint32 value;
    do
        value = RandInt() & mask;
    while (value > n);
    return value;
}

int32 MTRand::RandIntRange(int32 low, int32 high)
{
    // Unsigned arithmetic lets the span cover the full int32 range without overflow. low must not
    // exceed high, or the span wraps to a huge value.
    const uint32 span = static_cast<uint32>(high) - static_cast<uint32>(low);
    return static_cast<int32>(static_cast<uint32>(low) + RandIntMax(span));
}

bool MTRand::SaveState(std::ostream& out) const
{
    for (uint32 word : m_state)
        out << word << '\t';
    out << m_iLeft;
    return !out.fail();
}

bool MTRand::LoadState(std::istream& in)
{
    // Read into a copy so that a damaged state never replaces a good one, and never
    // leaves the next word outside the state.
    uint32 words[N];
    int32 left = -1;
    for (uint32& word : words)
        in >> word;
    in >> left;
    if (in.fail() || left < 0 || left > N)
    {
        in.setstate(std::ios::failbit);
        ErrorAt(u"MTRand", __LINE__)->Console(u"Invalid random generator state refused");
        return false;
    }
    std::copy(std::begin(words), std::end(words), m_state);
    m_iLeft = left;
    // With left at 0 this points one past the end, and RandInt reloads before it reads.
    m_pNext = m_state + (N - left);
    return true;
}

std::ostream& operator<<(std::ostream& out, const MTRand& rand)
{
    rand.SaveState(out);
    return out;
}

std::istream& operator>>(std::istream& in, MTRand& rand)
{
    rand.LoadState(in);
    return in;
}
