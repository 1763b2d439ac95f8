/*
 * Installs itself as the current shader registry for as long as it lives and answers the abstract
 * operations with zeros, nulls or nothing. A test derives from it or creates one, then runs the
 * code that looks the registry up.
 */
#pragma once
// A shader registry with empty answers for the factory's abstract operations, for tests
// that only watch what reaches the registry.
#include "engine/main/NiShaderRegistry.h"

namespace testsupport
{
class StubShaderRegistry : public NiShaderRegistry
{
public:
    StubShaderRegistry() { SetRegistry(this); }
    // Clears the registry instead of restoring an earlier one, so lifetimes of two stubs must not
    // overlap.
    ~StubShaderRegistry() override { SetRegistry(nullptr); }
    // A copy's destructor would clear the registry while the first object still lived.
    StubShaderRegistry(const StubShaderRegistry&) = delete;
    StubShaderRegistry& operator=(const StubShaderRegistry&) = delete;

    std::uint32_t PixelShaderMinorVersion(std::uint32_t) const override { return 0; }
    std::uint32_t PixelShaderMajorVersion(std::uint32_t) const override { return 0; }
    std::uint32_t MakePixelShaderVersion(std::uint32_t, std::uint32_t) const override { return 0; }
    std::uint32_t VertexShaderMinorVersion(std::uint32_t) const override { return 0; }
    std::uint32_t VertexShaderMajorVersion(std::uint32_t) const override { return 0; }
    std::uint32_t MakeVertexShaderVersion(std::uint32_t, std::uint32_t) const override { return 0; }
    const char* RendererTag() const override { return "TEST"; }
    // Null at the first step ends a walk over the directories at once.
    const char* FirstProgramDirectory(void*&) override { return nullptr; }
    const char* NextProgramDirectory(void*&) override { return nullptr; }
    void AddProgramDirectory(const char*) override {}
    void RemoveProgramDirectory(const char*) override {}
    void RemoveAllProgramDirectories() override {}
};
} // namespace testsupport
