/*
 * Exercises the named-object base through TestHolder and TestController: its sorted extra data,
 * equality, cloning through a context, controller chain and viewer text. Objects are reference
 * counted, so a test keeps a NiRefPtr to what it looks at later and passes other objects straight
 * from new to the holder. Names tie the parts together: they order the extra data, decide whether
 * an add succeeds and take part in equality. Each test creates its own objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "NifTestSupport.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiExtraData.h"
#include "engine/main/NiFloatsExtraData.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiStringExtraData.h"
#include "engine/main/NiSwitchStringExtraData.h"
#include "engine/main/NiVectorExtraData.h"
#include "engine/main/NiViewerStringArray.h"

namespace niobjectnettest
{
using niftest::TestController;
using niftest::TestHolder;

namespace
{
// An extra-data class whose name lacks "ExtraData".
class Marker : public NiExtraData
{
    NI_DECLARE_CLASS_INFO
};
// Auto-naming reads the class name registered here. With no "ExtraData" in it the prefix is empty,
// which leaves just "ED" and the number.
NI_IMPLEMENT_CLASS_INFO(Marker, NiExtraData)

std::string Names(const NiObjectNET& object)
{
    // Entries are joined in index order with a space after each, so expected strings end in a
    // space. Every entry needs a name, because building a std::string from null is undefined.
    std::string names;
    for (std::uint32_t i = 0; i < object.GetExtraDataSize(); ++i)
        names += std::string(object.GetExtraDataAt(i)->GetName()) + " ";
    return names;
}
} // namespace

TEST(NiObjectNETTest, ExtraDataStaySortedAndUnique)
{
    NiRefPtr<TestHolder> holder = new TestHolder;
    EXPECT_EQ(nullptr, holder->FindExtraData("beta"));
    EXPECT_EQ(nullptr, holder->FindExtraData(nullptr));
    // The names go in out of order, so the listing below shows that adding sorts them.
    for (const char* name : {"beta", "alpha", "gamma"})
        EXPECT_TRUE(holder->AddExtraData(name, new NiIntegerExtraData));
    EXPECT_EQ("alpha beta gamma ", Names(*holder));
    EXPECT_FALSE(holder->AddExtraData("beta", new NiIntegerExtraData));
    EXPECT_EQ("alpha beta gamma ", Names(*holder));
    // Capacity is not size: three entries sit in seven slots here, so loops must stop at
    // GetExtraDataSize.
    EXPECT_EQ(7u, holder->GetExtraDataCapacity());

    // A named extra data must carry the name it is added under.
    NiRefPtr<NiStringExtraData> named = new NiStringExtraData;
    named->SetName("delta");
    EXPECT_FALSE(holder->AddExtraData("other", named));
    EXPECT_FALSE(holder->AddExtraData(nullptr, named));
    // The two refusals leave the object usable, and the NiRefPtr keeps it alive between the
    // attempts.
    EXPECT_TRUE(holder->AddExtraData("delta", named));

    // Auto-naming uses the class name up to "ExtraData" and the count.
    EXPECT_TRUE(holder->AddExtraDataAutoNamed(new NiIntegerExtraData));
    // Four entries exist at this point, so the name is "NiInteger" + "ED" + "004"; the next add
    // counts five.
    EXPECT_NE(nullptr, holder->FindExtraData("NiIntegerED004"));
    EXPECT_TRUE(holder->AddExtraDataAutoNamed(new Marker));
    EXPECT_NE(nullptr, holder->FindExtraData("ED005"));

    EXPECT_TRUE(holder->RemoveExtraData("beta"));
    EXPECT_FALSE(holder->RemoveExtraDataAt(99));
    // The order is by character code, with capitals before lower case, so the generated names come
    // ahead of "alpha".
    EXPECT_EQ("ED005 NiIntegerED004 alpha delta gamma ", Names(*holder));
    holder->RemoveAllExtraData();
    // Removing everything also gives up the slots, not just the entries.
    EXPECT_EQ(0u, holder->GetExtraDataCapacity());

    NiRefPtr<NiStringExtraData> blank = new NiStringExtraData;
    blank->SetName("");
    // An empty name is treated as no name, so readers have one case to test: null.
    EXPECT_EQ(nullptr, blank->GetName());
}

TEST(NiObjectNETTest, EqualityLooksAtNamesOfObjectsAndEntries)
{
    NiRefPtr<TestHolder> a = new TestHolder;
    NiRefPtr<TestHolder> b = new TestHolder;
    EXPECT_TRUE(a->IsEqual(b));
    a->SetName("x");
    EXPECT_FALSE(a->IsEqual(b));
    b->SetName("x");
    // Both entries hold the same value and differ only in name, which singles out the name as the
    // reason for the mismatch below.
    a->AddExtraData("one", new NiStringExtraData("same"));
    b->AddExtraData("two", new NiStringExtraData("same"));
    // The values alone compare equal; the objects do not.
    EXPECT_TRUE(a->GetExtraDataAt(0)->IsEqual(b->GetExtraDataAt(0)));
    EXPECT_FALSE(a->IsEqual(b));

    // Value classes never compare across classes.
    NiRefPtr<NiIntegerExtraData> integer = new NiIntegerExtraData(0);
    NiRefPtr<NiVectorExtraData> vector = new NiVectorExtraData;
    EXPECT_FALSE(integer->IsEqual(vector));
    EXPECT_FALSE(vector->IsEqual(nullptr));

    NiRefPtr<NiFloatsExtraData> floats = new NiFloatsExtraData;
    const float values[] = {1.0f, 2.0f, 3.0f};
    floats->SetArray(3, values);
    // Three values make 2 the last index. A write past it is refused, while a read past it yields
    // 0, which cannot be told from a stored zero.
    EXPECT_FALSE(floats->SetValue(3, 9.0f));
    EXPECT_TRUE(floats->SetValue(2, 9.0f));
    EXPECT_EQ(9.0f, floats->GetValue(2));
    EXPECT_EQ(0.0f, floats->GetValue(7));
}

TEST(NiObjectNETTest, CloneNamesFollowTheContext)
{
    NiRefPtr<TestHolder> source = new TestHolder;
    source->SetName("wing");
    source->AddExtraData("kept", new NiStringExtraData("v"));
    NiRefPtr<NiExtraData> plain = new NiExtraData;
    // The test keeps its own reference so that it can later compare this very object with what the
    // clone holds.
    source->AddExtraData("plain", plain);
    auto* switches = new NiSwitchStringExtraData;
    const char* options[] = {"a", "b"};
    switches->SetArray(2, options);
    // With two options only 0 and 1 are in range, so 5 sets up the index that the clone must turn
    // into -1.
    switches->SetIndex(5);
    source->AddExtraData("switch", switches);

    struct Case
    {
        int mode;
        const char* name;
    };
    for (const Case c : {Case{NiCloneContext::NAME_NONE, nullptr}, Case{NiCloneContext::NAME_COPY, "wing"},
                         Case{NiCloneContext::NAME_APPEND, "wing$"}})
    {
        // The name mode belongs to the context, so a fresh one for each case keeps the modes
        // apart.
        NiCloneContext context;
        context.m_iNameMode = c.mode;
        NiRefPtr<NiObject> clone = source->CloneInContext(context);
        // The NiRefPtr owns the clone and copy only borrows it. The cast relies on a clone having
        // the class of its source.
        auto* copy = static_cast<TestHolder*>(clone.Get());
        if (c.name)
            EXPECT_STREQ(c.name, copy->GetName());
        else
            EXPECT_EQ(nullptr, copy->GetName());
        // These compare pointers, not contents: this entry must be a separate object, unlike the
        // plain one below.
        EXPECT_NE(source->FindExtraData("kept"), copy->FindExtraData("kept"));
        // A plain extra data is shared, not copied; an out-of-range index is not kept.
        EXPECT_EQ(plain.Get(), copy->FindExtraData("plain"));
        EXPECT_EQ(-1, static_cast<NiSwitchStringExtraData*>(copy->FindExtraData("switch"))->GetIndex());
    }
    // Cloning with modes set on contexts must leave the class-wide settings as they were.
    EXPECT_EQ(0, NiObject::CloneNameMode);
    EXPECT_EQ('$', NiObject::CloneAppendChar);
}

TEST(NiObjectNETTest, ControllerChain)
{
    NiRefPtr<TestHolder> holder = new TestHolder;
    NiRefPtr<TestController> a = new TestController;
    NiRefPtr<TestController> b = new TestController;
    holder->PrependController(a);
    holder->PrependController(b);
    // Prepending makes the newest controller the head, so the chain runs b, then a.
    EXPECT_EQ(b.Get(), holder->GetControllers());
    // The lookup accepts a base class: TestController is found through NiTimeController's info,
    // and the first match from the head is returned.
    EXPECT_EQ(b.Get(), holder->FindController(NiTimeController::ms_kClassInfo));
    EXPECT_EQ(nullptr, holder->FindController(NiExtraData::ms_kClassInfo));
    // This unlinks the tail, and the removal of b below unlinks the head, so both ends of the
    // chain are covered.
    holder->RemoveController(a);
    EXPECT_EQ(1u, NiTimeController::ChainLength(holder->GetControllers()));
    holder->RemoveController(b);
    EXPECT_EQ(nullptr, holder->GetControllers());

    // A controller that outlives its target forgets it.
    b->SetTarget(holder);
    EXPECT_EQ(holder.Get(), b->GetTarget());
    // This drops the only counted reference. The controller's target pointer does not keep the
    // holder alive, so destroying the holder has to clear it, or b would be left pointing at freed
    // memory.
    holder = nullptr;
    EXPECT_EQ(nullptr, b->GetTarget());
}

TEST(NiObjectNETTest, Descriptions)
{
    NiObject bare;
    NiViewerStringArray strings;
    bare.DescribeFields(strings);
    // A fatal check, since the reads below need all three lines.
    ASSERT_EQ(3u, strings.GetEndIndex());
    EXPECT_STREQ("--- NiObject ---", strings.GetAt(0));
    // The address differs from run to run, so only the start is compared; rfind from position 0
    // matches nowhere else.
    EXPECT_EQ(0, std::string(strings.GetAt(1)).rfind("this = ", 0));
    // The object lives on the stack and no NiRefPtr ever held it, hence the count of 0.
    EXPECT_STREQ("m_uiRefCount = 0", strings.GetAt(2));

    NiRefPtr<TestHolder> holder = new TestHolder;
    holder->SetName("h");
    holder->AddExtraData("v", new NiVectorExtraData(1, 2, 3, 4));
    NiViewerStringArray lines;
    holder->DescribeFields(lines);
    std::string all;
    for (std::uint32_t i = 0; i < lines.GetEndIndex(); ++i)
        all += std::string(lines.GetAt(i)) + "\n";
    // Joining the lines lets one search check their order too: the derived class's section comes
    // directly before its base's.
    EXPECT_NE(std::string::npos, all.find("--- NiObjectNET ---\nm_pcName = h\n--- NiObject ---"));
    // The holder's description includes its extra data's own sections, so the entry need not be
    // described separately.
    EXPECT_NE(std::string::npos, all.find("--- NiVectorExtraData ---\nVector = (1.000,2.000,3.000,4.000)\n"));
}
} // namespace niobjectnettest
