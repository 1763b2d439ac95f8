#pragma once
// Seeded damage sweeps over a file's bytes: what every reader is fed before it may close.
// A plan lists the damaged copies of one file (truncations, single bytes changed, 32-bit
// fields overwritten with 0, -1, 0x7FFFFFFF and small indices; for text, also tags dropped,
// doubled or cut, values made huge, empty, negative or very long, list commas and quotes
// unbalanced, a comment's slashes parted, carriage returns inside a line); a run hands each copy to the reader under test and fails a case that takes
// longer than the time limit.
//
// A small file is swept whole; on a larger one each kind of damage takes a seeded subset of
// offsets, so a sweep stays within its budget (a third of it in the sanitizer build).
// SKYROUTE_SWEEP_CASES sets the budget per file for a long local run, and
// SKYROUTE_SWEEP_SEED, mixed into every plan's seed, draws other subsets and byte values.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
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
        TEXT,       // `value` bytes at `offset` replaced by `insert`, `repeat` times over
    };
    Kind kind = TRUNCATE;
    std::size_t offset = 0;
    std::uint32_t value = 0;
    std::string insert;
    std::size_t repeat = 1; // a long token kept short in the plan

    // "cut at 12", "byte 40 = 0x7f", "u32 88 = 0xffffffff", "text 30+4 = \"-1\" x 1": for
    // failure messages.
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
    // Adds the text-aware cases, for the 8-bit and UTF-16LE (with its mark) text formats.
    bool text = false;
    // Damaged copies found before (by a long run or a report), run first whatever the
    // budget, so that what was mended stays mended.
    std::vector<DamageCase> kept;
    static constexpr std::size_t kDefaultBudget = 1500;
};

// The cases of one file, in a fixed order for a seed: all of them when they fit in the
// budget, else a seeded subset that keeps the proportions of the three kinds.
std::vector<DamageCase> MakeDamagePlan(const std::vector<std::uint8_t>& file, const DamagePlanOptions& options);

// A kept case of an 8-bit text file: the first find in it replaced by insert or, with find
// empty, insert appended. A find the file lacks fails the test: the sample has changed.
DamageCase TextEdit(const std::vector<std::uint8_t>& file, const std::string& find,
                    const std::string& insert);

// The budget SKYROUTE_SWEEP_CASES asks for, or fallback (a third of it when sanitized).
std::size_t SweepBudget(std::size_t fallback);

// The cases of a seeded sweep of its own: countVariable's number of them (else fallback),
// starting at firstVariable's (else 0), so that a long run or one failing case runs alone.
struct SeededCases
{
    long first = 0;
    long count = 0;
};
SeededCases SeededCaseRange(const char* countVariable, const char* firstVariable, long fallback);

// Feeds every case to read (with the damaged bytes) and reports, as a test failure, any
// case over maxSeconds. Answers how many cases ran; with SKYROUTE_SWEEP_TALLY set it also
// prints them as "damage sweep tally: <suite>.<test>: N cases", for a long run's count.
std::size_t RunDamageSweep(const std::vector<std::uint8_t>& file, const DamagePlanOptions& options,
                           const std::function<void(const DamageCase&, const std::vector<std::uint8_t>&)>& read,
                           double maxSeconds = 2.0);

// The damaged copies (truncated, byte-changed and text-damaged, seeded, within a budget of 60)
// of the sample text file at path, each handed to put (which writes it where the reader finds
// it), then use, which answers whether the reader still served: more than ten copies run, and
// at least one serves.
void SweepSampleText(const std::string& path, std::uint32_t seed, const std::function<void(const std::string&)>& put,
                     const std::function<bool()>& use);

// A file format the game reads and, perhaps, writes back. load answers false when it
// refuses the bytes; save answers the bytes of what the last successful load made. Without
// save the format is only read. use, when set, puts what each loaded copy made to work after
// its round trip (updates, queries, frames of the game). openFault, when set, answers whether
// a second save's difference is that of a fault found and not mended yet (named where it is
// set), which the sweep counts apart instead of failing.
struct SweepFormat
{
    explicit SweepFormat(std::string formatName, std::vector<std::uint8_t> bytes = {})
        : name(std::move(formatName)), sample(std::move(bytes))
    {
    }
    std::string name;
    std::vector<std::uint8_t> sample;
    std::function<bool(const std::vector<std::uint8_t>&)> load;
    std::function<std::vector<std::uint8_t>()> save;
    std::function<void()> use;
    std::function<bool(const std::vector<std::uint8_t>& first, const std::vector<std::uint8_t>& second)> openFault;
    DamagePlanOptions options;
    double maxSeconds = 2.0;
};

struct SweepTally
{
    std::size_t cases = 0;
    std::size_t loaded = 0;
    std::size_t drifted = 0; // second saves that differ, or first saves refused
    std::size_t open = 0;    // of them, those openFault explains
};

// The sample and every damaged copy of it: each copy that loads is saved, the save loaded
// and saved again, and the two saves must be the same bytes. A failing or slow copy is
// written to the folder SKYROUTE_SWEEP_FOUND names, when set, to be tried again by hand.
// The tally is printed as one line, "<name> sweep: N cases, M loaded, D drifted (O open)",
// which a long run adds up.
SweepTally RunFormatSweep(const SweepFormat& format);
} // namespace testsupport
