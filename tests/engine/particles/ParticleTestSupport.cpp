#include "ParticleTestSupport.h"

#include "engine/main/NiPoint3.h"
#include "engine/main/NiSceneStream.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticle.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiRotQuat.h"

namespace psystest
{
namespace
{
// The library joins the engine's start-up (which the shared test environment runs).
[[maybe_unused]] const bool g_registered = (NiParticle::RegisterLibrary(), true);
} // namespace

NI_IMPLEMENT_CLASS_INFO(LogModifier, NiPSysModifier)

std::string LogModifier::s_kLog;

NiPSysData* MakeData(std::uint16_t capacity, bool colors, bool rotations)
{
    return new NiPSysData(capacity, new NiPoint3[capacity], nullptr, colors ? new NiColorA[capacity] : nullptr,
                          new float[capacity](), new float[capacity](), rotations ? new NiRotQuat[capacity] : nullptr);
}

std::uint16_t AddMarked(NiPSysData& data, float mark)
{
    const std::uint16_t slot = data.AddParticle();
    if (slot != NiPSysData::kNoSlot)
        data.GetVertices()[slot] = NiPoint3(mark, 0.0f, 0.0f);
    return slot;
}

void LogModifier::Update(float time, NiPSysData*)
{
    s_kLog += std::string(m_pcName) + ":update@" + std::to_string(static_cast<int>(time * 10.0f)) + " ";
}

void LogModifier::InitializeNewParticle(NiPSysData*, std::uint16_t index)
{
    s_kLog += std::string(m_pcName) + ":init" + std::to_string(index) + " ";
}

void LogModifier::ResetSimulation()
{
    s_kLog += std::string(m_pcName) + ":reset ";
}

NiObject* LogModifier::MakeClone(NiCloneContext& context)
{
    auto* clone = new LogModifier;
    CopyMembers(clone, context);
    return clone;
}

void LogModifier::RegisterCreate()
{
    NiSceneStream::RegisterCreateFunction("LogModifier", []() -> NiObject* { return new LogModifier; });
}
} // namespace psystest
