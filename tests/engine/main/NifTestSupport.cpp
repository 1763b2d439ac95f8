/*
 * Supplies what the engine tests share: a byte writer, a scene file writer that follows the layout
 * of a chosen version, minimal concrete classes, and helpers that save objects or load damaged
 * files. NifBuilder appends primitive values and SceneFile uses it to put header, blocks and root
 * list in file order. Nothing is patched afterwards, so calls must come in the order in which the
 * reader expects the data. A global test environment starts the engine and registers the test
 * classes before the first test runs.
 */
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
    // Raw characters, with neither a length nor a terminator.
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
    // Low byte first whatever the host's byte order: 0x1234 becomes 34 12.
    return U8(static_cast<std::uint8_t>(value)).U8(static_cast<std::uint8_t>(value >> 8));
}

NifBuilder& NifBuilder::U32(std::uint32_t value)
{
    return U16(static_cast<std::uint16_t>(value)).U16(static_cast<std::uint16_t>(value >> 16));
}

NifBuilder& NifBuilder::F32(float value)
{
    std::uint32_t bits = 0;
    // Copies the bit pattern without breaking aliasing rules; 1.0f is 0x3F800000 and is written as
    // 00 00 80 3F.
    std::memcpy(&bits, &value, 4);
    return U32(bits);
}

NifBuilder& NifBuilder::Str(const std::string& text)
{
    // A 32-bit length comes before the characters, so "a.dds" starts with 05 00 00 00.
    return U32(static_cast<std::uint32_t>(text.size())).Text(text);
}

NifBuilder& NifBuilder::Header(std::uint32_t version, std::uint32_t objects)
{
    Text("Dedivivu File Format, Version x\n").U32(version);
    if (version >= 0x0A000108)
        U32(0);
    return U32(objects);
}

// Writes the type table: the distinct names, then one index per object. The number of indices is
// not stored, so it must equal the object count given to Header.
NifBuilder& NifBuilder::Types(std::initializer_list<const char*> names,
                              std::initializer_list<std::uint16_t> indices)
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

// Takes one class name per block, in block order and with repeats, since the object count in the
// header comes from this list.
SceneFile::SceneFile(std::uint32_t version, std::initializer_list<const char*> classes) : m_uiVersion(version)
{
    m_kFile.Header(version, static_cast<std::uint32_t>(classes.size()));
    if (version >= 0x05000001)
    {
        std::vector<std::string> names;
        std::vector<std::uint16_t> indices;
        for (const char* name : classes)
        {
            // Finds the name's first use, so a repeated class shares one table entry. Two
            // NiTexturingProperty and one NiSourceTexture give two names and the indices 0, 0, 1.
            std::size_t i = 0;
            while (i < names.size() && names[i] != name)
                ++i;
            if (i == names.size())
                names.push_back(name);
            indices.push_back(static_cast<std::uint16_t>(i));
        }
        m_kFile.U16(static_cast<std::uint16_t>(names.size()));
        for (const std::string& name : names)
            m_kFile.Str(name);
        for (std::uint16_t index : indices)
            m_kFile.U16(index);
    }
    if (version >= 0x05000006)
        m_kFile.NoGroups();
}

SceneFile& SceneFile::Block(const char* className)
{
    // Without a type table the class name stands in front of the block itself. Later files take
    // the class from the constructor's list, so blocks must follow that order.
    if (m_uiVersion < 0x05000001)
        m_kFile.Str(className);
    return *this;
}

SceneFile& SceneFile::Named(const std::string& name, std::int32_t controller)
{
    if (m_uiVersion >= 0x05000006 && m_uiVersion <= 0x0A010071)
        m_kFile.U32(0);
    m_kFile.Str(name);
    if (m_uiVersion >= 0x0500000B)
        m_kFile.U32(0);
    else
        m_kFile.Link(-1);
    m_kFile.Link(controller);
    return *this;
}

SceneFile& SceneFile::SceneObject(const SceneObjectPart& part)
{
    m_kFile.U16(part.flags).F32(part.translate.x).F32(part.translate.y).F32(part.translate.z);
    // An identity rotation: of the nine values, numbers 0, 4 and 8 are 1.
    for (int i = 0; i < 9; ++i)
        m_kFile.F32(i % 4 == 0 ? 1.0f : 0.0f);
    m_kFile.F32(part.scale);
    const bool inlineCollision = m_uiVersion <= 0x05000012;
    if (inlineCollision)
        m_kFile.F32(part.velocity.x).F32(part.velocity.y).F32(part.velocity.z);
    m_kFile.U32(static_cast<std::uint32_t>(part.properties.size()));
    for (std::int32_t link : part.properties)
        m_kFile.Link(link);
    if (inlineCollision && m_uiVersion < 0x04010000)
        m_kFile.U32(part.hasBoundingVolume ? 1 : 0);
    else if (inlineCollision)
        m_kFile.U8(part.hasBoundingVolume ? 1 : 0);
    else
        m_kFile.Link(part.collision);
    return *this;
}

SceneFile& SceneFile::Node(std::initializer_list<std::int32_t> children,
                           std::initializer_list<std::int32_t> effects)
{
    m_kFile.U32(static_cast<std::uint32_t>(children.size()));
    for (std::int32_t link : children)
        m_kFile.Link(link);
    m_kFile.U32(static_cast<std::uint32_t>(effects.size()));
    for (std::int32_t link : effects)
        m_kFile.Link(link);
    return *this;
}

const NifBuilder& SceneFile::Finish(std::initializer_list<std::int32_t> roots)
{
    // The root list closes the file, so it comes after the last block.
    m_kFile.Roots(roots);
    return m_kFile;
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

// Loads a file cut at each shorter length, then with each byte inverted in turn. A cut file must
// fail with both an error code and a text. An inverted byte may still give a loadable file, which
// goes to the callback with the offset for further checks. A 100-byte file takes 200 loads, so
// keep the input small.
void SweepDamage(const std::vector<std::uint8_t>& file,
                 const std::function<void(NiSceneStream& stream, std::size_t offset)>& loaded)
{
    for (std::size_t length = 0; length < file.size(); ++length)
    {
        // A copy of exactly that length, so that a read past it is a read past memory.
        std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        NiSceneStream stream;
        if (stream.Load(cut.data(), cut.size()) || stream.GetErrorCode() == 0 || !*stream.GetErrorText())
        {
            ADD_FAILURE() << "a file cut at " << length << " bytes loads or fails without an error";
            // Stops at the first bad length, as the lengths after it would probably repeat the
            // same failure.
            return;
        }
    }
    for (std::size_t offset = 0; offset < file.size(); ++offset)
    {
        std::vector<std::uint8_t> flipped = file;
        // XOR with 0xFF changes all eight bits, so the byte always differs from the original.
        flipped[offset] ^= 0xFF;
        NiSceneStream stream;
        if (stream.Load(flipped.data(), flipped.size()))
            loaded(stream, offset);
        else
            EXPECT_NE(0u, stream.GetErrorCode()) << offset;
    }
}

std::vector<std::uint8_t> SaveToBytes(NiObject* root)
{
    // The braces select the list overload; without them this function would call itself for ever.
    return SaveToBytes({root});
}

std::vector<std::uint8_t> SaveToBytes(std::initializer_list<NiObject*> roots)
{
    NiSceneStream stream;
    // The order given here becomes the index order of the top-level objects.
    for (NiObject* root : roots)
        stream.AddTopLevelObject(root);
    return SaveToBytes(stream);
}

std::vector<std::uint8_t> SaveToBytes(NiSceneStream& stream)
{
    char* buffer = nullptr;
    std::size_t size = 0;
    if (!stream.Save(buffer, size))
        return {};
    // The stream allocates the buffer and the caller must free it, so the bytes are copied out
    // first. An empty result means that saving failed.
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    delete[] buffer;
    return bytes;
}

// Returns the bytes of a single block. The object must not link to others, because more blocks or
// types would move the offsets worked out here.
std::vector<std::uint8_t> SavedBlock(NiObject* object)
{
    const std::vector<std::uint8_t> saved = SaveToBytes(object);
    // Header line, version, user version, object count; one block type; no groups.
    const std::size_t start = std::strlen("Dedivivu File Format, Version 10.2.0.0\n") + 12 + 2 + 4 +
                              std::strlen(object->GetTypeRecord()->GetName()) + 2 + 4;
    // Guards the subtraction below, which would otherwise give an end before the start.
    if (saved.size() < start + 8)
        return {};
    // The top-level list (count and one link) follows the block.
    return std::vector<std::uint8_t>(saved.begin() + static_cast<std::ptrdiff_t>(start), saved.end() - 8);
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

} // namespace

// Lets the stream create these classes by name while loading; the strings must match the class
// names stored in files.
void RegisterTestClasses()
{
    NiSceneStream::RegisterCreateFunction("TestHolder", &CreateHolder);
    NiSceneStream::RegisterCreateFunction("TestController", &CreateController);
}

namespace
{
class EngineEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The engine starts before the classes are registered, and both happen once for the whole
        // test program.
        EngineStartup();
        RegisterTestClasses();
    }
    void TearDown() override { EngineShutdown(); }
};

// Runs during static initialisation, before the tests start. GoogleTest takes ownership of the
// environment, so nothing here deletes it, and the variable exists only to make the call happen.
[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);
} // namespace
} // namespace niftest
