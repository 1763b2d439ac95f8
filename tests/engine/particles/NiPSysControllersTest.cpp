#include <gtest/gtest.h>

#include "ParticleTestSupport.h"
#include "engine/animation/AnimationTestSupport.h"
#include "engine/main/NifTestSupport.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysResetOnLoopCtlr.h"
#include "engine/particles/NiPSysUpdateCtlr.h"
#include "engine/particles/NiParticleSystem.h"

TEST(NiPSysControllersTest, TheUpdateControllerRunsTheSystemLast)
{
    NiRefPtr<NiParticleSystem> system = new NiParticleSystem(psystest::MakeData(4), true);
    NiRefPtr<NiPSysUpdateCtlr> update = new NiPSysUpdateCtlr;
    update->SetTarget(system);
    auto* other = new niftest::TestController;
    other->SetTarget(system);
    EXPECT_EQ(other, system->GetControllers());
    update->SetTarget(nullptr);
    update->SetTarget(system);
    EXPECT_EQ(update, system->GetControllers()->GetNext());
    EXPECT_EQ(nullptr, update->GetNext());

    system->Update(2.5f);
    EXPECT_EQ(2.5f, system->GetLastUpdateTime());
}

TEST(NiPSysControllersTest, ALoopingTimeThatWrapsAsksForAReset)
{
    NiRefPtr<NiParticleSystem> system = new NiParticleSystem(psystest::MakeData(4), true);
    auto* reset = new NiPSysResetOnLoopCtlr;
    reset->SetTarget(system);
    reset->SetLoKeyTime(0.0f);
    reset->SetHiKeyTime(4.0f);
    reset->Update(3.9f);
    EXPECT_FALSE(system->IsResetRequested());
    reset->Update(4.1f);
    EXPECT_TRUE(system->IsResetRequested());
    (new NiPSysUpdateCtlr)->SetTarget(system);
    animtest::ExpectRoundTrip(system);
}
