#include <gtest/gtest.h>

#include "base/graphics/GeometryCollector.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriStrips.h"

namespace
{
// A node that may hold one child in two slots, as streamed scenes can.
class SharingNode : public NiNode
{
public:
    void Share(uint32 slot, NiAVObject* child) { m_kChildren.SetAt(slot, child); }
};
} // namespace

TEST(GeometryCollector, ListsEachTriangleShapeOnceAndStopsAtIt)
{
    NiRefPtr<SharingNode> root = new SharingNode;
    NiRefPtr<NiTriShape> shared = new NiTriShape;
    NiRefPtr<NiTriStrips> strips = new NiTriStrips;
    NiRefPtr<NiNode> branch = new NiNode;
    root->AttachChild(shared);
    root->Share(2, shared);
    root->AttachChild(branch);
    branch->AttachChild(strips);

    GeometryCollector collector;
    collector.SetRoot(root);
    ASSERT_EQ(collector.GetCount(), 2u);
    EXPECT_EQ(collector.GetAt(0), shared.Get());
    EXPECT_EQ(collector.GetAt(1), strips.Get());
    EXPECT_EQ(collector.GetAt(2), nullptr);
    EXPECT_EQ(collector.GetCapacity(), 2u);

    // A new root starts a new list.
    collector.SetRoot(branch);
    ASSERT_EQ(collector.GetCount(), 1u);
    EXPECT_EQ(collector.GetAt(0), strips.Get());
}
