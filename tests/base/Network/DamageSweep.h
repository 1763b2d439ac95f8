#pragma once
// One round of the message tests' seeded damage sweeps: an even round cuts the bytes at a
// random bit, an odd one flips a random bit; an empty message stays as it is.
#include <random>

#include "base/utils/Types.h"

namespace onlinetest
{
// Returns the bits the damaged bytes hold.
template <class Bytes> uint32 DamageRound(Bytes& bytes, uint32 bits, int round, std::mt19937& random)
{
    if (bytes.empty())
        return bits;
    if (round % 2 == 0)
    {
        bits = random() % (bits + 1);
        bytes.resize((bits + 7) / 8);
    }
    else
        bytes[random() % bytes.size()] ^= static_cast<uint8>(1u << (random() % 8));
    return bits;
}
} // namespace onlinetest
