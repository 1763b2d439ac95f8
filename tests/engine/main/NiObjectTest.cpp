/*
 * Checks reference counting, class tests and cloning of NiObject with two small local classes.
 * Leaf holds a value and sets a caller's flag when it is destroyed; Branch derives from it and
 * holds two counted pointers to leaves. Together they give the tests a base chain of three classes
 * and an object graph in which one child can be reached twice.
 */
#include <gtest/gtest.h>

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiObject.h"
#include "engine/main/NiRefPtr.h"

namespace
{
class Leaf : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    explicit Leaf(int value = 0, bool* deleted = nullptr) : m_iValue(value), m_pbDeleted(deleted) {}
    ~Leaf() override
    {
        if (m_pbDeleted)
            *m_pbDeleted = true;
    }
    // The clone takes the value but not the flag pointer, so destroying a clone never sets the
    // source's flag.
    NiObject* MakeClone(NiCloneContext& context) override
    {
        auto* clone = new Leaf(m_iValue);
        NiObject::CopyMembers(clone, context);
        return clone;
    }
    int m_iValue;
    bool* m_pbDeleted;
};
NI_IMPLEMENT_CLASS_INFO(Leaf, NiObject)

class Branch : public Leaf
{
    NI_DECLARE_CLASS_INFO

public:
    NiObject* MakeClone(NiCloneContext& context) override
    {
        auto* clone = new Branch;
        NiObject::CopyMembers(clone, context);
        // Both children are cloned through the one context, which is how a leaf held by both
        // pointers becomes a single new leaf. Null pointers are skipped and stay null in the
        // clone.
        if (m_spChild)
            clone->m_spChild = static_cast<Leaf*>(m_spChild->CreateSharedClone(context));
        if (m_spOther)
            clone->m_spOther = static_cast<Leaf*>(m_spOther->CreateSharedClone(context));
        return clone;
    }
    NiRefPtr<Leaf> m_spChild;
    NiRefPtr<Leaf> m_spOther;
};
NI_IMPLEMENT_CLASS_INFO(Branch, Leaf)
} // namespace

TEST(NiObjectTest, CountedPointerDeletesAtTheLastDrop)
{
    const auto before = NiRefObject::GetTotalObjectCount();
    bool deleted = false;
    auto* leaf = new Leaf(1, &deleted);
    EXPECT_EQ(0u, leaf->GetRefCount());
    EXPECT_EQ(before + 1, NiRefObject::GetTotalObjectCount());

    NiRefPtr<Leaf> p(leaf);
    EXPECT_EQ(1u, leaf->GetRefCount());
    // Assigning the object already held must not let its count pass through 0, which would delete
    // it while p still points to it.
    p = leaf;
    EXPECT_EQ(1u, leaf->GetRefCount());
    {
        NiRefPtr<Leaf> copy = p;
        EXPECT_EQ(2u, leaf->GetRefCount());
    }
    EXPECT_FALSE(deleted);
    p = nullptr;
    EXPECT_TRUE(deleted);
    EXPECT_EQ(before, NiRefObject::GetTotalObjectCount());
}

TEST(NiObjectTest, ReassigningToAnObjectOnlyTheOldOneHolds)
{
    bool childDeleted = false;
    NiRefPtr<Leaf> p(new Branch);
    auto* branch = static_cast<Branch*>(p.Get());
    branch->m_spChild = new Leaf(2, &childDeleted);
    // Dropping the branch drops the child's only other reference.
    p = branch->m_spChild.Get();
    // branch dangles from here on. The assignment had to take its reference on the child (1 to 2)
    // before releasing the branch (child 2 to 1); in the other order the child would be gone
    // first.
    EXPECT_FALSE(childDeleted);
    EXPECT_EQ(2, p->m_iValue);
    EXPECT_EQ(1u, p->GetRefCount());
}

TEST(NiObjectTest, ClassTestFollowsTheBaseChain)
{
    Leaf leaf;
    Branch branch;
    EXPECT_TRUE(NiIsOfClass(Leaf::ms_kClassInfo, &branch));
    EXPECT_TRUE(NiIsOfClass(NiObject::ms_kClassInfo, &branch));
    EXPECT_FALSE(NiIsOfClass(Branch::ms_kClassInfo, &leaf));
    EXPECT_FALSE(NiIsOfClass(Leaf::ms_kClassInfo, nullptr));
    EXPECT_FALSE(NiIsExactly(Leaf::ms_kClassInfo, &branch));
    EXPECT_TRUE(NiIsExactly(Branch::ms_kClassInfo, &branch));
    EXPECT_EQ(&branch, NiDynamicCast<Leaf>(&branch));
    EXPECT_EQ(nullptr, NiDynamicCast<Branch>(&leaf));
    EXPECT_EQ(nullptr, NiDynamicCast<Leaf>(static_cast<NiObject*>(nullptr)));

    EXPECT_TRUE(leaf.IsEqual(NiRefPtr<Leaf>(new Leaf)));
    EXPECT_FALSE(leaf.IsEqual(&branch));
    EXPECT_FALSE(leaf.IsEqual(nullptr));
}

TEST(NiObjectTest, CloneIsDeepAndKeepsSharedObjectsShared)
{
    NiRefPtr<Branch> source(new Branch);
    source->m_spChild = new Leaf(7);
    source->m_spOther = source->m_spChild;

    NiRefPtr<Branch> copy(static_cast<Branch*>(source->Clone()));
    ASSERT_NE(nullptr, copy.Get());
    EXPECT_NE(source.Get(), copy.Get());
    EXPECT_TRUE(NiIsExactly(Branch::ms_kClassInfo, copy));
    // A count of 1 means the clone context kept no reference after Clone returned.
    EXPECT_EQ(1u, copy->GetRefCount());
    ASSERT_NE(nullptr, copy->m_spChild.Get());
    EXPECT_NE(source->m_spChild.Get(), copy->m_spChild.Get());
    EXPECT_EQ(7, copy->m_spChild->m_iValue);
    EXPECT_EQ(copy->m_spChild.Get(), copy->m_spOther.Get());
}
