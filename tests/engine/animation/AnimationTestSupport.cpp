/*
 * Helpers the animation tests share for loading, round-trip and damage checks, all working on
 * scene files held in memory. LoadTop is the common way from bytes to an object, and
 * ExpectRoundTrip builds on it. A dynamic initialiser registers the library during static
 * initialisation, because that must come before the engine starts.
 */
#include "AnimationTestSupport.h"

#include "engine/animation/NiAnimation.h"
#include "engine/main/NiObject.h"
#include "engine/main/NifTestSupport.h"
#include "support/GoldenFile.h"

namespace animtest
{
namespace
{
// The library joins the engine's start-up (which the shared test environment runs)
// before any test.
[[maybe_unused]] const bool g_registered = (NiAnimation::RegisterLibrary(), true);
} // namespace

// Keys() lends the pointer by reference, so a test may swap or null it; what is held at the end is
// deleted by the kind given at construction.
KeyArray::~KeyArray()
{
    if (m_pkKeys && Kind().m_pfnDeleteKeys)
        Kind().m_pfnDeleteKeys(m_pkKeys);
}

// Returns the builder so that the caller can append the derived controller's own fields, which
// must follow directly.
niftest::NifBuilder& OldController(niftest::SceneFile& file, std::int32_t next, std::int32_t target,
                                   std::uint16_t flags)
{
    return file.Raw().U32(0).Link(next).U16(flags).F32(1).F32(0).F32(0).F32(1).Link(target);
}

NiRefPtr<NiObject> ExpectRoundTrip(NiObject* root)
{
    const std::vector<std::uint8_t> first = niftest::SaveToBytes(root);
    EXPECT_FALSE(first.empty());
    // ASSERT macros need a void function, so failures here return null by hand.
    if (first.empty())
        return nullptr;
    NiRefPtr<NiObject> loaded = LoadTop(first);
    if (!loaded)
        return nullptr;
    EXPECT_TRUE(root->IsEqual(loaded)) << root->GetTypeRecord()->GetName();
    EXPECT_TRUE(loaded->IsEqual(root)) << root->GetTypeRecord()->GetName();
    // The byte comparison also catches differences that IsEqual does not look at.
    EXPECT_EQ(first, niftest::SaveToBytes(loaded)) << root->GetTypeRecord()->GetName();
    return loaded;
}

NiRefPtr<NiObject> LoadTop(const std::vector<std::uint8_t>& bytes, std::uint32_t index)
{
    NiSceneStream stream;
    if (!stream.Load(bytes.data(), bytes.size()))
    {
        ADD_FAILURE() << "load failed: " << stream.GetErrorText();
        return nullptr;
    }
    if (index >= stream.GetTopLevelObjectCount())
    {
        ADD_FAILURE() << "no top-level object " << index;
        return nullptr;
    }
    // The returned reference is taken before the local stream is destroyed, so the object outlives
    // it.
    return stream.GetTopLevelObject(index);
}

void ExpectDamageHandled(const std::vector<std::uint8_t>& file)
{
    const std::uint32_t objectsBefore = NiRefObject::GetTotalObjectCount();
    for (std::size_t length = 0; length < file.size(); ++length)
    {
        NiSceneStream stream;
        ASSERT_FALSE(stream.Load(file.data(), length)) << length;
        ASSERT_NE(0u, stream.GetErrorCode()) << length;
    }
    for (std::size_t offset = 0; offset < file.size(); ++offset)
    {
        std::vector<std::uint8_t> flipped = file;
        // XOR with 0xFF changes all eight bits, so 0x01 becomes 0xFE and no case equals the input.
        flipped[offset] ^= 0xFF;
        NiSceneStream stream;
        if (!stream.Load(flipped.data(), flipped.size()))
        {
            EXPECT_NE(0u, stream.GetErrorCode()) << offset;
            continue;
        }
        char* buffer = nullptr;
        std::size_t size = 0;
        EXPECT_TRUE(stream.Save(buffer, size)) << offset;
        delete[] buffer;
    }
    EXPECT_EQ(objectsBefore, NiRefObject::GetTotalObjectCount());
}

::testing::AssertionResult MatchesGoldenCsv(const std::string& name,
                                            const std::vector<std::vector<float>>& rows, float tolerance)
{
    return testsupport::MatchesGoldenCsv("engine/animation", name, rows, tolerance);
}
} // namespace animtest
