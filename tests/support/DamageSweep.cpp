/*
 * Damages sample files in reproducible ways and feeds the copies to a reader, to show that it
 * neither fails badly nor takes too long. MakeDamagePlan lists possible cuts, byte changes, 32-bit
 * overwrites and text edits, and samples them down to a budget; RunDamageSweep applies each case
 * to a fresh copy and times the reader. RunFormatSweep adds a check that what loads can be saved
 * and loaded again unchanged, while SweepSampleText serves formats that are handed over as text.
 * The seed fixes the whole plan, so a case can be repeated from its description.
 */
#include "support/DamageSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <unordered_set>

#include "support/TestSupport.h"

namespace testsupport
{
namespace
{
// Floyd's sampling: `take` distinct indices below `count`, sorted, the same for a seed.
std::vector<std::size_t> SampleIndices(std::size_t count, std::size_t take, std::mt19937& random)
{
    std::vector<std::size_t> picked;
    // Nothing to choose: every index is returned and the generator is not advanced.
    if (take >= count)
    {
        picked.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            picked[i] = i;
        return picked;
    }
    std::unordered_set<std::size_t> chosen;
    chosen.reserve(take * 2);
    // One index is added per round. If t is already taken, j goes in instead; it cannot be there
    // yet, since earlier rounds drew from smaller ranges. For 3 out of 10, j runs over 7, 8 and 9.
    for (std::size_t j = count - take; j < count; ++j)
    {
        const std::size_t t = std::uniform_int_distribution<std::size_t>(0, j)(random);
        chosen.insert(chosen.count(t) ? j : t);
    }
    picked.assign(chosen.begin(), chosen.end());
    // The order inside an unordered set is not specified, so sorting is what makes the plan's
    // order dependable.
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
    // When the hash happens to give the old byte, its lowest bit is flipped, so the result differs
    // in either case.
    return value == was ? static_cast<std::uint8_t>(value ^ 1u) : value;
}

// A text as 8-bit or UTF-16LE units (after its mark), read and written as ASCII.
class TextUnits
{
public:
    // Keeps a reference to the file and not a copy, so the vector has to outlive this object.
    explicit TextUnits(const std::vector<std::uint8_t>& file) : m_file(file)
    {
        if (file.size() >= 2 && file[0] == 0xFF && file[1] == 0xFE)
        {
            m_width = 2;
            m_start = 2;
        }
        // Whole units after the mark; a trailing odd byte is not counted. A 9-byte UTF-16 file has
        // (9 - 2) / 2 = 3 units.
        m_count = (file.size() - m_start) / m_width;
    }
    std::size_t Count() const { return m_count; }
    // The unit as a character; anything outside ASCII is 0x80.
    char At(std::size_t i) const
    {
        const std::size_t at = m_start + i * m_width;
        // A nonzero high byte puts the unit outside ASCII, whatever its low byte looks like;
        // otherwise it could be mistaken for a tag or a separator.
        if (m_width == 2 && m_file[at + 1] != 0)
            return '\x80';
        return m_file[at] < 0x80 ? static_cast<char>(m_file[at]) : '\x80';
    }
    // Also valid for i equal to Count(), which gives the end of the last unit.
    std::size_t Offset(std::size_t i) const { return m_start + i * m_width; }
    std::string Encode(const std::string& ascii) const
    {
        if (m_width == 1)
            return ascii;
        std::string out;
        for (char c : ascii)
            out += std::string{c, '\0'};
        return out;
    }
    // Returns raw bytes in the file's own encoding, so the result must not go through Encode
    // again.
    std::string Copy(std::size_t begin, std::size_t end) const
    {
        return std::string(m_file.begin() + static_cast<std::ptrdiff_t>(Offset(begin)),
                           m_file.begin() + static_cast<std::ptrdiff_t>(Offset(end)));
    }
    // A case that replaces units [begin, end) with the ASCII text, repeated.
    DamageCase Replace(std::size_t begin, std::size_t end, const std::string& ascii, std::size_t repeat = 1) const
    {
        // For a TEXT case the value field holds how many bytes are removed. With begin equal to
        // end it is 0 and the text is a pure insertion. The repeat is stored as a number and
        // expanded in Apply, so a plan holding many 70000-fold cases stays small.
        return {DamageCase::TEXT, Offset(begin), static_cast<std::uint32_t>(Offset(end) - Offset(begin)),
                Encode(ascii), repeat};
    }

private:
    const std::vector<std::uint8_t>& m_file;
    std::size_t m_width = 1;
    std::size_t m_start = 0;
    std::size_t m_count = 0;
};

// What a value is replaced with, and how often: too large for 32 and 64 bits, negative,
// empty, not a number, an opened quote, a very long token.
struct ValueReplacement
{
    const char* text;
    std::size_t repeat;
};
constexpr ValueReplacement kValueReplacements[] = {
    {"99999999999999999999", 1}, {"4294967296", 1}, {"2147483648", 1}, {"-2147483649", 1}, {"-1", 1},
    {"", 1}, {"1e39", 1}, {"-1e39", 1}, {"nan", 1}, {"\"", 1}, {"9", 5000}, {"W", 70000}};

bool EndsValue(char c)
{
    return c == '<' || c == '>' || c == ',' || c == '|' || c == '"' || c == '\n' || c == '\r' || c == '\t';
}

// Tags: a closing one dropped or doubled, any one cut before its end.
void AddTagCases(const TextUnits& text, std::size_t open, std::vector<DamageCase>& out)
{
    std::size_t close = open + 1;
    // The search stops at 256 units or at another "<", so a stray "<" in plain text does not pair
    // with a distant ">".
    while (close < text.Count() && close < open + 256 && text.At(close) != '>' && text.At(close) != '<')
        ++close;
    if (close >= text.Count() || text.At(close) != '>')
        return;
    if (open + 1 < close && text.At(open + 1) == '/')
    {
        out.push_back(text.Replace(open, close + 1, ""));
        // Zero bytes are removed and the tag is inserted in front of itself, which doubles it.
        out.push_back({DamageCase::TEXT, text.Offset(open), 0, text.Copy(open, close + 1), 1});
    }
    // Keeps the first half of the tag: "</b>" has four units and is cut to "</", while "<b>"
    // becomes "<".
    out.push_back(text.Replace(open + (close - open + 1) / 2, close + 1, ""));
}

// The value after a separator (tag end, "=", quote, comma, bar, tab), each replacement in turn.
void AddValueCases(const TextUnits& text, std::size_t begin, std::vector<DamageCase>& out)
{
    // Leading blanks stay in place, so the replacement stands where a reader would expect the
    // value.
    while (begin < text.Count() && text.At(begin) == ' ')
        ++begin;
    std::size_t end = begin;
    // The limit keeps one long run without separators from being scanned in full for each place a
    // value starts.
    while (end < text.Count() && end < begin + 4096 && !EndsValue(text.At(end)))
        ++end;
    for (const ValueReplacement& value : kValueReplacements)
        out.push_back(text.Replace(begin, end, value.text, value.repeat));
}

// Lists every edit the text offers, before any sampling. One character can add several cases: a
// comma gives the twelve value replacements after it, its own removal and its tripling, fourteen
// in all.
std::vector<DamageCase> TextCases(const std::vector<std::uint8_t>& file)
{
    const TextUnits text(file);
    std::vector<DamageCase> out;
    for (std::size_t i = 0; i < text.Count(); ++i)
    {
        const char c = text.At(i);
        if (c == '<')
            AddTagCases(text, i, out);
        // A closing quote counts as well as an opening one, so the text after a quoted value is
        // also treated as a value.
        if (c == '>' || c == '=' || c == ',' || c == '|' || c == '"' || c == '\t')
            AddValueCases(text, i + 1, out);
        if (c == ',' || c == '"' || c == '=')
            out.push_back(text.Replace(i, i + 1, ""));
        if (c == ',' || c == '|')
            out.push_back(text.Replace(i, i + 1, std::string(3, c)));
        // A comment's slashes parted by what a line's reader drops (a blank, a tab, a quote, a
        // carriage return): read, they meet inside a name or a value.
        if (c == '/' && i + 1 < text.Count() && text.At(i + 1) == '/')
            for (const char* part : {" ", "\t", "\"", "\r"})
                out.push_back(text.Replace(i + 1, i + 1, part));
        // Carriage returns inside a line, before its "=".
        if (c == '=')
            out.push_back(text.Replace(i, i, "\r\r"));
    }
    return out;
}
} // namespace

// A short label for messages, traces and file names. It is cut to fit the buffer, so long inserts
// are shown in part.
std::string DamageCase::Describe() const
{
    char text[96];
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
    case TEXT:
    {
        std::string shown;
        // Zero bytes are left out so that UTF-16 text reads like ASCII; other unprintable bytes
        // show as "?".
        for (char c : insert.substr(0, 24))
            if (c != '\0')
                shown += (c >= ' ' && c < 0x7f) ? c : '?';
        std::snprintf(text, sizeof(text), "text %zu+%u = \"%s\" x %zu", offset, static_cast<unsigned>(value),
                      shown.c_str(), repeat);
        break;
    }
    }
    return text;
}

// Works on a copy and leaves the sample alone. Offsets beyond the end are clamped for cuts and
// text edits, and make byte and word cases return the file unchanged.
std::vector<std::uint8_t> DamageCase::Apply(const std::vector<std::uint8_t>& file) const
{
    if (kind == TRUNCATE)
        return std::vector<std::uint8_t>(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(std::min(offset, file.size())));
    if (kind == TEXT)
    {
        const std::size_t begin = std::min(offset, file.size());
        const std::size_t end = std::min<std::size_t>(begin + value, file.size());
        std::vector<std::uint8_t> damaged(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(begin));
        for (std::size_t i = 0; i < repeat; ++i)
            damaged.insert(damaged.end(), insert.begin(), insert.end());
        damaged.insert(damaged.end(), file.begin() + static_cast<std::ptrdiff_t>(end), file.end());
        return damaged;
    }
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
    // Divided for the slower build but kept at 1 or more: 60 becomes 20 there. A count from the
    // environment is used as given, without this division.
    fallback = std::max<std::size_t>(1, fallback / kSanitizedShare);
    const char* text = std::getenv("SKYROUTE_SWEEP_CASES");
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    // The whole text has to be a number above zero; "12x" or "0" falls back to the default.
    return (end && *end == '\0' && value > 0) ? static_cast<std::size_t>(value) : fallback;
}

// An unset variable gives the fallback count or a start of 0. Text that is not a number reads as
// 0.
SeededCases SeededCaseRange(const char* countVariable, const char* firstVariable, long fallback)
{
    const char* count = std::getenv(countVariable);
    const char* first = std::getenv(firstVariable);
    return {first ? std::atol(first) : 0, count ? std::atol(count) : fallback};
}

std::vector<DamageCase> MakeDamagePlan(const std::vector<std::uint8_t>& file, const DamagePlanOptions& options)
{
    const std::size_t size = file.size();
    // Boundary values for counts and offsets; the caller's indices add numbers that mean something
    // in its format.
    std::vector<std::uint32_t> words = {0u, 0xFFFFFFFFu, 0x7FFFFFFFu};
    words.insert(words.end(), options.indices.begin(), options.indices.end());

    // Cuts at 0 to size - 1. The uncut file is not among them, which is why RunFormatSweep runs it
    // separately.
    const std::size_t truncations = size;
    const std::size_t bytes = size * 2;
    // Every offset with four bytes left, aligned or not: a 10-byte file with three words gives 7 *
    // 3 = 21 cases.
    const std::size_t wordCases = size >= 4 ? (size - 3) * words.size() : 0;
    const std::vector<DamageCase> textCases = options.text ? TextCases(file) : std::vector<DamageCase>();
    const std::size_t total = truncations + bytes + wordCases + textCases.size();
    const std::size_t budget =
        options.budget ? options.budget : SweepBudget(DamagePlanOptions::kDefaultBudget);

    const char* extraSeed = std::getenv("SKYROUTE_SWEEP_SEED");
    const std::uint32_t seed =
        options.seed ^ (extraSeed ? static_cast<std::uint32_t>(std::strtoul(extraSeed, nullptr, 10)) * 0x9E3779B9u : 0u);
    // One generator serves the four groups in turn, so a change in one group's size also changes
    // the picks of those after it.
    std::mt19937 random(seed);
    // Splits the budget in proportion to group size, with at least one case per group. With 10
    // cuts, 20 byte cases, 21 words and a budget of 20, the shares are 20 * 10 / 51 = 3, then 7
    // and 8.
    auto share = [&](std::size_t count) {
        if (total <= budget)
            return count;
        return std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(budget) * count / total));
    };

    // Kept cases come first and are not charged to the budget, so they run however small it is.
    std::vector<DamageCase> plan = options.kept;
    plan.reserve(plan.size() + std::min(total, budget + 3));
    for (std::size_t i : SampleIndices(truncations, share(truncations), random))
        plan.push_back({DamageCase::TRUNCATE, i, 0, {}, 1});
    for (std::size_t i : SampleIndices(bytes, share(bytes), random))
    {
        // Two cases per byte: even indices invert all its bits, odd ones take the hashed value.
        // Index 7 is offset 3 with the hashed value.
        const std::size_t offset = i / 2;
        const std::uint8_t was = file[offset];
        const std::uint8_t value = (i % 2 == 0) ? static_cast<std::uint8_t>(was ^ 0xFFu)
                                                : OtherByte(was, offset, seed);
        plan.push_back({DamageCase::BYTE, offset, value, {}, 1});
    }
    // The index unpacks into an offset and a word: with three words, 7 means offset 2 and the
    // second word.
    if (wordCases)
        for (std::size_t i : SampleIndices(wordCases, share(wordCases), random))
            plan.push_back({DamageCase::WORD32, i / words.size(), words[i % words.size()], {}, 1});
    if (!textCases.empty())
        for (std::size_t i : SampleIndices(textCases.size(), share(textCases.size()), random))
            plan.push_back(textCases[i]);
    return plan;
}

// Builds a case by hand around the first place where the given bytes occur; an empty search text
// means appending at the end. The search runs over raw bytes, so for a UTF-16 sample both strings
// have to be encoded already.
DamageCase TextEdit(const std::vector<std::uint8_t>& file, const std::string& find, const std::string& insert)
{
    const std::string text(file.begin(), file.end());
    const std::size_t at = find.empty() ? text.size() : text.find(find);
    EXPECT_NE(at, std::string::npos) << "a kept case's \"" << find << "\" is not in the sample";
    // The failure is already recorded; the case returned inserts nothing, so the sweep can go on.
    if (at == std::string::npos)
        return {DamageCase::TEXT, text.size(), 0, {}, 1};
    return {DamageCase::TEXT, at, static_cast<std::uint32_t>(find.size()), insert, 1};
}

std::size_t RunDamageSweep(const std::vector<std::uint8_t>& file, const DamagePlanOptions& options,
                           const std::function<void(const DamageCase&, const std::vector<std::uint8_t>&)>& read,
                           double maxSeconds)
{
    const std::vector<DamageCase> plan = MakeDamagePlan(file, options);
    for (const DamageCase& damage : plan)
    {
        const std::vector<std::uint8_t> damaged = damage.Apply(file);
        // Started after the copy is made, so the limit measures the reader alone.
        const auto start = std::chrono::steady_clock::now();
        read(damage, damaged);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > maxSeconds)
            ADD_FAILURE() << damage.Describe() << " took " << seconds << " s";
        // A case that remakes its systems leaves their old places in the singleton table.
        ForgetDestroyedSingletons();
        // Without this, one fatal failure would be repeated for the rest of the plan. Slow cases
        // are non-fatal and do not stop the loop.
        if (::testing::Test::HasFatalFailure())
            break;
    }
    // A long run adds these lines up over every sweep, the formats' and the others'.
    if (std::getenv("SKYROUTE_SWEEP_TALLY"))
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::printf("damage sweep tally: %s.%s: %zu cases\n", test ? test->test_suite_name() : "?",
                    test ? test->name() : "?", plan.size());
    }
    // The size of the plan, kept cases included.
    return plan.size();
}

namespace
{
// Where a failing damaged copy goes for a later look: SKYROUTE_SWEEP_FOUND, when set. The
// copy under test is kept there as "<format>-current" too, for a case that ends the process.
void KeepFoundCase(const SweepFormat& format, const std::string& label, const std::vector<std::uint8_t>& bytes)
{
    const char* folder = std::getenv("SKYROUTE_SWEEP_FOUND");
    if (!folder || !*folder)
        return;
    std::string name = format.name + "-" + label;
    // Labels contain blanks, quotes and other characters that file names may not allow: "cut at
    // 12" turns into "cut_at_12".
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.')
            c = '_';
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the copy is written out before
    // the caller goes on to load it.
    std::ofstream(std::string(folder) + "/" + name.substr(0, 160) + ".bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Load, save, load, save: false (with a failure, unless an open fault explains it) when the
// second save differs or the first cannot be loaded again.
bool RoundTrip(const SweepFormat& format, const DamageCase& damage, std::size_t& reported, SweepTally& tally)
{
    // Saves the state that the caller's load of the damaged copy has just left behind, so that
    // load has to come right before this function.
    const std::vector<std::uint8_t> first = format.save();
    const bool again = format.load(first);
    const std::vector<std::uint8_t> second = again ? format.save() : std::vector<std::uint8_t>();
    if (again && first == second)
        return true;
    ++tally.drifted;
    // Counted as drifted and as open, without a test failure. The result is still false, so the
    // caller keeps the damaged copy.
    if (again && format.openFault && format.openFault(first, second))
    {
        ++tally.open;
        return false;
    }
    // The two saves beside the copy, for the difference to be read by hand.
    KeepFoundCase(format, damage.Describe() + " first save", first);
    KeepFoundCase(format, damage.Describe() + " second save", second);
    // Five failures per sweep are spelled out; later ones show in the tally and in the kept files.
    if (reported++ < 5)
    {
        // Stops at the shorter save: if one is the beginning of the other, the position reported
        // is the shorter length.
        const auto differ = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
        ADD_FAILURE() << format.name << ", " << damage.Describe() << ": "
                      << (again ? "the second save differs at byte " +
                                      std::to_string(differ.first - first.begin())
                                : std::string("its save is refused"));
    }
    return false;
}
} // namespace

SweepTally RunFormatSweep(const SweepFormat& format)
{
    SweepTally tally;
    std::size_t reported = 0;
    auto run = [&](const DamageCase& damage, const std::vector<std::uint8_t>& bytes) {
        SCOPED_TRACE(format.name + ", " + damage.Describe());
        // Overwritten before each load, so after a crash the file holds the copy that caused it.
        KeepFoundCase(format, "current", bytes);
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = format.load(bytes);
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > format.maxSeconds)
            KeepFoundCase(format, "slow " + damage.Describe(), bytes);
        // A refusal is a proper answer to damage and ends the case without a failure.
        if (!loaded)
            return;
        ++tally.loaded;
        if (format.save && !RoundTrip(format, damage, reported, tally))
            KeepFoundCase(format, damage.Describe(), bytes);
        // Comes after the round trip, so when the format can save, the data used is what was
        // reloaded from its own save.
        if (format.use)
            format.use();
    };
    // A cut at the full length leaves the sample whole. It goes first, because a sweep over a
    // sample that does not load would prove nothing.
    const DamageCase whole{DamageCase::TRUNCATE, format.sample.size(), 0, {}, 1};
    run(whole, format.sample);
    EXPECT_EQ(tally.loaded, 1u) << format.name << ": the sample is refused";
    tally.cases = 1 + RunDamageSweep(format.sample, format.options, run, format.maxSeconds);
    std::printf("%s sweep: %zu cases, %zu loaded, %zu drifted (%zu open)\n", format.name.c_str(), tally.cases,
                tally.loaded, tally.drifted, tally.open);
    return tally;
}
// Hands each damaged text to put, then calls use and counts how often it reports success.
void SweepSampleText(const std::string& path, std::uint32_t seed, const std::function<void(const std::string&)>& put,
                     const std::function<bool()>& use)
{
    const std::string source = ReadFile(path);
    ASSERT_FALSE(source.empty()) << path;
    const std::vector<std::uint8_t> bytes(source.begin(), source.end());
    DamagePlanOptions options;
    options.seed = seed;
    options.text = true;
    options.budget = SweepBudget(60);
    std::size_t served = 0;
    std::size_t cases = 0;
    RunDamageSweep(bytes, options, [&](const DamageCase&, const std::vector<std::uint8_t>& damaged) {
        put(std::string(damaged.begin(), damaged.end()));
        served += use();
        ++cases;
    });
    EXPECT_GT(cases, 10u);
    // At least one damaged copy has to remain usable; otherwise the sweep would have tested
    // refusals alone.
    EXPECT_GT(served, 0u);
}
} // namespace testsupport
