#pragma once
// Seeded damage sweeps over a file's bytes: what every reader is fed before it may close.
// A plan lists the damaged copies of one file (truncations, single bytes changed, 32-bit
// fields overwritten with 0, -1, 0x7FFFFFFF and small indices); a run hands each copy to
// the reader under test and fails a case that takes longer than the time limit.
//
// A small file is swept whole; on a larger one each kind of damage takes a seeded subset of
// offsets, so a sweep stays within its budget (a third of it in the sanitizer build).
// SKYROUTE_SWEEP_CASES sets the budget per file for a long local run, and
// SKYROUTE_SWEEP_SEED, mixed into every plan's seed, draws other subsets and byte values.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testsupport
{
struct DamageCase
{
    enum Kind
    {
        TRUNCATE,   // the file cut to `offset` bytes
        BYTE,       // the byte at `offset` set to `value`
        WORD32,     // four bytes at `offset` set to `value`, little-endian
    };
    Kind kind = TRUNCATE;
    std::size_t offset = 0;
    std::uint32_t value = 0;

    // "cut at 12", "byte 40 = 0x7f", "u32 88 = 0xffffffff": for failure messages.
    std::string Describe() const;
    // The damaged copy, sized exactly so that a read past its end is a read past memory.
    std::vector<std::uint8_t> Apply(const std::vector<std::uint8_t>& file) const;
};

struct DamagePlanOptions
{
    std::uint32_t seed = 1;
    // Cases per file at most; 0 takes the budget from SKYROUTE_SWEEP_CASES, else
    // kDefaultBudget.
    std::size_t budget = 0;
    // Small values written as 32-bit fields besides 0, -1 and 0x7FFFFFFF: the indices of
    // other blocks, for a format whose links are block indices.
    std::vector<std::uint32_t> indices;
    static constexpr std::size_t kDefaultBudget = 1500;
};

// The cases of one file, in a fixed order for a seed: all of them when they fit in the
// budget, else a seeded subset that keeps the proportions of the three kinds.
std::vector<DamageCase> MakeDamagePlan(const std::vector<std::uint8_t>& file, const DamagePlanOptions& options);

// The budget SKYROUTE_SWEEP_CASES asks for, or fallback (a third of it when sanitized).
std::size_t SweepBudget(std::size_t fallback);

// Feeds every case to read (with the damaged bytes) and reports, as a test failure, any
// case over maxSeconds. Answers how many cases ran.
std::size_t RunDamageSweep(const std::vector<std::uint8_t>& file, const DamagePlanOptions& options,
                           const std::function<void(const DamageCase&, const std::vector<std::uint8_t>&)>& read,
                           double maxSeconds = 2.0);
} // namespace testsupport
