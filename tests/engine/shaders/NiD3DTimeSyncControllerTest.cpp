/*
 * Checks the controller that writes the update time into a float record on its geometry. Attach
 * sets the target, which is when the record is found or made, and Update then stores the time in
 * it while the controller is active.
 */
#include <gtest/gtest.h>

#include "engine/main/NiFloatExtraData.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriShape.h"
#include "engine/shaders/NiD3DShaderConstantMap.h"
#include "engine/shaders/NiD3DTimeSyncController.h"

namespace
{
const char* const kTime = NiD3DShaderConstantMap::kUpdateTimeName;

NiRefPtr<NiD3DTimeSyncController> Attach(NiObjectNET* target)
{
    NiRefPtr<NiD3DTimeSyncController> controller = new NiD3DTimeSyncController;
    controller->SetTarget(target);
    return controller;
}
} // namespace

TEST(NiD3DTimeSyncController, KeepsOneRecordAtTheUpdateTime)
{
    NiRefPtr<NiTriShape> shape = new NiTriShape;
    NiRefPtr<NiD3DTimeSyncController> first = Attach(shape);
    // The second controller finds the record of the first and shares it, so the geometry still
    // carries one item.
    NiRefPtr<NiD3DTimeSyncController> second = Attach(shape);
    EXPECT_EQ(shape->GetExtraDataSize(), 1u);
    EXPECT_EQ(first->GetTimeRecord(), second->GetTimeRecord());
    EXPECT_EQ(shape->FindExtraData(kTime), first->GetTimeRecord());
    EXPECT_TRUE(first->AcceptsTarget());
    EXPECT_EQ(first->GetLoKeyTime(), -3.4028235e38f);

    // With a frequency of 2 a scaled time would read 3.0; the record has to show 1.5.
    first->SetFrequency(2.0f);
    first->Update(1.5f);
    EXPECT_EQ(first->GetTimeRecord()->GetValue(), 1.5f) << "the time as given, not scaled";
    first->SetActive(false);
    first->Update(3.0f);
    EXPECT_EQ(first->GetTimeRecord()->GetValue(), 1.5f) << "an inactive controller writes nothing";

    // A clone does not share the record of the controller it came from.
    NiRefPtr<NiObject> clone = first->Clone();
    EXPECT_EQ(static_cast<NiD3DTimeSyncController*>(static_cast<NiObject*>(clone))->GetTimeRecord(), nullptr);
}

TEST(NiD3DTimeSyncController, ForeignRecordsAndTargetsAreLeftAlone)
{
    NiRefPtr<NiTriShape> shape = new NiTriShape;
    // An integer record already occupies the name. The controller then writes to a record of its
    // own that the geometry does not list.
    NiIntegerExtraData* foreign = new NiIntegerExtraData;
    foreign->SetValue(7);
    shape->AddExtraData(kTime, foreign);
    NiRefPtr<NiD3DTimeSyncController> controller = Attach(shape);
    ASSERT_NE(controller->GetTimeRecord(), nullptr);
    controller->Update(2.0f);
    EXPECT_EQ(controller->GetTimeRecord()->GetValue(), 2.0f);
    EXPECT_EQ(shape->FindExtraData(kTime), foreign) << "the geometry keeps its own record";
    EXPECT_EQ(foreign->GetValue(), 7);

    NiRefPtr<NiNode> node = new NiNode;
    EXPECT_FALSE(Attach(node)->AcceptsTarget());
}
