#pragma once
// Shared pieces of the engine core tests: the engine started once for the process, a
// byte-by-byte NIF builder, and two small streamable test classes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/main/NiObjectNET.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiTimeController.h"

class NiSceneStream;

namespace niftest
{
// Little-endian bytes of a NIF file, appended field by field.
class NifBuilder
{
public:
    NifBuilder& Text(const std::string& text);
    NifBuilder& U8(std::uint8_t value);
    NifBuilder& U16(std::uint16_t value);
    NifBuilder& U32(std::uint32_t value);
    NifBuilder& F32(float value);
    NifBuilder& Str(const std::string& text);
    NifBuilder& Link(std::int32_t id) { return U32(static_cast<std::uint32_t>(id)); }
    // Header line, version, user version (from 10.0.1.8), object count.
    NifBuilder& Header(std::uint32_t version, std::uint32_t objects);
    // Block types and one type index per object (from 5.0.0.1).
    NifBuilder& Types(std::initializer_list<const char*> names, std::initializer_list<std::uint16_t> indices);
    // The group table (from 5.0.0.6).
    NifBuilder& NoGroups() { return U32(0); }
    NifBuilder& Roots(std::initializer_list<std::int32_t> ids);

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    std::size_t Size() const { return m_bytes.size(); }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Block pieces of scene files in any version: the builder's version decides which fields
// are written, as the engine reads them.
struct SceneObjectPart
{
    std::uint16_t flags = 0;
    NiPoint3 translate;
    float scale = 1.0f;
    std::vector<std::int32_t> properties;
    // Files up to 5.0.0.18.
    NiPoint3 velocity;
    bool hasBoundingVolume = false;
    // Files from 5.0.0.19.
    std::int32_t collision = -1;
};

class SceneFile
{
public:
    // Header, block types (from 5.0.0.1) and an empty group table (from 5.0.0.6), for one
    // block of each class name in order.
    SceneFile(std::uint32_t version, std::initializer_list<const char*> classes);

    // Starts the next block (older files name its class first).
    SceneFile& Block(const char* className);
    // The named-object part: name, no extra data, the first controller (or none).
    SceneFile& Named(const std::string& name, std::int32_t controller = -1);
    SceneFile& SceneObject(const SceneObjectPart& part);
    SceneFile& Node(std::initializer_list<std::int32_t> children,
                    std::initializer_list<std::int32_t> effects = {});
    // The raw bytes of a block, for the fields each test writes itself.
    NifBuilder& Raw() { return m_kFile; }
    std::uint32_t Version() const { return m_uiVersion; }
    const NifBuilder& Finish(std::initializer_list<std::int32_t> roots);

private:
    NifBuilder m_kFile;
    std::uint32_t m_uiVersion;
};

// A named object the core registers no create function for ("TestHolder").
class TestHolder : public NiObjectNET
{
    NI_DECLARE_CLASS_INFO

public:
    NiObject* MakeClone(NiCloneContext& context) override;
};

// A controller with no update of its own ("TestController").
class TestController : public NiTimeController
{
    NI_DECLARE_CLASS_INFO

public:
    void Update(float) override {}
    bool AcceptsTarget() const override { return true; }
    NiObject* MakeClone(NiCloneContext& context) override;
    bool m_bStreamable = true;
    bool IsStreamable() const override { return m_bStreamable; }
};

// Loads every truncation of file (each must fail with an error code and a text, reading
// nothing past its end) and every file with one byte flipped (each loads or fails with a
// code); loaded receives each stream that loads, with the flipped offset.
void SweepDamage(const std::vector<std::uint8_t>& file,
                 const std::function<void(NiSceneStream& stream, std::size_t offset)>& loaded);

// Registers the create functions of the test classes (again after a core restart).
void RegisterTestClasses();

// The bytes of a save of root (or of several top-level objects), or empty on failure.
std::vector<std::uint8_t> SaveToBytes(NiObject* root);
std::vector<std::uint8_t> SaveToBytes(std::initializer_list<NiObject*> roots);
// The bytes of a save of the stream's top-level list, or empty on failure.
std::vector<std::uint8_t> SaveToBytes(NiSceneStream& stream);
// The block a save of object alone writes for it (object must link to nothing).
std::vector<std::uint8_t> SavedBlock(NiObject* object);
} // namespace niftest
