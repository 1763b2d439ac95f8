#include "NifTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/main/Engine.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiSceneStream.h"

namespace niftest
{
NI_IMPLEMENT_CLASS_INFO(TestHolder, NiObjectNET)
NI_IMPLEMENT_CLASS_INFO(TestController, NiTimeController)

NifBuilder& NifBuilder::Text(const std::string& text)
{
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return *this;
}

NifBuilder& NifBuilder::U8(std::uint8_t value)
{
    m_bytes.push_back(value);
    return *this;
}

NifBuilder& NifBuilder::U16(std::uint16_t value)
{
    return U8(static_cast<std::uint8_t>(value)).U8(static_cast<std::uint8_t>(value >> 8));
}

NifBuilder& NifBuilder::U32(std::uint32_t value)
{
    return U16(static_cast<std::uint16_t>(value)).U16(static_cast<std::uint16_t>(value >> 16));
}

NifBuilder& NifBuilder::F32(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return U32(bits);
}

NifBuilder& NifBuilder::Str(const std::string& text)
{
    return U32(static_cast<std::uint32_t>(text.size())).Text(text);
}

NifBuilder& NifBuilder::Header(std::uint32_t version, std::uint32_t objects)
{
    Text("Dedivivu File Format, Version x\n").U32(version);
    if (version >= 0x0A000108)
        U32(0);
    return U32(objects);
}

NifBuilder& NifBuilder::Types(std::initializer_list<const char*> names, std::initializer_list<std::uint16_t> indices)
{
    U16(static_cast<std::uint16_t>(names.size()));
    for (const char* name : names)
        Str(name);
    for (std::uint16_t index : indices)
        U16(index);
    return *this;
}

NifBuilder& NifBuilder::Roots(std::initializer_list<std::int32_t> ids)
{
    U32(static_cast<std::uint32_t>(ids.size()));
    for (std::int32_t id : ids)
        Link(id);
    return *this;
}

NiObject* TestHolder::MakeClone(NiCloneContext& context)
{
    auto* clone = new TestHolder;
    CopyMembers(clone, context);
    return clone;
}

NiObject* TestController::MakeClone(NiCloneContext& context)
{
    auto* clone = new TestController;
    CopyMembers(clone, context);
    return clone;
}

std::vector<std::uint8_t> SaveToBytes(NiObject* root)
{
    NiSceneStream stream;
    stream.AddTopLevelObject(root);
    char* buffer = nullptr;
    std::size_t size = 0;
    if (!stream.Save(buffer, size))
        return {};
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    delete[] buffer;
    return bytes;
}

namespace
{
NiObject* CreateHolder()
{
    return new TestHolder;
}

NiObject* CreateController()
{
    return new TestController;
}

class EngineEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        EngineStartup();
        NiSceneStream::RegisterCreateFunction("TestHolder", &CreateHolder);
        NiSceneStream::RegisterCreateFunction("TestController", &CreateController);
    }
    void TearDown() override { EngineShutdown(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);
} // namespace
} // namespace niftest
