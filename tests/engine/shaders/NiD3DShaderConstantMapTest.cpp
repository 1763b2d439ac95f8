/*
 * Checks how a constant map turns its named entries into shader registers, from adding an entry
 * through converting its data to writing it to a program. Most tests add entries to the fixture's
 * vertex or pixel map, evaluate the map for the fixture's geometry, and read the registers back.
 * Failures are also collected as reports, and taking the reports empties the list. The later tests
 * compare a faster path with a plain one: packed runs against single writes, and values kept with
 * a geometry against values computed afresh.
 */
#include <gtest/gtest.h>

#include <bit>

#include "ShaderConstantTestSupport.h"
#include "engine/main/NiColorExtraData.h"
#include "engine/main/NiFloatExtraData.h"
#include "engine/main/NiFloatsExtraData.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiSCMExtraData.h"
#include "engine/main/NiViewFrustum.h"
#include "engine/main/NiViewRect.h"
#include "engine/shaders/NiD3DHLSLVertexShader.h"
#include "engine/shaders/NiD3DShaderFactory.h"

using namespace shadertest;

// Slots are handed out in order, rejected adds use none, and a removed slot is filled by the next
// add. Data sizes decide the matrix types.
TEST(NiD3DShaderConstantMap, AddsKeepTheirSlotsAndTypeBySize)
{
    Fixture f;
    Map& map = *f.vertex;
    // Names are compared without regard to case, so SCALE collides with Scale, and the later
    // lookups and removals use lower case.
    EXPECT_EQ(AddFloats(map, "Scale", Entry::CONSTANT, Entry::TYPE_FLOAT, 0, {2.0f}), Map::Ok);
    EXPECT_EQ(AddFloats(map, "SCALE", Entry::CONSTANT, Entry::TYPE_FLOAT, 1, {3.0f}), Map::EntryExists);
    EXPECT_EQ(map.GetLastResult(), Map::EntryExists);
    // No type is given: 9 floats are taken as a 3x3 matrix, and the 12 floats of the next entry as
    // a 4x4 matrix with its last row missing.
    EXPECT_EQ(AddFloats(map, "M3", Entry::CONSTANT, 0, 2, std::vector<float>(9, 1.0f)), Map::Ok);
    EXPECT_EQ(AddFloats(map, "M43", Entry::CONSTANT, 0, 5, std::vector<float>(12, 1.0f)), Map::Ok);
    // Neither a flag word of no known kind nor a defined value with an unknown name may take up a
    // slot.
    EXPECT_EQ(AddFloats(map, "Odd", 0x60000000, 0, 9, {1.0f}), Map::InvalidMapping);
    EXPECT_EQ(map.AddEntry("NoSuchValue", Entry::DEFINED, 0, 9, 0, nullptr, 0, 0, nullptr, false),
              Map::InvalidMapping);
    // Scale, M3 and M43 hold slots 0 to 2, so the end index is 3.
    EXPECT_EQ(map.GetEndIndex(), 3u) << "rejected adds leave the map as it was";

    EXPECT_EQ(map.GetEntry("scale")->GetAttributeType(), Entry::TYPE_FLOAT) << "4 bytes keep the flags' type";
    EXPECT_EQ(map.GetEntry("M3")->GetAttributeType(), Entry::TYPE_MATRIX3);
    EXPECT_EQ(map.GetEntry("M43")->GetAttributeType(), Entry::TYPE_MATRIX4);

    // A removed entry leaves a hole that the next add fills and that is evaluated in place.
    EXPECT_EQ(map.RemoveEntry("scale"), Map::Ok);
    // The slot is already empty, so a second removal is reported as an unknown entry.
    EXPECT_EQ(map.RemoveEntry("scale"), Map::UnknownEntry);
    EXPECT_EQ(map.GetEntryAt(0), nullptr);
    // Slot 0 is the hole, so the new entry lands there and not at index 3. Its single float 7
    // fills all four components of register 0.
    EXPECT_EQ(AddFloats(map, "Late", Entry::CONSTANT, Entry::TYPE_FLOAT, 0, {7.0f}), Map::Ok);
    EXPECT_EQ(map.GetEntryIndex("late"), 0);
    EXPECT_EQ(f.RunVertex(), 0u);
    EXPECT_EQ(f.VertexFloats(0), (Vec4{7, 7, 7, 7}));
}

TEST(NiD3DShaderConstantMap, EvaluationSkipsUnplacedEntriesAndReportsFailures)
{
    Fixture f;
    EXPECT_EQ(f.RunVertex(), 0u) << "an empty map";
    Map& map = *f.vertex;
    // An entry with neither a register nor a shader name has no target. It is skipped without a
    // failure or a report.
    map.AddEntry("Unplaced", Entry::CONSTANT | Entry::TYPE_FLOAT, 0, Entry::kNoRegister, 1, nullptr, 4, 4,
                 std::vector<float>{1}.data(), true);
    EXPECT_EQ(f.RunVertex(), 0u);
    EXPECT_TRUE(ReportRegistry::Take().empty());

    // Programs here bind by register: a name alone cannot be set.
    map.AddEntry("Named", Entry::CONSTANT | Entry::TYPE_FLOAT, 0, Entry::kNoRegister, 1, "g_named", 4, 4,
                 std::vector<float>{1}.data(), true);
    // Five floats match no register layout, so this entry has data but cannot be converted.
    AddFloats(map, "Five", Entry::CONSTANT, 0, 3, std::vector<float>(5, 1.0f));
    // The geometry has no extra data of this name and the entry brings no default, so there is no
    // value to set.
    map.AddEntry("NoDefault", Entry::ATTRIBUTE | Entry::TYPE_POINT4, 0, 4, 1, nullptr, 0, 0, nullptr, false);
    AddFloats(map, "Fine", Entry::CONSTANT, 0, 6, {1, 2, 3});
    // The result is 1 for any number of failures, here three. How many failed is known only from
    // the reports.
    EXPECT_EQ(f.RunVertex(), 1u);
    // Reports come in slot order. The text is compared exactly, including the spaces that pad the
    // number in the last one to eight characters.
    EXPECT_EQ(ReportRegistry::Take(),
              (std::vector<std::string>{
                  "NiD3DShaderConstantMap::SetShaderConstants - Constant Named failed to be set\n",
                  "NiD3DShaderConstantMap::SetShaderConstants - Constant Five failed to be set with unknown error\n",
                  "NiD3DShaderConstantMap::SetShaderConstants - Constant NoDefault has unknown entry 0x       0\n"}));
    EXPECT_EQ(f.VertexFloats(3), (Vec4{0, 0, 0, 0})) << "a failed entry leaves its registers";
    // Three floats fill a register with the first one repeated at the end, hence 1, 2, 3, 1.
    EXPECT_EQ(f.VertexFloats(6), (Vec4{1, 2, 3, 1})) << "evaluation goes on after a failure";
}

// Conversion depends on how many words an entry holds: one to four words fill a register by
// repeating from the start, matrices are padded with zeros, and other counts have no register
// form.
TEST(NiD3DShaderConstantMap, EntryDataBecomesRegistersByElementCount)
{
    // Values are held as raw 32-bit words, so floats, integers and Booleans go through one table
    // and are compared bit for bit.
    struct Case
    {
        std::uint32_t type;
        std::vector<std::uint32_t> words;
        std::vector<std::uint32_t> expected; // null block when empty
    };
    auto f = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    const std::vector<std::uint32_t> nine = {f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), f(9)};
    // Nine words become three rows of three, each followed by a 0, and a fourth row of zeros.
    // Eight words under the 4x4 type fill two rows and leave the other two zero. A Boolean stays a
    // single word, because a Boolean register holds one. Five and ten words give no block.
    const Case cases[] = {
        {Entry::TYPE_FLOAT, {f(2)}, {f(2), f(2), f(2), f(2)}},
        {Entry::TYPE_UNSIGNED_INT, {7}, {7, 7, 7, 7}},
        {Entry::TYPE_BOOL, {1}, {1}},
        {Entry::TYPE_POINT2, {f(1), f(2)}, {f(1), f(2), f(1), f(2)}},
        {Entry::TYPE_UNSIGNED_INT, {5, 6}, {5, 6, 5, 6}},
        {Entry::TYPE_POINT3, {f(1), f(2), f(3)}, {f(1), f(2), f(3), f(1)}},
        {Entry::TYPE_UNSIGNED_INT, {1, 2, 3}, {1, 2, 3, 1}},
        {Entry::TYPE_POINT4, {f(1), f(2), f(3), f(4)}, {f(1), f(2), f(3), f(4)}},
        {Entry::TYPE_MATRIX3, nine, {f(1), f(2), f(3), 0, f(4), f(5), f(6), 0, f(7), f(8), f(9), 0, 0, 0, 0, 0}},
        {Entry::TYPE_MATRIX4, {nine.begin(), nine.begin() + 8}, {f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), 0, 0, 0, 0, 0, 0, 0, 0}},
        {Entry::TYPE_POINT4, std::vector<std::uint32_t>(5, 1), {}},
        {Entry::TYPE_POINT4, std::vector<std::uint32_t>(10, 1), {}},
    };
    for (const Case& c : cases)
    {
        NiRefPtr<Entry> entry = new Entry;
        entry->SetFlags(Entry::CONSTANT | c.type);
        // The size is in bytes with a stride of 4 per word, and the last argument makes the entry
        // keep a copy of its own.
        entry->SetData(static_cast<std::uint32_t>(c.words.size() * 4), 4, c.words.data(), true);
        const auto* block = static_cast<const std::uint32_t*>(Map::ConvertEntryData(entry));
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.words.size() << " words");
        // A null block is the expected answer for counts with no layout, and must be handled
        // before anything is read through the pointer.
        if (c.expected.empty())
        {
            EXPECT_EQ(block, nullptr);
            continue;
        }
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(std::vector<std::uint32_t>(block, block + c.expected.size()), c.expected);
    }
    // A stride of 0, and a size that does not hold its words, have no register form.
    NiRefPtr<Entry> entry = new Entry;
    entry->SetFlags(Entry::CONSTANT | Entry::TYPE_FLOAT);
    const std::uint32_t word = 0;
    entry->SetData(4, 0, &word, false);
    EXPECT_EQ(Map::ConvertEntryData(entry), nullptr);
    entry->SetData(2, 1, &word, false);
    EXPECT_EQ(Map::ConvertEntryData(entry), nullptr);
}

// An attribute is looked for first in the geometry's cache, which is read through a cursor, and
// then by name among the extra data. Values 1 and 2 are stored by name and 10 and 20 in the cache,
// so the register shows which way was taken.
TEST(NiD3DShaderConstantMap, AttributesComeFromTheCacheInOrderElseByName)
{
    Fixture f;
    const auto color = [](float v) {
        NiColorExtraData* extra = new NiColorExtraData;
        extra->SetValue(v, v, v, v);
        return extra;
    };
    f.geometry->AddExtraData("First", color(1));
    f.geometry->AddExtraData("Second", color(2));
    NiRefPtr<NiColorExtraData> cachedFirst = color(10);
    NiRefPtr<NiColorExtraData> cachedSecond = color(20);
    NiSCMExtraData* cache = new NiSCMExtraData(NiSCMExtraData::kName, 2, 0);
    // The second part of each key is the register the attribute goes to, 4 and 5, and the records
    // are stored in that order.
    cache->AddEntry(0, NiSCMExtraData::MakeKey(0, 4, false), cachedFirst);
    cache->AddEntry(0, NiSCMExtraData::MakeKey(0, 5, false), cachedSecond);
    f.geometry->AddExtraData(NiSCMExtraData::kName, cache);

    const auto add = [&](const char* key, std::uint32_t reg) {
        f.vertex->AddEntry(key, Entry::ATTRIBUTE | Entry::TYPE_COLOR, 0, reg, 1, nullptr, 0, 0, nullptr, false);
    };
    add("First", 4);
    add("Second", 5);
    ASSERT_EQ(f.RunVertex(), 0u);
    EXPECT_EQ(f.VertexFloats(4)[0], 10.0f);
    EXPECT_EQ(f.VertexFloats(5)[0], 20.0f);

    // Swapped, the first entry misses the cache and is found by name; the second hits.
    f.vertex->RemoveEntry("First");
    f.vertex->RemoveEntry("Second");
    // Both slots are free again, so Second now takes slot 0 and is evaluated before First.
    add("Second", 5);
    add("First", 4);
    // Rewinds the cache for a new evaluation. Without it, the cursor would still stand past the
    // records that the first run used.
    cache->ResetCursors();
    ASSERT_EQ(f.RunVertex(), 0u);
    // The cursor stands at the record for register 4 when Second asks for 5, so Second falls back
    // to its named value 2. The miss leaves the cursor where it was, and First then finds its
    // record and gets 10.
    EXPECT_EQ(f.VertexFloats(5)[0], 2.0f);
    EXPECT_EQ(f.VertexFloats(4)[0], 10.0f);
}

TEST(NiD3DShaderConstantMap, ExtraDataOfTheWrongClassOrSizeFallsBackToTheDefault)
{
    Fixture f;
    // One float where the entry wants four: the right class but too little data.
    NiFloatsExtraData* shortArray = new NiFloatsExtraData;
    const float one[] = {1.0f};
    shortArray->SetArray(1, one);
    f.geometry->AddExtraData("Short", shortArray);
    // A single-float record under the name of a four-float attribute tests the class, not the
    // length.
    NiFloatExtraData* single = new NiFloatExtraData;
    single->SetValue(5.0f);
    f.geometry->AddExtraData("Wrong", single);
    NiFloatsExtraData* pair = new NiFloatsExtraData;
    const float values[] = {1.0f, 2.0f};
    pair->SetArray(2, values);
    f.geometry->AddExtraData("Pair", pair);

    const std::vector<float> fallback = {7, 8, 9, 10};
    f.vertex->AddEntry("Short", Entry::ATTRIBUTE | Entry::TYPE_POINT4, 0, 1, 1, nullptr, 16, 4, fallback.data(), true);
    f.vertex->AddEntry("Wrong", Entry::ATTRIBUTE | Entry::TYPE_POINT4, 0, 2, 1, nullptr, 16, 4, fallback.data(), true);
    // Has no default, so 1, 2, 1, 2 can only come from the geometry's array, repeated to fill the
    // register.
    f.vertex->AddEntry("Pair", Entry::ATTRIBUTE | Entry::TYPE_POINT2, 0, 3, 1, nullptr, 0, 0, nullptr, false);
    // Falling back to a default counts as success, so the result is 0.
    EXPECT_EQ(f.RunVertex(), 0u);
    EXPECT_EQ(f.VertexFloats(1), (Vec4{7, 8, 9, 10}));
    EXPECT_EQ(f.VertexFloats(2), (Vec4{7, 8, 9, 10}));
    EXPECT_EQ(f.VertexFloats(3), (Vec4{1, 2, 1, 2}));
}

// An entry for a global must look at the constant's present storage at each evaluation, because
// the pointer it was added with can be out of date by then.
TEST(NiD3DShaderConstantMap, GlobalsReadTheConstantsCurrentStorage)
{
    Fixture f;
    NiD3DShaderFactory factory;
    const float small[4] = {1, 2, 3, 4};
    ASSERT_TRUE(NiD3DShaderFactory::AddGlobalShaderConstant("Tint", Entry::TYPE_POINT4, 16, small));
    const std::uint8_t on = 1;
    // The global stores a Boolean as one byte, while its register is read back as a whole word.
    ASSERT_TRUE(NiD3DShaderFactory::AddGlobalShaderConstant("Flag", Entry::TYPE_BOOL, 1, &on));
    std::uint32_t size;
    const void* data;
    ASSERT_TRUE(NiD3DShaderFactory::QueryGlobalShaderConstant("Tint", size, data));
    // The entry is given the constant's own buffer and does not copy it, which matters once the
    // buffer is replaced below.
    f.pixel->AddEntry("Tint", Entry::GLOBAL | Entry::TYPE_POINT4, 0, 2, 1, nullptr, size, size, data, false);
    f.pixel->AddEntry("Flag", Entry::GLOBAL | Entry::TYPE_BOOL, 0, 3, 1, nullptr, 1, 1, &on, false);
    ASSERT_EQ(f.RunPixel(), 0u);
    EXPECT_EQ(f.PixelFloats(2), (Vec4{1, 2, 3, 4}));
    EXPECT_EQ(*f.Registers().GetRegister(NiD3DConstantRegisterCache::PIXEL_BOOL, 3), 1u);

    // A larger value replaces the constant's buffer; the entry follows it.
    const float larger[8] = {5, 6, 7, 8, 0, 0, 0, 0};
    // The value grows from 16 to 32 bytes, so the old buffer cannot hold it. The entry still fills
    // one register, with the first four floats.
    ASSERT_TRUE(NiD3DShaderFactory::SetGlobalShaderConstant("Tint", sizeof larger, larger));
    const std::uint8_t off = 0;
    ASSERT_TRUE(NiD3DShaderFactory::SetGlobalShaderConstant("Flag", 1, &off));
    ASSERT_EQ(f.RunPixel(), 0u);
    EXPECT_EQ(f.PixelFloats(2), (Vec4{5, 6, 7, 8}));
    EXPECT_EQ(*f.Registers().GetRegister(NiD3DConstantRegisterCache::PIXEL_BOOL, 3), 0u);

    // The map gives back its registration when it goes.
    f.pixel = nullptr;
    // Once the registration is given back the name is gone, and setting a value under it returns
    // false without creating the constant again.
    EXPECT_EQ(NiD3DShaderFactory::FindGlobalShaderConstant("Tint"), nullptr);
    EXPECT_FALSE(NiD3DShaderFactory::SetGlobalShaderConstant("Tint", 16, small));
}

namespace
{
// A register program that counts its one-write calls and, when told to, refuses them,
// so that a map sets every entry one by one.
class BlockProgram : public NiD3DVertexProgram
{
public:
    using NiD3DVertexProgram::NiD3DVertexProgram;
    // Returning false tells the map that nothing of the block was set, and the map then writes
    // those entries one at a time. The refusal comes before the base class is called, so no
    // register is touched by a refused block.
    bool SetVertexShaderRegisters(std::uint32_t type, std::uint32_t start, const void* data,
                                  std::uint32_t count) override
    {
        ++m_iBlocks;
        return m_bTakeBlocks && NiD3DVertexProgram::SetVertexShaderRegisters(type, start, data, count);
    }
    // Changes nothing about the write. The count is compared between the two programs to show that
    // runs really replaced single writes.
    bool SetVertexShaderConstant(const Entry* entry, const void* data, std::uint32_t count) override
    {
        ++m_iSingles;
        return NiD3DVertexProgram::SetVertexShaderConstant(entry, data, count);
    }
    bool m_bTakeBlocks = true;
    int m_iBlocks = 0;
    int m_iSingles = 0;
};

// What one evaluation leaves: the result, the reports, the debug records, every register
// of every file and the device calls of the commit that follows.
struct Outcome
{
    // A flag for failure, not a count; the number of failures shows in the reports.
    std::uint32_t result;
    std::vector<std::string> reports;
    std::string records;
    std::vector<std::uint32_t> registers;
    std::vector<std::string> uploads;
    // Memberwise comparison lets a test ask whether two evaluations agree in everything listed
    // here with a single check.
    bool operator==(const Outcome&) const = default;
};

// Evaluates the vertex map from registers all zero.
Outcome Evaluate(Fixture& f, NiD3DProgram* program)
{
    using Cache = NiD3DConstantRegisterCache;
    // Both programs have to start from the same registers. Otherwise an entry that fails, and so
    // leaves its register alone, would show what the evaluation before had put there.
    for (std::uint32_t file = 0; file < Cache::FILE_COUNT; ++file)
    {
        const std::uint32_t capacity = f.Registers().GetCapacity(Cache::RegisterFile(file));
        const std::vector<std::uint32_t> zeros(capacity * 4);
        f.Registers().SetRegisters(Cache::RegisterFile(file), 0, zeros.data(), capacity);
    }
    // Sends the zeros to the device now and throws away their calls, so the uploads kept below
    // belong to this evaluation alone.
    f.Registers().Commit();
    f.renderer.TakeTranscript();

    Outcome out;
    // The debug records go to the standard error stream, which is captured just around the
    // evaluation.
    testing::internal::CaptureStderr();
    out.result = f.vertex->SetShaderConstants(program, f.draw);
    out.records = testing::internal::GetCapturedStderr();
    out.reports = ReportRegistry::Take();
    for (std::uint32_t file = 0; file < Cache::FILE_COUNT; ++file)
        for (std::uint32_t r = 0; r < f.Registers().GetCapacity(Cache::RegisterFile(file)); ++r)
        {
            const std::uint32_t* words = f.Registers().GetRegister(Cache::RegisterFile(file), r);
            // Boolean registers hold one word and the others four. The test on the file number
            // works because the Boolean files are numbered from VERTEX_BOOL on.
            out.registers.insert(out.registers.end(), words,
                                 words + (file >= std::uint32_t{Cache::VERTEX_BOOL} ? 1 : 4));
        }
    // The registers are read before this commit; the commit then turns the changes into device
    // calls, which become part of the result.
    f.Registers().Commit();
    out.uploads = f.renderer.TakeTranscript();
    return out;
}
} // namespace

// Entries whose registers follow each other go to the program in one write; every value,
// failure, report and device call is what entry-by-entry setting gives.
TEST(NiD3DShaderConstantMap, PackedRunsSetWhatEntryByEntryWould)
{
    // Declared before the fixture, so it is destroyed after it, and the map can still give its
    // global registrations back.
    NiD3DShaderFactory factory;
    const float four[4] = {1, 2, 3, 4};
    std::vector<float> matrix(16);
    for (int i = 0; i < 16; ++i)
        matrix[i] = static_cast<float>(i + 10);
    const std::uint32_t uintValue = 9;
    const std::uint8_t on = 1;
    ASSERT_TRUE(NiD3DShaderFactory::AddGlobalShaderConstant("G4", Entry::TYPE_POINT4, 16, four));
    ASSERT_TRUE(NiD3DShaderFactory::AddGlobalShaderConstant("GF", Entry::TYPE_FLOAT, 4, four));
    ASSERT_TRUE(NiD3DShaderFactory::AddGlobalShaderConstant("GM", Entry::TYPE_MATRIX4, 64, matrix.data()));
    ASSERT_TRUE(NiD3DShaderFactory::AddGlobalShaderConstant("GU", Entry::TYPE_UNSIGNED_INT, 4, &uintValue));
    ASSERT_TRUE(NiD3DShaderFactory::AddGlobalShaderConstant("GB", Entry::TYPE_BOOL, 1, &on));
    ASSERT_TRUE(NiD3DShaderFactory::AddGlobalShaderConstant("Short", Entry::TYPE_POINT4, 8, four));

    Fixture f;
    Map& map = *f.vertex;
    float borrowed[4] = {5, 6, 7, 8};
    // The index of the device's last vertex float register, used further down to place an entry at
    // the limit and another just past it.
    const std::uint32_t last = f.Registers().GetCapacity(NiD3DConstantRegisterCache::VERTEX_FLOAT) - 1;
    // Adds a global without data or size, so its value has to come from the constant of the same
    // name. The assertion stops the helper if the entry is rejected.
    const auto global = [&](const char* key, std::uint32_t type, std::uint32_t reg, std::uint32_t count)
    {
        ASSERT_EQ(map.AddEntry(key, Entry::GLOBAL | type, 0, reg, count, nullptr, 0, 0, nullptr, false),
                  Map::Ok);
    };
    // From here to M3 the entries fill registers 0 to 11 without a gap, which makes them one
    // possible run. Unplaced sits among them without a register and must not upset it.
    AddFloats(map, "Scale", Entry::CONSTANT, Entry::TYPE_FLOAT, 0, {2});
    AddFloats(map, "Point3", Entry::CONSTANT, 0, 1, {1, 2, 3});
    map.AddEntry("Unplaced", Entry::CONSTANT, 0, Entry::kNoRegister, 1, nullptr, 16, 4, four, true);
    map.AddEntry("Borrowed", Entry::CONSTANT, 0, 2, 1, nullptr, 16, 4, borrowed, false);
    global("G4", Entry::TYPE_POINT4, 3, 1);
    global("GF", Entry::TYPE_FLOAT, 4, 1);
    // Only three registers of the 4x4 matrix are asked for, 5 to 7, so M3 can follow directly at 8
    // and take 8 to 11.
    global("GM", Entry::TYPE_MATRIX4, 5, 3);
    AddFloats(map, "M3", Entry::CONSTANT, 0, 8, std::vector<float>(9, 3.0f), 4);
    // Integer and Boolean files, each a run of its own beside the float registers.
    map.AddEntry("Ints", Entry::CONSTANT | Entry::TYPE_UNSIGNED_INT, 0, 0, 1, nullptr, 8, 4, four, true);
    global("GU", Entry::TYPE_UNSIGNED_INT, 1, 1);
    map.AddEntry("Bool", Entry::CONSTANT | Entry::TYPE_BOOL, 0, 0, 1, nullptr, 1, 1, &on, true);
    global("GB", Entry::TYPE_BOOL, 1, 1);
    // Entries that fail inside what would be one run.
    AddFloats(map, "Five", Entry::CONSTANT, 0, 12, std::vector<float>(5, 1.0f));
    // The constant has the four-component type but holds only 8 bytes, which is too little for the
    // entry.
    global("Short", Entry::TYPE_POINT4, 13, 1);
    map.AddEntry("Named", Entry::CONSTANT, 0, Entry::kNoRegister, 1, "g_named", 16, 4, four, true);
    // Comes after three failures in a row, so its value in register 14 shows that the evaluation
    // went on.
    AddFloats(map, "AfterFailures", Entry::CONSTANT, Entry::TYPE_FLOAT, 14, {6});
    // Attributes by name and from the geometry's cache, one failing between them: set
    // again one by one, the cached ones take the same records as in the run.
    const auto color = [](float v) {
        NiColorExtraData* extra = new NiColorExtraData;
        extra->SetValue(v, v, v, v);
        return extra;
    };
    f.geometry->AddExtraData("Tint", color(0.5f));
    NiRefPtr<NiColorExtraData> cachedA = color(10), cachedB = color(20);
    // Holds records for registers 15 and 18 but none for 16 and 17, so Tint and Missing have to be
    // looked up by name in between without losing the cursor's place.
    NiSCMExtraData* cache = new NiSCMExtraData(NiSCMExtraData::kName, 2, 0);
    cache->AddEntry(0, NiSCMExtraData::MakeKey(0, 15, false), cachedA);
    cache->AddEntry(0, NiSCMExtraData::MakeKey(0, 18, false), cachedB);
    f.geometry->AddExtraData(NiSCMExtraData::kName, cache);
    const auto attribute = [&](const char* key, std::uint32_t reg) {
        map.AddEntry(key, Entry::ATTRIBUTE | Entry::TYPE_COLOR, 0, reg, 1, nullptr, 0, 0, nullptr, false);
    };
    attribute("CachedA", 15);
    attribute("Tint", 16);
    attribute("Missing", 17);
    attribute("CachedB", 18);
    // Overlaps with defined values keep the order of the slots.
    AddFloats(map, "Under", Entry::CONSTANT, 0, 20, {1, 1, 1, 1});
    map.AddEntry("World", Entry::DEFINED, 0, 20, 0, nullptr, 0, 0, nullptr, false);
    map.AddEntry("View", Entry::DEFINED, 0, 24, 0, nullptr, 0, 0, nullptr, false);
    AddFloats(map, "Over", Entry::CONSTANT, 0, 25, {2, 2, 2, 2});
    // A run whose last register is past the device's.
    AddFloats(map, "Fits", Entry::CONSTANT, 0, last, {3, 3, 3, 3});
    AddFloats(map, "Beyond", Entry::CONSTANT, 0, last + 1, {4, 4, 4, 4});
    // Operators (slots 26 on) join runs. An operand without a value leaves the last one in
    // its slot: "Stale" reads Borrowed from "Early"'s draw, even when the run it is in fails
    // after "Other" put Tint there. Entries are named by slot: 0 Scale, 3 Borrowed, 17 Tint,
    // 18 Missing, 21 World.
    const auto operation =
        [&](const char* key, std::uint32_t code, std::uint32_t a, std::uint32_t b, std::uint32_t reg)
    {
        // The code goes in the top four bits, the first operand's slot in the low bits and the
        // second's from bit 12. Transformed, with code 1 and slots 21 and 3, becomes 0x10003015.
        map.AddEntry(key, Entry::OPERATOR | Entry::TYPE_POINT4, (code << 28) | a | (b << 12), reg, 1, nullptr,
                     0, 0, nullptr, false);
    };
    operation("Early", 1, 3, 0, 60);
    operation("Stale", 3, 18, 0, 41);
    operation("Other", 1, 17, 0, 42);
    attribute("MissingToo", 43);
    operation("Transformed", 1, 21, 3, 61);
    // Slot 400 is far past the end of the map, so the second operand does not exist.
    operation("NoOperand", 1, 0, 400, 44);

    NiRefPtr<BlockProgram> taking = new BlockProgram(f.renderer.Get());
    NiRefPtr<BlockProgram> refusing = new BlockProgram(f.renderer.Get());
    refusing->m_bTakeBlocks = false;
    // The pass set-up rewinds the cache before every evaluation.
    const auto evaluate = [&](NiD3DProgram* program) {
        cache->ResetCursors();
        return Evaluate(f, program);
    };
    // The evaluation written entry by entry is the reference. The checks below first confirm its
    // values, so the two ways cannot agree on something wrong unnoticed.
    const Outcome alone = evaluate(refusing);
    EXPECT_EQ(alone.result, 1u);
    EXPECT_EQ(alone.reports.size(), 8u) << testing::PrintToString(alone.reports);
    // Borrowed is 5, 6, 7, 8 and Scale is 2 in all components; code 1 multiplies them into 10, 12,
    // 14, 16.
    EXPECT_EQ(f.VertexFloats(60), (Vec4{10, 12, 14, 16}));
    // Code 3 adds. The missing operand leaves Borrowed from the operation before, so 5, 6, 7, 8
    // plus 2 gives 7, 8, 9, 10.
    EXPECT_EQ(f.VertexFloats(41), (Vec4{7, 8, 9, 10}));
    EXPECT_EQ(f.VertexFloats(15)[0], 10.0f);
    EXPECT_EQ(f.VertexFloats(16)[0], 0.5f);
    EXPECT_EQ(f.VertexFloats(18)[0], 20.0f);
    // Compares result, reports, debug records, registers and uploads at once with the
    // entry-by-entry run.
    EXPECT_EQ(evaluate(taking), alone);
    // Less, not zero: entries in a refused block, and those that cannot join a run, are still
    // written singly.
    EXPECT_LT(taking->m_iSingles, refusing->m_iSingles) << "runs went up in one write each";
    EXPECT_NE(f.VertexFloats(20), (Vec4{1, 1, 1, 1})) << "World overwrote Under";
    EXPECT_EQ(f.VertexFloats(25), (Vec4{2, 2, 2, 2})) << "Over overwrote View";

    // Values that change between draws are read again: borrowed data, a global's storage
    // replaced by a larger value.
    borrowed[0] = 50;
    // Eight floats where G4 held four, so the constant needs a new buffer and a run that
    // remembered the old address would read the wrong place.
    const float larger[8] = {11, 12, 13, 14, 15, 16, 17, 18};
    ASSERT_TRUE(NiD3DShaderFactory::SetGlobalShaderConstant("G4", sizeof larger, larger));
    ASSERT_TRUE(NiD3DShaderFactory::SetGlobalShaderConstant("GF", 4, larger));
    const Outcome changed = evaluate(refusing);
    EXPECT_EQ(evaluate(taking), changed);
    EXPECT_EQ(f.VertexFloats(2)[0], 50.0f);
    EXPECT_EQ(f.VertexFloats(3), (Vec4{11, 12, 13, 14}));
    EXPECT_EQ(f.VertexFloats(4), (Vec4{11, 11, 11, 11}));
    // Borrowed's first value is now 50, and 50 times Scale's 2 is 100, though the operator entry
    // itself was not touched.
    EXPECT_EQ(f.VertexFloats(60)[0], 100.0f) << "an operator follows its operand";

    // Edits to an entry or to the slots rebuild the runs.
    map.GetEntry("Scale")->SetShaderRegister(30);
    // Leaves slot 1 empty for Refill, whose register 31 follows the 30 just given to Scale in slot
    // 0, so the two can form a new run.
    map.RemoveEntry("Point3");
    AddFloats(map, "Refill", Entry::CONSTANT, 0, 31, {9, 9, 9, 9});
    const Outcome edited = evaluate(refusing);
    EXPECT_EQ(evaluate(taking), edited);
    EXPECT_EQ(f.VertexFloats(30), (Vec4{2, 2, 2, 2}));
    EXPECT_EQ(f.VertexFloats(31), (Vec4{9, 9, 9, 9}));
    // Lets the map go while the factory is still alive, since it holds registrations of global
    // constants.
    f.vertex = nullptr;
}

// A program that binds by name takes no register blocks: each entry goes to it by itself.
TEST(NiD3DShaderConstantMap, ProgramsThatBindByNameGetEveryEntryAlone)
{
    Fixture f;
    NiRefPtr<NiD3DProgram> byName = new NiD3DHLSLVertexShader(f.renderer.Get());
    // Two neighbouring registers with valid data would form a run for a program that binds by
    // register, so the two reports show that none was made here.
    AddFloats(*f.vertex, "A", Entry::CONSTANT, 0, 0, {1, 2, 3, 4});
    AddFloats(*f.vertex, "B", Entry::CONSTANT, 0, 1, {1, 2, 3, 4});
    EXPECT_EQ(f.vertex->SetShaderConstants(byName, f.draw), 1u);
    EXPECT_EQ(ReportRegistry::Take().size(), 2u) << "no table: neither is set";
    EXPECT_EQ(f.VertexFloats(0), (Vec4{0, 0, 0, 0}));
    // A pixel program has no vertex registers at all.
    EXPECT_EQ(f.vertex->SetShaderConstants(f.pixelProgram, f.draw), 1u);
    EXPECT_EQ(ReportRegistry::Take().size(), 2u);
    EXPECT_EQ(f.VertexFloats(1), (Vec4{0, 0, 0, 0}));
}

namespace
{
// Counts the defined matrices it computes rather than takes from what the geometry kept.
class CountingVertexMap : public NiD3DVertexConstantMap
{
public:
    using NiD3DVertexConstantMap::NiD3DVertexConstantMap;
    int m_iComputed = 0;

protected:
    // Tells a reuse from a computation by the number stored with the kept matrix: it is read
    // before and after the base class runs, and a change means the matrix was made again. The
    // record is looked up a second time because the first call may have just created it. A matrix
    // that is still not kept afterwards was computed too.
    const float* DefinedMatrix(const Entry* entry, const DrawState& draw, std::uint32_t slot) override
    {
        const NiD3DGeometryConstants::KeptMatrix* kept = FindKeptMatrix(entry, slot);
        const std::uint32_t before = kept ? kept->m_uiInputs : 0;
        const float* matrix = NiD3DVertexConstantMap::DefinedMatrix(entry, draw, slot);
        kept = FindKeptMatrix(entry, slot);
        if (!kept || kept->m_uiInputs != before)
            ++m_iComputed;
        return matrix;
    }
};

// Three matrices at registers 0, 4 and 8 and a colour at 12 fill 13 registers, which is the number
// the test reads back. Both maps get the same entries so that their results can be compared.
void AddKeptEntries(Map& map)
{
    map.AddEntry("WorldViewProj", Entry::DEFINED, 0, 0, 0, nullptr, 0, 0, nullptr, false);
    map.AddEntry("InvWorldView", Entry::DEFINED, 0, 4, 0, nullptr, 0, 0, nullptr, false);
    map.AddEntry("SkinWorldViewProj", Entry::DEFINED, 0, 8, 0, nullptr, 0, 0, nullptr, false);
    map.AddEntry("Tint", Entry::ATTRIBUTE | Entry::TYPE_COLOR, 0, 12, 1, nullptr, 0, 0, nullptr, false);
}

// Two things vary: x moves the camera and so changes the view, while the far plane changes the
// projection. The rest is fixed, so a test can alter one without the other.
void SetCamera(NiDX9Renderer* renderer, float x, float farPlane)
{
    const NiViewFrustum frustum(-0.5f, 0.5f, 0.375f, -0.375f, 1.0f, farPlane, false);
    renderer->SetViewCamera(NiPoint3(x, 2, 3), NiPoint3(1, 0, 0), NiPoint3(0, 0, 1), NiPoint3(0, -1, 0), frustum,
                            NiViewRect(0.0f, 1.0f, 1.0f, 0.0f), nullptr);
}
} // namespace

// What a geometry keeps between draws (attribute records found by name, defined matrices)
// is found or computed again exactly when something it came from changed, and every draw
// sets what a map that never drew before sets.
TEST(NiD3DShaderConstantMap, KeptValuesFollowWhatTheyComeFrom)
{
    Fixture f;
    NiDX9Renderer* renderer = f.renderer.Get();
    SetCamera(renderer, 1, 1000);
    renderer->SetModelTransform(NiPlacement(NiRotMatrix::IDENTITY, NiPoint3(4, 5, 6), 2.0f), false);
    ThreeRowBones bones(1, {0});
    // A reference into the skin's own matrices, so setting the diagonal here gives the bones that
    // the draws below will use.
    float(&skinToWorld)[4][4] = bones.skin->GetBoneMatrixCache().m_afSkinToWorld;
    for (int i = 0; i < 4; ++i)
        skinToWorld[i][i] = 1.0f;
    f.draw.m_pkSkin = bones.skin;
    NiColorExtraData* tint = new NiColorExtraData;
    tint->SetValue(0.5f, 0.5f, 0.5f, 1.0f);
    f.geometry->AddExtraData("Tint", tint);

    NiRefPtr<CountingVertexMap> map = new CountingVertexMap(renderer);
    AddKeptEntries(*map);
    // Made before the draws: an edit of any entry counts as a change.
    NiRefPtr<NiD3DVertexConstantMap> fresh = new NiD3DVertexConstantMap(renderer);
    AddKeptEntries(*fresh);
    // Copies the values out, because the second map writes the same registers before the two are
    // compared.
    const auto registers = [&] {
        std::vector<Vec4> values;
        for (std::uint32_t r = 0; r < 13; ++r)
            values.push_back(f.VertexFloats(r));
        return values;
    };
    // The first draw fills what the geometry keeps. Without it, the case that changes nothing
    // would have to compute every matrix.
    ASSERT_EQ(map->SetShaderConstants(f.vertexProgram, f.draw), 0u);

    // Changes are plain function pointers, so the lambdas capture nothing and get the fixture and
    // the map as arguments.
    struct Case
    {
        const char* what;
        void (*change)(Fixture&, Map&);
        bool computed;
    };
    // The changes add up from row to row, so the order matters: the projection row repeats the
    // camera position 9 of the view row and alters just the far plane. New contents in a record
    // need no matrix again, but a replaced record does. The entry row sets register 4, which it
    // already had, and this still counts as an edit. The last row shows that reuse starts again.
    const Case cases[] = {
        {"nothing", [](Fixture&, Map&) {}, false},
        {"a record's value", [](Fixture& f, Map&) {
             static_cast<NiColorExtraData*>(f.geometry->FindExtraData("Tint"))->SetValue(0.25f, 0, 0, 1);
         }, false},
        {"world", [](Fixture& f, Map&) {
             f.renderer.Get()->SetModelTransform(NiPlacement(NiRotMatrix::IDENTITY, NiPoint3(7, 5, 6), 2.0f), false);
         }, true},
        {"view", [](Fixture& f, Map&) { SetCamera(f.renderer.Get(), 9, 1000); }, true},
        {"projection", [](Fixture& f, Map&) { SetCamera(f.renderer.Get(), 9, 500); }, true},
        {"bones", [](Fixture& f, Map&) {
             f.draw.m_pkSkin->GetBoneMatrixCache().m_afSkinToWorld[3][0] = 3.0f;
         }, true},
        {"extra data", [](Fixture& f, Map&) {
             f.geometry->RemoveExtraData("Tint");
             NiColorExtraData* other = new NiColorExtraData;
             other->SetValue(0.75f, 0, 0, 1);
             f.geometry->AddExtraData("Tint", other);
         }, true},
        {"the map", [](Fixture&, Map& map) { AddFloats(map, "Later", Entry::CONSTANT, 0, 20, {1, 2, 3, 4}); },
         true},
        {"an entry", [](Fixture&, Map& map) { map.GetEntry("InvWorldView")->SetShaderRegister(4); }, true},
        {"nothing again", [](Fixture&, Map&) {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.change(f, *map);
        // Reset after the change and just before the draw, so the count covers that draw alone.
        map->m_iComputed = 0;
        ASSERT_EQ(map->SetShaderConstants(f.vertexProgram, f.draw), 0u);
        EXPECT_EQ(map->m_iComputed > 0, c.computed);
        const std::vector<Vec4> kept = registers();

        // The other map draws the geometry as if for the first time.
        const NiRefPtr<NiRefObject> keep = f.geometry->GetShaderConstantCache();
        f.geometry->SetShaderConstantCache(nullptr);
        ASSERT_EQ(fresh->SetShaderConstants(f.vertexProgram, f.draw), 0u);
        f.geometry->SetShaderConstantCache(keep);
        // The registers now hold the fresh map's results, and the copy holds those of the map that
        // reuses values. Any kept value gone stale would differ here.
        EXPECT_EQ(kept, registers());
    }
    EXPECT_EQ(f.VertexFloats(12)[0], 0.75f) << "the replaced record is read";
    map = nullptr;
    fresh = nullptr;
}

// Geometries drawn in turn by one map each get their own kept matrices, not the last
// geometry's.
TEST(NiD3DShaderConstantMap, GeometriesDrawnInTurnKeepTheirOwnValues)
{
    Fixture f;
    NiDX9Renderer* renderer = f.renderer.Get();
    SetCamera(renderer, 1, 1000);
    NiRefPtr<NiD3DVertexConstantMap> map = new NiD3DVertexConstantMap(renderer);
    map->AddEntry("WorldViewProj", Entry::DEFINED, 0, 0, 0, nullptr, 0, 0, nullptr, false);
    map->AddEntry("InvWorldView", Entry::DEFINED, 0, 4, 0, nullptr, 0, 0, nullptr, false);
    NiRefPtr<NiTriShape> other = new NiTriShape;
    // A copy that differs only in its geometry, so both draws share the renderer, the map and the
    // program.
    Map::DrawState otherDraw = f.draw;
    otherDraw.m_pkGeometry = other;
    // The model transform belongs to the renderer, not to the draw state, so it has to be set
    // before each evaluation. Eight registers cover the two matrices.
    const auto draw = [&](const Map::DrawState& state, float x) {
        renderer->SetModelTransform(NiPlacement(NiRotMatrix::IDENTITY, NiPoint3(x, 5, 6), 1.0f), false);
        EXPECT_EQ(map->SetShaderConstants(f.vertexProgram, state), 0u);
        std::vector<Vec4> values;
        for (std::uint32_t r = 0; r < 8; ++r)
            values.push_back(f.VertexFloats(r));
        return values;
    };
    const std::vector<Vec4> first = draw(f.draw, 4);
    const std::vector<Vec4> second = draw(otherDraw, 40);
    // Makes sure that positions 4 and 40 give different matrices; if they were equal, the repeated
    // draws below would prove nothing.
    EXPECT_NE(first, second);
    // The second geometry was drawn in between. Had the map kept one set of matrices for itself,
    // this draw could come back with the values for 40.
    EXPECT_EQ(draw(f.draw, 4), first);
    EXPECT_EQ(draw(otherDraw, 40), second);
    map = nullptr;
}
