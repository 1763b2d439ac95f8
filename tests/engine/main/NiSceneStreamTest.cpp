/*
 * Loads scene files written byte by byte, or saved from objects built in code, and checks the
 * objects, error codes, reference counts and saved bytes that result. The layout depends on the
 * version, so the builder calls must follow the exact field order of the version given in the
 * header. Loading resolves links after the objects are read, then drops links of the wrong class
 * and cuts loops, and saving the result again should give bytes that load back to the same thing.
 * Several tests compare the total object count before and after a scope to show that nothing is
 * left alive. An error code stays set on its stream after later successful loads, so tests that
 * check codes mostly use a fresh stream.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "NifTestSupport.h"
#include "engine/main/NiBinaryExtraData.h"
#include "engine/main/NiBooleanExtraData.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiColorExtraData.h"
#include "engine/main/NiFloatExtraData.h"
#include "engine/main/NiFloatsExtraData.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiIntegersExtraData.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSearchPath.h"
#include "engine/main/NiStringExtraData.h"
#include "engine/main/NiStringsExtraData.h"
#include "engine/main/NiSwitchStringExtraData.h"
#include "engine/main/NiSystem.h"
#include "engine/main/NiTextBlock.h"
#include "engine/main/NiVectorExtraData.h"
#include "engine/main/NiVertWeightsExtraData.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace niscenestreamtest
{
using niftest::NifBuilder;
using niftest::TestController;
using niftest::TestHolder;

namespace
{
constexpr std::uint32_t V10_2 = 0x0A020000;

bool Load(NiSceneStream& stream, const NifBuilder& file)
{
    return stream.Load(file.Bytes().data(), file.Size());
}

// A 10.2.0.0 file of one unnamed holder without extra data or controllers.
NifBuilder EmptyHolderFile()
{
    NifBuilder file;
    file.Header(V10_2, 1).Types({"TestHolder"}, {0}).NoGroups();
    // An empty name, an extra data count of 0 and the controller link, where -1 stands for no
    // object.
    file.Str("").U32(0).Link(-1);
    return file.Roots({0});
}

// A named holder carrying one extra data of every class and a controller chain.
NiRefPtr<TestHolder> EveryExtraData()
{
    NiRefPtr<TestHolder> holder = new TestHolder;
    holder->SetName("holder");
    auto add = [&](const char* name, NiExtraData* extra) { EXPECT_TRUE(holder->AddExtraData(name, extra)); };

    auto* binary = new NiBinaryExtraData;
    // The zero byte in the middle shows that the value is kept by its size and not as text.
    binary->SetValue(5, "\x01\x02\x00\xFF\x7F");
    add("binary", binary);
    add("boolean", new NiBooleanExtraData(true));
    add("color", new NiColorExtraData(NiColorA(0.1f, 0.2f, 0.3f, 0.4f)));
    add("plain", new NiExtraData);
    add("float", new NiFloatExtraData(2.5f));
    auto* floats = new NiFloatsExtraData;
    const float floatValues[] = {1.0f, -2.0f, 3.5f};
    floats->SetArray(3, floatValues);
    add("floats", floats);
    add("integer", new NiIntegerExtraData(-42));
    auto* integers = new NiIntegersExtraData;
    const std::int32_t intValues[] = {7, -8};
    integers->SetArray(2, intValues);
    add("integers", integers);
    add("string", new NiStringExtraData("text"));
    auto* strings = new NiStringsExtraData;
    // The null entry in the middle checks that saving and loading cope with a missing string.
    const char* stringValues[] = {"a", nullptr, "ccc"};
    strings->SetArray(3, stringValues);
    add("strings", strings);
    auto* switches = new NiSwitchStringExtraData;
    switches->SetArray(2, stringValues);
    // The array takes only the first two entries, "a" and null, so index 1 selects the null one.
    switches->SetIndex(1);
    add("switch", switches);
    add("vector", new NiVectorExtraData(1.0f, 2.0f, 3.0f, 4.0f));
    // No extra data survives a load as this class; it is saved as an empty block.
    add("weights", new NiVertWeightsExtraData);

    auto* first = new TestController;
    // SetTarget also puts the controller into the holder's chain. From then on the holder keeps it
    // alive, so no reference is held here.
    first->SetTarget(holder);
    first->SetFrequency(2.0f);
    first->SetLoKeyTime(0.0f);
    first->SetHiKeyTime(3.0f);
    auto* second = new TestController;
    second->SetTarget(holder);
    second->SetCycleType(NiTimeController::REVERSE);
    return holder;
}
} // namespace

TEST(NiSceneStreamTest, HeaderCases)
{
    struct Case
    {
        const char* label;
        NifBuilder file;
        std::uint32_t code;
        // Null where only the code is checked and not the wording.
        const char* text;
    };
    // 200 characters stand before the newline and the marker is among them. The version behind the
    // line is one the crlf case accepts, so the failure comes from the line's length alone.
    const std::string longLine = "File Format" + std::string(189, 'x') + "\n";
    const Case cases[] = {
        {"crlf", NifBuilder().Text("Dedivivu File Format, Version 10.2.0.0\r\n").U32(V10_2).U32(0).U32(0).U16(0).U32(0).U32(0),
         NiSceneStream::ERROR_NONE, ""},
        {"long line", NifBuilder().Text(longLine).U32(V10_2).U32(0).U32(0), NiSceneStream::ERROR_VERSION_UNKNOWN,
         "Unknown NIF version."},
        {"no marker", NifBuilder().Text("Some Other Format\n").U32(V10_2), NiSceneStream::ERROR_NOT_NIF, "Not a NIF file"},
        {"too old", NifBuilder().Header(0x0303000A, 0), NiSceneStream::ERROR_VERSION_TOO_OLD, "NIF version is too old."},
        {"too new", NifBuilder().Header(0x0A020001, 0), NiSceneStream::ERROR_VERSION_UNKNOWN, "Unknown NIF version."},
        {"no user version", NifBuilder().Header(0x0A000107, 0).U16(0).U32(0).U32(0), NiSceneStream::ERROR_NONE, ""},
        {"user version 1", NifBuilder().Text("x File Format\n").U32(0x0A000108).U32(1).U32(0),
         NiSceneStream::ERROR_VERSION_UNKNOWN, "Unknown NIF user defined version."},
        {"unknown class", NifBuilder().Header(V10_2, 1).Types({"NiNoSuchThing"}, {0}),
         NiSceneStream::ERROR_NO_CREATE_FUNCTION, "NiNoSuchThing: cannot find create function."},
        {"old unknown class", NifBuilder().Header(0x04020000, 1).Str("NiGone"), NiSceneStream::ERROR_NO_CREATE_FUNCTION,
         "NiGone: cannot find create function."},
        // Refused by its length, not looked up.
        {"over-long class name", NifBuilder().Header(V10_2, 1).U16(1).Str(std::string(300, 'N')).U16(0),
         NiSceneStream::ERROR_NO_CREATE_FUNCTION, nullptr},
        {"type index beyond the table", NifBuilder().Header(V10_2, 1).Types({"TestHolder"}, {1}),
         NiSceneStream::ERROR_DAMAGED, "NIF file is damaged."},
        {"object count beyond the file", NifBuilder().Header(V10_2, 1000).Types({"TestHolder"}, {0}),
         NiSceneStream::ERROR_DAMAGED, "NIF file is damaged."},
        {"group index beyond the table",
         NifBuilder().Header(0x0A000100, 1).Types({"TestHolder"}, {0}).NoGroups().U32(1).Str("").U32(0).Link(-1).Roots({0}),
         NiSceneStream::ERROR_DAMAGED, "NIF file is damaged."},
        {"groups larger than the file", NifBuilder().Header(0x0A000100, 0).U16(0).U32(1).U32(4096).Roots({}),
         NiSceneStream::ERROR_DAMAGED, "NIF file is damaged."},
        {"string beyond the file", NifBuilder().Header(V10_2, 1).Types({"TestHolder"}, {0}).NoGroups().U32(1000),
         NiSceneStream::ERROR_DAMAGED, "NIF file is damaged."},
    };
    for (const Case& c : cases)
    {
        // A new stream for each case, because an error left by one would still be reported by the
        // next.
        NiSceneStream stream;
        EXPECT_EQ(c.code == NiSceneStream::ERROR_NONE, Load(stream, c.file)) << c.label;
        EXPECT_EQ(c.code, stream.GetErrorCode()) << c.label;
        if (c.text)
        {
            EXPECT_STREQ(c.text, stream.GetErrorText()) << c.label;
        }
    }
}

TEST(NiSceneStreamTest, PreviousRootsStayOnlyWhenTheHeaderFails)
{
    NiSceneStream stream;
    ASSERT_TRUE(Load(stream, EmptyHolderFile()));
    ASSERT_EQ(1u, stream.GetTopLevelObjectCount());
    EXPECT_TRUE(NiIsExactly(TestHolder::ms_kClassInfo, stream.GetTopLevelObject(0)));

    // The version is refused while the old roots are still in place, so they stay.
    EXPECT_FALSE(Load(stream, NifBuilder().Header(0x0A020001, 0)));
    EXPECT_EQ(1u, stream.GetTopLevelObjectCount());
    // Here the version is accepted and the class table fails. By then the previous roots have been
    // let go.
    EXPECT_FALSE(Load(stream, NifBuilder().Header(V10_2, 1).Types({"NiNoSuchThing"}, {0})));
    EXPECT_EQ(0u, stream.GetTopLevelObjectCount());
    // Errors are not cleared by a later success.
    ASSERT_TRUE(Load(stream, EmptyHolderFile()));
    EXPECT_EQ(NiSceneStream::ERROR_NO_CREATE_FUNCTION, stream.GetErrorCode());
}

TEST(NiSceneStreamTest, EveryExtraDataClassRoundTripsByteIdentically)
{
    NiRefPtr<TestHolder> holder = EveryExtraData();
    const std::vector<std::uint8_t> first = niftest::SaveToBytes(holder);
    ASSERT_FALSE(first.empty());
    // Saving twice gives the same bytes, so a save neither changes the objects nor depends on
    // earlier saves.
    EXPECT_EQ(first, niftest::SaveToBytes(holder));

    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(first.data(), first.size())) << stream.GetErrorText();
    ASSERT_EQ(1u, stream.GetTopLevelObjectCount());
    auto* loaded = static_cast<TestHolder*>(stream.GetTopLevelObject(0));
    // The weights are dropped on loading; everything else compares equal.
    EXPECT_EQ(nullptr, loaded->FindExtraData("weights"));
    // The source must lose its weights as well, or the comparison would fail on the one entry that
    // cannot come back.
    holder->RemoveExtraData("weights");
    EXPECT_TRUE(holder->IsEqual(loaded));
    EXPECT_TRUE(loaded->IsEqual(holder));
    EXPECT_EQ(2u, NiTimeController::ChainLength(loaded->GetControllers()));
    // The controller's target must be the loaded holder, not the one that was saved.
    EXPECT_EQ(loaded, loaded->GetControllers()->GetTarget());

    const std::vector<std::uint8_t> second = niftest::SaveToBytes(loaded);
    EXPECT_EQ(niftest::SaveToBytes(holder), second);
}

TEST(NiSceneStreamTest, DamagedFilesFailCleanly)
{
    NiRefPtr<TestHolder> holder = EveryExtraData();
    const std::vector<std::uint8_t> file = niftest::SaveToBytes(holder);
    ASSERT_FALSE(file.empty());
    // Counted with the source holder still alive, so objects left behind by failed loads are the
    // only thing that can move the number.
    const std::uint32_t objectsBefore = NiRefObject::GetTotalObjectCount();

    // Every truncation fails with a code and a text, never reading past the buffer; every
    // flipped byte loads or fails, and what loads saves again.
    niftest::SweepDamage(file, [](NiSceneStream& stream, std::size_t offset) {
        // Save allocates the buffer with new[] and hands it over, so the callback frees it after
        // each successful load.
        char* buffer = nullptr;
        std::size_t size = 0;
        EXPECT_TRUE(stream.Save(buffer, size)) << offset;
        delete[] buffer;
    });
    EXPECT_EQ(objectsBefore, NiRefObject::GetTotalObjectCount());
}

TEST(NiSceneStreamTest, SharedObjectsAndNullRootsSaveOnce)
{
    NiRefPtr<NiStringExtraData> shared = new NiStringExtraData("both");
    NiRefPtr<TestHolder> a = new TestHolder;
    NiRefPtr<TestHolder> b = new TestHolder;
    a->AddExtraData("shared", shared);
    b->AddExtraData("shared", shared);

    NiSceneStream stream;
    stream.AddTopLevelObject(a);
    // The null root sits in the middle so that dropping it would shift the index of b.
    stream.AddTopLevelObject(nullptr);
    stream.AddTopLevelObject(b);
    char* buffer = nullptr;
    std::size_t size = 0;
    ASSERT_TRUE(stream.Save(buffer, size));
    const std::vector<std::uint8_t> bytes(buffer, buffer + size);
    delete[] buffer;

    NiSceneStream reader;
    ASSERT_TRUE(reader.Load(bytes.data(), bytes.size()));
    ASSERT_EQ(3u, reader.GetTopLevelObjectCount());
    EXPECT_EQ(nullptr, reader.GetTopLevelObject(1));
    auto* la = static_cast<TestHolder*>(reader.GetTopLevelObject(0));
    auto* lb = static_cast<TestHolder*>(reader.GetTopLevelObject(2));
    // Both holders must get the same object back, not two equal copies.
    EXPECT_EQ(la->FindExtraData("shared"), lb->FindExtraData("shared"));
    ASSERT_TRUE(reader.Save(buffer, size));
    // Saving what was loaded reproduces the file, including the null root and the single shared
    // block.
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(buffer, buffer + size));
    delete[] buffer;

    // Three objects; the header line, version, user version, then the count.
    const std::size_t line = std::string("Dedivivu File Format, Version 10.2.0.0\n").size();
    std::uint32_t count = 0;
    // Version and user version take four bytes each, so the count is at line + 8, the 16-bit type
    // count at line + 12, and the first name at line + 18 behind its four-byte length.
    std::memcpy(&count, bytes.data() + line + 8, 4);
    // The two holders and the shared extra data. The null root takes a place in the root list but
    // is no object.
    EXPECT_EQ(3u, count);
    // Block types in order of first use: the holder first.
    std::uint16_t types = 0;
    std::memcpy(&types, bytes.data() + line + 12, 2);
    EXPECT_EQ(2u, types);
    EXPECT_EQ(0, std::memcmp(bytes.data() + line + 18, "TestHolder", 10));

    NiSceneStream empty;
    // A stream without roots still writes a complete file, and that file loads again with no
    // roots.
    ASSERT_TRUE(empty.Save(buffer, size));
    NiSceneStream emptyReader;
    EXPECT_TRUE(emptyReader.Load(buffer, size));
    EXPECT_EQ(0u, emptyReader.GetTopLevelObjectCount());
    delete[] buffer;
}

TEST(NiSceneStreamTest, OldExtraDataChains)
{
    // 5.0.0.10: the holder names the head of a chain of unnamed extra data.
    auto chain = [](std::int32_t lastNext) {
        NifBuilder file;
        file.Header(0x0500000A, 4).Types({"TestHolder", "NiStringExtraData", "NiIntegerExtraData"}, {0, 1, 2, 1});
        file.NoGroups();
        // In this version each object starts with its group index, 0 here. The holder then has its
        // name, the link to the first extra data and the controller link.
        file.U32(0).Str("holder").Link(1).Link(-1);
        file.U32(0).Link(2).U32(0).Str("hello");
        file.U32(0).Link(3).U32(0).U32(7);
        // The caller picks where the last entry points, to end the chain or to close it into a
        // loop.
        file.U32(0).Link(lastNext).U32(0).Str("world");
        return file.Roots({0});
    };
    // -1 ends the chain, 1 leads back to its first entry, and 3 makes the last entry point at
    // itself. Each time exactly three entries must come out.
    for (std::int32_t lastNext : {-1, 1, 3})
    {
        NiSceneStream stream;
        ASSERT_TRUE(Load(stream, chain(lastNext))) << stream.GetErrorText();
        auto* holder = static_cast<TestHolder*>(stream.GetTopLevelObject(0));
        ASSERT_EQ(3u, holder->GetExtraDataSize()) << lastNext;
        // Entries of this age have no names, so loading makes one from the class and the position.
        // The number counts along the whole chain, not per class, which gives 000, 001, 002.
        auto* first = static_cast<NiStringExtraData*>(holder->FindExtraData("NiStringED000"));
        auto* second = static_cast<NiIntegerExtraData*>(holder->FindExtraData("NiIntegerED001"));
        auto* third = static_cast<NiStringExtraData*>(holder->FindExtraData("NiStringED002"));
        ASSERT_TRUE(first && second && third);
        EXPECT_STREQ("hello", first->GetValue());
        EXPECT_EQ(7, second->GetValue());
        EXPECT_STREQ("world", third->GetValue());
    }

    // 4.2.0.0: raw bytes in a plain extra data become binary extra data.
    NifBuilder raw;
    raw.Header(0x04020000, 2);
    raw.Str("TestHolder").Str("holder").Link(1).Link(-1);
    // The bytes follow a link of -1 and their size, 12. The base class has no place for a value,
    // hence the change of class.
    raw.Str("NiExtraData").Link(-1).U32(12).Text("0123456789AB");
    raw.Roots({0});
    NiSceneStream stream;
    ASSERT_TRUE(Load(stream, raw)) << stream.GetErrorText();
    auto* holder = static_cast<TestHolder*>(stream.GetTopLevelObject(0));
    ASSERT_EQ(1u, holder->GetExtraDataSize());
    auto* binary = static_cast<NiBinaryExtraData*>(holder->GetExtraDataAt(0));
    ASSERT_TRUE(NiIsExactly(NiBinaryExtraData::ms_kClassInfo, binary));
    EXPECT_STREQ("NiBinaryED000", binary->GetName());
    ASSERT_EQ(12u, binary->GetSize());
    EXPECT_EQ(0, std::memcmp("0123456789AB", binary->GetValue(), 12));
}

TEST(NiSceneStreamTest, OlderValueLayouts)
{
    // 5.0.0.13: a colour of three floats, weights with their discarded values, and a
    // link to an object of the wrong class.
    NifBuilder file;
    file.Header(0x0500000D, 4).Types({"TestHolder", "NiColorExtraData", "NiVertWeightsExtraData"}, {0, 1, 2, 0});
    file.NoGroups();
    // Four extra data links: 1 is the colour, 2 the weights, 3 a holder and so the wrong class,
    // and 99 lies beyond the four objects. Only the colour remains.
    file.U32(0).Str("holder").U32(4).Link(1).Link(2).Link(3).Link(99).Link(-1);
    file.U32(0).Str("tint").F32(0.5f).F32(0.25f).F32(1.0f);
    // The weights are thrown away but still have to be read in full, or the object after them
    // would start at the wrong byte.
    file.U32(0).Str("weights").U32(2).U32(0).U32(0);
    file.U32(0).Str("other").U32(0).Link(-1);
    file.Roots({0});
    NiSceneStream stream;
    ASSERT_TRUE(Load(stream, file)) << stream.GetErrorText();
    auto* holder = static_cast<TestHolder*>(stream.GetTopLevelObject(0));
    ASSERT_EQ(1u, holder->GetExtraDataSize());
    auto* color = static_cast<NiColorExtraData*>(holder->FindExtraData("tint"));
    ASSERT_NE(nullptr, color);
    // The file has no alpha for this version, so loading fills in 1.
    EXPECT_EQ(NiColorA(0.5f, 0.25f, 1.0f, 1.0f), color->GetValue());

    // From 5.0.0.16 the weights block is empty.
    NifBuilder later;
    later.Header(0x05000010, 2).Types({"TestHolder", "NiVertWeightsExtraData"}, {0, 1}).NoGroups();
    later.U32(0).Str("holder").U32(1).Link(1).Link(-1);
    later.Roots({0});
    ASSERT_TRUE(Load(stream, later)) << stream.GetErrorText();
    // The weights block is read and dropped again, which leaves the holder with no extra data.
    EXPECT_EQ(0u, static_cast<TestHolder*>(stream.GetTopLevelObject(0))->GetExtraDataSize());
}

TEST(NiSceneStreamTest, OldControllerFlags)
{
    struct Case
    {
        std::uint32_t version;
        std::uint16_t stored;
        // -1 where the version has no such byte, so none is written for it.
        int backwardsByte;
        std::uint16_t flags;
        std::uint32_t oldFlags;
    };
    const Case cases[] = {
        {0x0A000000, 0x001F, -1, 0x000F, 0x002F},
        {0x0A000101, 0x0008, 1, 0x0018, 0x0018},
        {0x0A000101, 0x0018, 0, 0x0008, 0x0008},
        {0x0A000102, 0x003C, -1, 0x001C, 0},
        {0x0A01006D, 0x003C, -1, 0x003C, 0},
    };
    for (const Case& c : cases)
    {
        NifBuilder file;
        file.Header(c.version, 2).Types({"TestHolder", "TestController"}, {0, 1}).NoGroups();
        file.U32(0).Str("h").U32(0).Link(1);
        // Group index, next controller, flags, four floats and the target, which is the holder in
        // block 0. The extra byte, where there is one, comes last.
        file.U32(0).Link(-1).U16(c.stored).F32(1.0f).F32(0.0f).F32(0.0f).F32(1.0f).Link(0);
        if (c.backwardsByte >= 0)
            file.U8(static_cast<std::uint8_t>(c.backwardsByte));
        file.Roots({0});
        NiSceneStream stream;
        ASSERT_TRUE(Load(stream, file)) << std::hex << c.version << " " << stream.GetErrorText();
        auto* holder = static_cast<TestHolder*>(stream.GetTopLevelObject(0));
        ASSERT_NE(nullptr, holder->GetControllers());
        EXPECT_EQ(c.flags, holder->GetControllers()->GetFlags()) << std::hex << c.version;
        EXPECT_EQ(holder, holder->GetControllers()->GetTarget());
        EXPECT_EQ(c.oldFlags, stream.GetOldControllerFlags()) << std::hex << c.version;
    }
}

TEST(NiSceneStreamTest, CyclicControllerChainsAndForeignTargetsAreCut)
{
    NifBuilder file;
    file.Header(V10_2, 4).Types({"TestHolder", "TestController"}, {0, 1, 1, 1}).NoGroups();
    file.Str("h").U32(0).Link(1);
    // 1 -> 2 -> 1, and 3 names a target whose chain does not hold it.
    file.Link(2).U16(0x0C).F32(1.0f).F32(0.0f).F32(0.0f).F32(1.0f).Link(0);
    file.Link(1).U16(0x0C).F32(1.0f).F32(0.0f).F32(0.0f).F32(1.0f).Link(0);
    file.Link(-1).U16(0x0C).F32(1.0f).F32(0.0f).F32(0.0f).F32(1.0f).Link(0);
    // The third controller is a root of its own, since no chain leads to it.
    file.Roots({0, 3});
    const std::uint32_t objectsBefore = NiRefObject::GetTotalObjectCount();
    {
        NiSceneStream stream;
        ASSERT_TRUE(Load(stream, file));
        auto* holder = static_cast<TestHolder*>(stream.GetTopLevelObject(0));
        // The chain is cut where it would come back to its first controller, so both stay and the
        // second becomes the last.
        EXPECT_EQ(2u, NiTimeController::ChainLength(holder->GetControllers()));
        EXPECT_EQ(holder, holder->GetControllers()->GetTarget());
        // The file names the holder as target, but the holder's chain does not contain this
        // controller, so the target is cleared.
        EXPECT_EQ(nullptr, static_cast<TestController*>(stream.GetTopLevelObject(1))->GetTarget());
        NiCloneContext context;
        context.m_iNameMode = NiCloneContext::NAME_COPY;
        // Cloning follows the chain to its end and would not finish on a loop.
        NiRefPtr<NiObject> clone = holder->CloneInContext(context);
        EXPECT_TRUE(clone->IsEqual(holder));
    }
    // The inner scope has destroyed the stream and the clone by now. A loop of counted references
    // would have kept its controllers alive.
    EXPECT_EQ(objectsBefore, NiRefObject::GetTotalObjectCount());
}

// Links checked one after another against a class: one of another class is dropped right
// after a link of the expected class passed, and an object that passed for one class is
// still refused where another class belongs. A stream loading again checks cycles as
// on its first load.
TEST(NiSceneStreamTest, LinkClassesAndCyclesAreCheckedOnEveryLoad)
{
    NifBuilder mixed;
    mixed.Header(V10_2, 4).Types({"TestHolder", "NiIntegerExtraData", "TestController"}, {0, 1, 1, 2}).NoGroups();
    // Extra data: two integers and a controller; the controller link names an integer.
    mixed.Str("h").U32(3).Link(1).Link(2).Link(3).Link(1);
    mixed.Str("one").U32(1);
    mixed.Str("two").U32(2);
    mixed.Link(-1).U16(0x0C).F32(1.0f).F32(0.0f).F32(0.0f).F32(1.0f).Link(0);
    mixed.Roots({0});

    NifBuilder cyclic;
    cyclic.Header(V10_2, 3).Types({"TestHolder", "TestController"}, {0, 1, 1}).NoGroups();
    // Objects 1 and 2 are controllers here but integers in the other file, so a class remembered
    // by index from the previous load would give a wrong answer.
    cyclic.Str("h").U32(0).Link(1);
    cyclic.Link(2).U16(0x0C).F32(1.0f).F32(0.0f).F32(0.0f).F32(1.0f).Link(0);
    cyclic.Link(1).U16(0x0C).F32(1.0f).F32(0.0f).F32(0.0f).F32(1.0f).Link(0);
    cyclic.Roots({0});

    const std::uint32_t objectsBefore = NiRefObject::GetTotalObjectCount();
    {
        NiSceneStream stream;
        // Two rounds on one stream, so that each file is also loaded after the other one.
        for (int round = 0; round < 2; ++round)
        {
            ASSERT_TRUE(Load(stream, mixed)) << stream.GetErrorText();
            auto* holder = static_cast<TestHolder*>(stream.GetTopLevelObject(0));
            // The two integers stay and the controller among the extra data is dropped.
            ASSERT_EQ(2u, holder->GetExtraDataSize()) << round;
            EXPECT_NE(nullptr, holder->FindExtraData("one"));
            EXPECT_NE(nullptr, holder->FindExtraData("two"));
            EXPECT_EQ(nullptr, holder->GetControllers()) << round;

            ASSERT_TRUE(Load(stream, cyclic)) << stream.GetErrorText();
            holder = static_cast<TestHolder*>(stream.GetTopLevelObject(0));
            EXPECT_EQ(2u, NiTimeController::ChainLength(holder->GetControllers())) << round;
        }
    }
    EXPECT_EQ(objectsBefore, NiRefObject::GetTotalObjectCount());
}

// One holder with many counted links in one call and a controller whose target link is
// plain: every link keeps its count, the controller is found held through the holder,
// and nothing outlives the stream.
TEST(NiSceneStreamTest, AHolderOfManyLinksKeepsEveryLinkAndItsCount)
{
    constexpr std::uint32_t kLinks = 1500;
    const std::uint32_t objectsBefore = NiRefObject::GetTotalObjectCount();
    {
        NiRefPtr<TestHolder> holder = new TestHolder;
        char name[16];
        for (std::uint32_t i = 0; i < kLinks; ++i)
        {
            // Four digits cover every index below 1500, so all names differ, and "n1499" with its
            // end fits the buffer easily.
            std::snprintf(name, sizeof(name), "n%04u", i);
            holder->AddExtraData(name, new NiIntegerExtraData(static_cast<std::int32_t>(i)));
        }
        auto* controller = new TestController;
        controller->SetTarget(holder);
        const std::vector<std::uint8_t> file = niftest::SaveToBytes(holder);

        NiSceneStream stream;
        ASSERT_TRUE(stream.Load(file.data(), file.size())) << stream.GetErrorText();
        auto* loaded = static_cast<TestHolder*>(stream.GetTopLevelObject(0));
        ASSERT_EQ(kLinks, loaded->GetExtraDataSize());
        EXPECT_TRUE(loaded->IsEqual(holder));
        // Only the holder refers to each entry now; any reference the load took for itself has
        // been given back.
        for (std::uint32_t i = 0; i < kLinks; ++i)
            ASSERT_EQ(1u, loaded->GetExtraDataAt(i)->GetRefCount()) << i;
        // The stream's root list holds the one reference. The controller's link back to the holder
        // is not counted; if it were, this would read 2 and the pair would keep each other alive.
        EXPECT_EQ(1u, loaded->GetRefCount());
        ASSERT_NE(nullptr, loaded->GetControllers());
        EXPECT_EQ(loaded, loaded->GetControllers()->GetTarget());
        // The order of all 1500 links must survive too, since the bytes are compared whole.
        EXPECT_EQ(file, niftest::SaveToBytes(stream));
    }
    EXPECT_EQ(objectsBefore, NiRefObject::GetTotalObjectCount());
}

// Loaded names and texts share blocks: each one stays readable while its object lives,
// whatever else goes first, can be replaced, and one too long for a block is kept whole.
TEST(NiSceneStreamTest, LoadedNamesOutliveTheStreamAndTheirNeighbours)
{
    const std::uint32_t objectsBefore = NiRefObject::GetTotalObjectCount();
    // Ten characters over the limit for a shared block, so this name needs storage of its own.
    const std::string longName(NiTextBlock::kMaxText + 10, 'n');
    std::vector<std::uint8_t> file;
    {
        NiRefPtr<TestHolder> holder = new TestHolder;
        holder->SetName("holder");
        holder->AddExtraData(longName.c_str(), new NiIntegerExtraData(1));
        holder->AddExtraData("kept", new NiStringExtraData("value"));
        holder->AddExtraData("other", new NiStringExtraData("gone"));
        file = niftest::SaveToBytes(holder);
    }
    // Declared outside the stream's scope, so these two entries outlive both the stream and the
    // holder.
    NiRefPtr<NiExtraData> kept;
    NiRefPtr<NiExtraData> other;
    {
        NiSceneStream stream;
        ASSERT_TRUE(stream.Load(file.data(), file.size())) << stream.GetErrorText();
        EXPECT_EQ(file, niftest::SaveToBytes(stream));
        auto* loaded = static_cast<TestHolder*>(stream.GetTopLevelObject(0));
        EXPECT_STREQ("holder", loaded->GetName());
        ASSERT_NE(nullptr, loaded->FindExtraData(longName.c_str()));
        kept = loaded->FindExtraData("kept");
        other = loaded->FindExtraData("other");
        ASSERT_TRUE(kept && other);
        // A name set from itself is copied before the old one goes.
        loaded->SetName(loaded->GetName());
        kept->SetName(kept->GetName());
        EXPECT_STREQ("holder", loaded->GetName());
        EXPECT_STREQ("kept", kept->GetName());
        loaded->SetName("renamed");
        EXPECT_STREQ("renamed", loaded->GetName());
        // Both texts of "other" are replaced while "kept" keeps its loaded ones, so neighbours in
        // a block have to be released separately.
        static_cast<NiStringExtraData*>(other.Get())->SetValue("changed");
        other->SetName("moved");
    }
    EXPECT_STREQ("kept", kept->GetName());
    EXPECT_STREQ("value", static_cast<NiStringExtraData*>(kept.Get())->GetValue());
    EXPECT_STREQ("moved", other->GetName());
    EXPECT_STREQ("changed", static_cast<NiStringExtraData*>(other.Get())->GetValue());
    // Drops the neighbour first; the name of "kept" must still be readable afterwards.
    other = nullptr;
    EXPECT_STREQ("kept", kept->GetName());
    kept = nullptr;
    EXPECT_EQ(objectsBefore, NiRefObject::GetTotalObjectCount());
}

// At the end of a load the table lets go of every object: one held only by the loaded
// graph, one also held by whoever a post-load callback gave it to, and an object no root
// reaches, which goes and takes its reference to a shared one with it.
TEST(NiSceneStreamTest, TheLoadLetsGoOfEveryObjectItMade)
{
    // Static because the callback is a plain function pointer, and a lambda can only become one if
    // it captures nothing.
    static NiRefPtr<NiObject> s_taken;
    const NiSceneStream::PostLoadCallback take = [](NiSceneStream&, NiObject* root) { s_taken = root; };
    NifBuilder file;
    file.Header(V10_2, 3).Types({"TestHolder", "NiIntegerExtraData"}, {0, 0, 1}).NoGroups();
    file.Str("root").U32(1).Link(2).Link(-1);
    // Not in the root list and linked from nowhere, yet it refers to the same shared entry as the
    // root does.
    file.Str("unreached").U32(1).Link(2).Link(-1);
    file.Str("shared").U32(7);
    file.Roots({0});
    const std::uint32_t objectsBefore = NiRefObject::GetTotalObjectCount();
    for (const bool taken : {false, true})
    {
        if (taken)
            NiSceneStream::RegisterPostLoadCallback(take);
        {
            NiSceneStream stream;
            // Taken after the stream is built, so that whatever the stream itself adds to the
            // count is left out of the comparison.
            const std::uint32_t withStream = NiRefObject::GetTotalObjectCount();
            ASSERT_TRUE(Load(stream, file)) << stream.GetErrorText();
            auto* root = static_cast<TestHolder*>(stream.GetTopLevelObject(0));
            // One reference from the stream's root list, and a second one from s_taken when the
            // callback ran.
            EXPECT_EQ(taken ? 2u : 1u, root->GetRefCount()) << taken;
            ASSERT_NE(nullptr, root->FindExtraData("shared"));
            // Only the root's reference is left. A 2 here would mean that the unreached holder is
            // still alive.
            EXPECT_EQ(1u, root->FindExtraData("shared")->GetRefCount()) << taken;
            // The root and the shared entry are the two that stay out of the three objects in the
            // file.
            EXPECT_EQ(withStream + 2, NiRefObject::GetTotalObjectCount()) << taken;
        }
        EXPECT_EQ(taken ? 1u : 0u, s_taken ? s_taken->GetRefCount() : 0u);
        NiSceneStream::UnregisterPostLoadCallback(take);
        // The taken root has to go before the final count, since it outlived its stream on
        // purpose.
        s_taken = nullptr;
        EXPECT_EQ(objectsBefore, NiRefObject::GetTotalObjectCount()) << taken;
    }
}

// Files read one after another from one reader: each load leaves the reader where its file
// ends, and a cut one never past its end.
TEST(NiSceneStreamTest, LoadsFromOneReaderLeaveItAfterEachFile)
{
    const std::vector<std::uint8_t> first = niftest::SaveToBytes(EveryExtraData());
    const NifBuilder second = EmptyHolderFile();
    // Two complete files back to back in one buffer, with nothing between them.
    std::vector<std::uint8_t> bytes = first;
    bytes.insert(bytes.end(), second.Bytes().begin(), second.Bytes().end());
    NiMemoryStream reader(bytes.data(), bytes.size());
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(&reader)) << stream.GetErrorText();
    // The reader must stand on the first byte of the second file. Reading ahead without going back
    // would make the next load start too late.
    EXPECT_EQ(first.size(), reader.GetPosition());
    NiSceneStream alone;
    ASSERT_TRUE(alone.Load(first.data(), first.size()));
    // The bytes that follow the first file must not influence what is loaded from it.
    EXPECT_EQ(niftest::SaveToBytes(alone), niftest::SaveToBytes(stream));
    ASSERT_TRUE(stream.Load(&reader)) << stream.GetErrorText();
    EXPECT_EQ(bytes.size(), reader.GetPosition());
    ASSERT_TRUE(Load(alone, second));
    EXPECT_EQ(niftest::SaveToBytes(alone), niftest::SaveToBytes(stream));

    // Three bytes short, so the load gets through nearly the whole file before it runs out of
    // data.
    NiMemoryStream cut(first.data(), first.size() - 3);
    EXPECT_FALSE(stream.Load(&cut));
    EXPECT_EQ(NiSceneStream::ERROR_DAMAGED, stream.GetErrorCode());
    EXPECT_LE(cut.GetPosition(), first.size() - 3);
}

TEST(NiSceneStreamTest, WhatADamagedFileLeavesIsSavedAsItLoadsBack)
{
    // The extra data's name is one zero byte; node 3 is linked as a child of 0 and of 2.
    niftest::SceneFile file(V10_2, {"NiNode", "NiStringExtraData", "NiNode", "NiNode"});
    file.Block("NiNode");
    // Written field by field because this node carries an extra data link: name, count 1, link to
    // block 1, no controller.
    file.Raw().Str("Root").U32(1).Link(1).Link(-1);
    file.SceneObject({}).Node({2, 3});
    file.Block("NiStringExtraData");
    // A name of length 1 whose only character is the zero byte. It reads as empty text, so the
    // entry gets a generated name like the unnamed ones of old files.
    file.Raw().U32(1).U8(0).Str("text");
    file.Block("NiNode").Named("A").SceneObject({}).Node({3});
    file.Block("NiNode").Named("B").SceneObject({}).Node({});
    const std::vector<std::uint8_t> bytes = file.Finish({0}).Bytes();

    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(bytes.data(), bytes.size())) << stream.GetErrorText();
    auto* root = static_cast<NiNode*>(stream.GetTopLevelObject(0));
    ASSERT_NE(nullptr, root->GetExtraDataAt(0));
    EXPECT_STREQ("NiStringED000", root->GetExtraDataAt(0)->GetName());
    ASSERT_EQ(2u, root->GetArrayCount());
    auto* a = static_cast<NiNode*>(root->GetAt(0));
    // The root's link to B is made first and wins. The later claim by A is ignored and does not
    // move the child, unlike an AttachChild call.
    EXPECT_EQ(root, root->GetAt(1)->GetParent());
    EXPECT_EQ(0u, a->GetChildCount());

    // A child taken away later leaves an empty last slot, which is not written either.
    for (const bool detach : {false, true})
    {
        // The second round saves the same tree after B has been taken out of slot 1.
        if (detach)
            root->DetachChild(root->GetAt(1));
        const std::vector<std::uint8_t> saved = niftest::SaveToBytes(root);
        NiSceneStream again;
        ASSERT_TRUE(again.Load(saved.data(), saved.size())) << again.GetErrorText();
        // Saving, loading and saving again must settle at once: an empty slot written the first
        // time but lost on loading would make the two differ.
        EXPECT_EQ(saved, niftest::SaveToBytes(again.GetTopLevelObject(0))) << detach;
    }
}

TEST(NiSceneStreamTest, CallbacksRegistryAndBackgroundState)
{
    static int s_calls = 0;
    const NiSceneStream::PostLoadCallback count = [](NiSceneStream&, NiObject* root) {
        if (NiIsExactly(TestHolder::ms_kClassInfo, root))
            ++s_calls;
    };
    NiSceneStream::RegisterPostLoadCallback(count);
    NifBuilder file;
    // The root list names the holder twice with a null between. The callback counts per entry in
    // the list, not per object, which gives 2.
    file.Header(V10_2, 1).Types({"TestHolder"}, {0}).NoGroups().Str("").U32(0).Link(-1).Roots({0, -1, 0});
    NiSceneStream stream;
    ASSERT_TRUE(Load(stream, file));
    EXPECT_EQ(2, s_calls);
    NiSceneStream::UnregisterPostLoadCallback(count);
    ASSERT_TRUE(Load(stream, file));
    // Still 2: after being unregistered, the callback is not run by this second load.
    EXPECT_EQ(2, s_calls);

    // No background load was started, so the state is idle, there is nothing to finish, and both
    // parts of the progress read as complete.
    EXPECT_EQ(NiSceneStream::LOAD_IDLE, stream.PollBackgroundLoad(nullptr, nullptr));
    EXPECT_EQ(0u, stream.FinishBackgroundLoad());
    float read = 0.0f, link = 0.0f;
    stream.GetLoadProgress(read, link);
    EXPECT_EQ(1.0f, read);
    EXPECT_EQ(1.0f, link);

    NiRefPtr<NiObject> created = NiSceneStream::CreateObjectByName("NiFloatExtraData");
    EXPECT_TRUE(NiIsExactly(NiFloatExtraData::ms_kClassInfo, created));
    EXPECT_EQ(nullptr, NiSceneStream::CreateObjectByName("NiNoSuchClass"));

    struct Version
    {
        const char* text;
        std::uint32_t value;
    };
    // Each part fills one byte from the top and missing parts are 0, so "1.2" gives 0x01020000. An
    // empty part, a fifth part, a part above 255 or an empty text gives 0.
    for (const Version v : {Version{"10.2.0.0", 0x0A020000}, Version{"3.3.0.11", 0x0303000B}, Version{"1.2", 0x01020000},
                            Version{"1..2", 0}, Version{"1.2.3.4.5", 0}, Version{"256.0.0.0", 0}, Version{"", 0}})
        EXPECT_EQ(v.value, NiSceneStream::ParseVersionString(v.text)) << v.text;
}

TEST(NiSceneStreamTest, FilesByNameAndCopiesByStreaming)
{
    const std::string folder = win32::WideToNarrow(win32::FromFileSystemPath(testsupport::MakeTempFolder("nif")));
    const std::string path = folder + "\\Models\\Scene.NIF";
    NiRefPtr<TestHolder> holder = EveryExtraData();
    // The weights would not survive the load and would make the comparisons below fail.
    holder->RemoveExtraData("weights");

    NiSceneStream stream;
    stream.AddTopLevelObject(holder);
    // The folder "Models" does not exist yet, and Save does not create it.
    EXPECT_FALSE(stream.Save(path.c_str()));
    EXPECT_TRUE(win32::CreateFolder(win32::NarrowToWide(folder + "\\Models")));
    ASSERT_TRUE(stream.Save(path.c_str()));

    NiSceneStream reader;
    EXPECT_FALSE(reader.Load((folder + "\\missing.nif").c_str()));
    EXPECT_EQ(NiSceneStream::ERROR_CANNOT_OPEN, reader.GetErrorCode());
    EXPECT_STREQ("Cannot open file.", reader.GetErrorText());
    // Written in another case than it was saved with; Windows file names ignore case.
    ASSERT_TRUE(reader.Load((folder + "\\MODELS\\scene.nif").c_str()));
    EXPECT_TRUE(holder->IsEqual(reader.GetTopLevelObject(0)));
    // The default path becomes the folder as spelled in the call to Load, with its closing
    // backslash, not as stored on disk.
    EXPECT_EQ(folder + "\\MODELS\\", reader.GetSearchPath().GetDefaultPath());

    NiRefPtr<NiObject> copy = holder->CopyByStreaming();
    ASSERT_NE(nullptr, copy.Get());
    EXPECT_NE(holder.Get(), copy.Get());
    // The copy is a separate object that went through saving and loading, so it must equal the
    // source in everything a file can hold.
    EXPECT_TRUE(holder->IsEqual(copy));
}

namespace
{
// A file stream over bytes that claims another size than it has, as a file that changes
// between being sized and being read.
std::vector<std::uint8_t> g_streamBytes;
std::uint64_t g_claimedSize = 0;

class ResizedFile : public NiMemoryStream
{
public:
    ResizedFile() : NiMemoryStream(g_streamBytes.data(), g_streamBytes.size()) {}
    // Only the reported size is false; reading still ends where the real bytes end.
    std::uint64_t GetSize() const override { return g_claimedSize; }
};

NiBinaryStream* OpenResizedFile(const char*, int, std::uint32_t)
{
    return new ResizedFile;
}

struct LoadResult
{
    bool loaded;
    std::uint32_t code;
    std::string text;
    // Compares all three members, so two loads agree only if result, code and text are the same.
    bool operator==(const LoadResult&) const = default;
};

// The load is called in the argument list and so has finished before this body runs, which is why
// the error read here belongs to it.
LoadResult Result(NiSceneStream& stream, bool loaded)
{
    return {loaded, stream.GetErrorCode(), stream.GetErrorText()};
}
} // namespace

// A load by file name reads the file whole and loads it from memory: every cut of the file
// gets what the same bytes get from memory, and a file is taken as it is when read.
TEST(NiSceneStreamTest, FilesByNameLoadAsTheirBytesFromMemory)
{
    const std::vector<std::uint8_t> file = niftest::SaveToBytes(EveryExtraData());
    // Above 64 bytes, half the file is at least 32, so the five lengths below are all different.
    ASSERT_GT(file.size(), 64u);
    const std::string folder = testsupport::MakeTempFolder("nifcuts");
    const std::string path = win32::WideToNarrow(win32::FromFileSystemPath(folder + "/cut.nif"));
    // No bytes at all, the first 20 characters of the header line, half the file, one byte short,
    // and the whole file.
    for (const std::size_t length : {std::size_t{0}, std::size_t{20}, file.size() / 2, file.size() - 1, file.size()})
    {
        SCOPED_TRACE(length);
        const std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        testsupport::WriteFile(folder + "/cut.nif", std::string(cut.begin(), cut.end()));
        NiSceneStream byName, fromMemory;
        const LoadResult named = Result(byName, byName.Load(path.c_str()));
        EXPECT_EQ(named, Result(fromMemory, fromMemory.Load(cut.data(), cut.size())));
        // The number of roots left after a failure must match as well.
        EXPECT_EQ(byName.GetTopLevelObjectCount(), fromMemory.GetTopLevelObjectCount());
    }

    struct Change
    {
        std::size_t actual;
        std::uint64_t claimed;
    };
    // From here on, opening a file by name gives a ResizedFile whatever the name, so
    // "changing.nif" need not exist.
    NiSetFileStreamFactory(&OpenResizedFile);
    // First the whole file that claims only 10 bytes, then half of it that claims 100 more than
    // the whole. The claimed size must neither cut the data short nor make missing bytes count as
    // read.
    for (const Change change : {Change{file.size(), 10}, Change{file.size() / 2, file.size() + 100}})
    {
        SCOPED_TRACE(change.actual);
        // Filled before the load, because the stream takes the address and size of these bytes
        // when it is opened.
        g_streamBytes.assign(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(change.actual));
        g_claimedSize = change.claimed;
        NiSceneStream byName, fromMemory;
        const LoadResult named = Result(byName, byName.Load("changing.nif"));
        EXPECT_EQ(named, Result(fromMemory, fromMemory.Load(g_streamBytes.data(), g_streamBytes.size())));
        // Success depends on the bytes really present: all of them load, half of them fail.
        EXPECT_EQ(named.loaded, change.actual == file.size());
    }
    // The factory applies to the whole process and would otherwise still be in place for tests
    // that run later.
    NiSetFileStreamFactory(nullptr);
}
} // namespace niscenestreamtest
