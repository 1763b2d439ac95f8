#include "support/DamageSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <unordered_set>

namespace testsupport
{
namespace
{
// Floyd's sampling: `take` distinct indices below `count`, sorted, the same for a seed.
std::vector<std::size_t> SampleIndices(std::size_t count, std::size_t take, std::mt19937& random)
{
    std::vector<std::size_t> picked;
    if (take >= count)
    {
        picked.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            picked[i] = i;
        return picked;
    }
    std::unordered_set<std::size_t> chosen;
    chosen.reserve(take * 2);
    for (std::size_t j = count - take; j < count; ++j)
    {
        const std::size_t t = std::uniform_int_distribution<std::size_t>(0, j)(random);
        chosen.insert(chosen.count(t) ? j : t);
    }
    picked.assign(chosen.begin(), chosen.end());
    std::sort(picked.begin(), picked.end());
    return picked;
}

// A changed byte other than the one there, fixed for a seed and an offset.
std::uint8_t OtherByte(std::uint8_t was, std::size_t offset, std::uint32_t seed)
{
    std::uint32_t h = seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(offset) * 0x85EBCA6Bu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    const std::uint8_t value = static_cast<std::uint8_t>(h);
    return value == was ? static_cast<std::uint8_t>(value ^ 1u) : value;
}
} // namespace

std::string DamageCase::Describe() const
{
    char text[64];
    switch (kind)
    {
    case TRUNCATE:
        std::snprintf(text, sizeof(text), "cut at %zu", offset);
        break;
    case BYTE:
        std::snprintf(text, sizeof(text), "byte %zu = 0x%02x", offset, static_cast<unsigned>(value));
        break;
    case WORD32:
        std::snprintf(text, sizeof(text), "u32 %zu = 0x%08x", offset, static_cast<unsigned>(value));
        break;
    }
    return text;
}

std::vector<std::uint8_t> DamageCase::Apply(const std::vector<std::uint8_t>& file) const
{
    if (kind == TRUNCATE)
        return std::vector<std::uint8_t>(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(std::min(offset, file.size())));
    std::vector<std::uint8_t> damaged = file;
    if (kind == BYTE && offset < damaged.size())
        damaged[offset] = static_cast<std::uint8_t>(value);
    if (kind == WORD32 && offset + 4 <= damaged.size())
        for (int i = 0; i < 4; ++i)
            damaged[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    return damaged;
}

// A sanitized case costs about twenty times an optimised one, so the sanitizer pass takes
// a third of each default sweep; the optimised pass runs them all.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kSanitizedShare = 3;
#else
constexpr std::size_t kSanitizedShare = 1;
#endif

std::size_t SweepBudget(std::size_t fallback)
{
    fallback = std::max<std::size_t>(1, fallback / kSanitizedShare);
    const char* text = std::getenv("SKYROUTE_SWEEP_CASES");
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    return (end && *end == '\0' && value > 0) ? static_cast<std::size_t>(value) : fallback;
}

std::vector<DamageCase> MakeDamagePlan(const std::vector<std::uint8_t>& file, const DamagePlanOptions& options)
{
    const std::size_t size = file.size();
    std::vector<std::uint32_t> words = {0u, 0xFFFFFFFFu, 0x7FFFFFFFu};
    words.insert(words.end(), options.indices.begin(), options.indices.end());

    const std::size_t truncations = size;
    const std::size_t bytes = size * 2;
    const std::size_t wordCases = size >= 4 ? (size - 3) * words.size() : 0;
    const std::size_t total = truncations + bytes + wordCases;
    const std::size_t budget =
        options.budget ? options.budget : SweepBudget(DamagePlanOptions::kDefaultBudget);

    const char* extraSeed = std::getenv("SKYROUTE_SWEEP_SEED");
    const std::uint32_t seed =
        options.seed ^ (extraSeed ? static_cast<std::uint32_t>(std::strtoul(extraSeed, nullptr, 10)) * 0x9E3779B9u : 0u);
    std::mt19937 random(seed);
    auto share = [&](std::size_t count) {
        if (total <= budget)
            return count;
        return std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(budget) * count / total));
    };

    std::vector<DamageCase> plan;
    plan.reserve(std::min(total, budget + 3));
    for (std::size_t i : SampleIndices(truncations, share(truncations), random))
        plan.push_back({DamageCase::TRUNCATE, i, 0});
    for (std::size_t i : SampleIndices(bytes, share(bytes), random))
    {
        const std::size_t offset = i / 2;
        const std::uint8_t was = file[offset];
        const std::uint8_t value = (i % 2 == 0) ? static_cast<std::uint8_t>(was ^ 0xFFu)
                                                : OtherByte(was, offset, seed);
        plan.push_back({DamageCase::BYTE, offset, value});
    }
    if (wordCases)
        for (std::size_t i : SampleIndices(wordCases, share(wordCases), random))
            plan.push_back({DamageCase::WORD32, i / words.size(), words[i % words.size()]});
    return plan;
}

std::size_t RunDamageSweep(const std::vector<std::uint8_t>& file, const DamagePlanOptions& options,
                           const std::function<void(const DamageCase&, const std::vector<std::uint8_t>&)>& read,
                           double maxSeconds)
{
    const std::vector<DamageCase> plan = MakeDamagePlan(file, options);
    for (const DamageCase& damage : plan)
    {
        const std::vector<std::uint8_t> damaged = damage.Apply(file);
        const auto start = std::chrono::steady_clock::now();
        read(damage, damaged);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > maxSeconds)
            ADD_FAILURE() << damage.Describe() << " took " << seconds << " s";
        if (::testing::Test::HasFatalFailure())
            break;
    }
    return plan.size();
}
} // namespace testsupport
