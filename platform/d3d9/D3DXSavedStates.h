#pragma once
// What a utility drawing object (the sprite, the line) changes on the device between its
// Begin and End. Its states, the shaders, the vertex format and the stage-0 texture are read
// at Begin and put back at End wherever the device then holds something else, so that the
// engine's renderer, which remembers what it set, finds the device as it left it.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/d3d9/D3D9.h"

// One state a drawing object sets, with the value it sets.
struct D3DXStateEntry
{
    enum Kind : std::uint8_t
    {
        Render,
        Stage,
        Sampler,
    };
    Kind kind;
    std::uint32_t slot; // the stage or sampler; 0 for a render state
    std::uint32_t type;
    std::uint32_t value;
};

class D3DXSavedStates
{
public:
    D3DXSavedStates() = default;
    D3DXSavedStates(const D3DXSavedStates&) = delete;
    D3DXSavedStates& operator=(const D3DXSavedStates&) = delete;
    ~D3DXSavedStates() { Forget(); }

    // Sets each entry's value, in order.
    static void Set(IDirect3DDevice9* device, std::span<const D3DXStateEntry> entries);
    // Reads what the device holds for the entries (a table that outlives the save) and the
    // bound objects; the objects are held until Restore or Forget.
    void Save(IDirect3DDevice9* device, std::span<const D3DXStateEntry> entries);
    // Puts back what differs now, bound objects first, then the entries in their order.
    void Restore(IDirect3DDevice9* device);
    // Lets go of what was saved without putting it back (a lost device starts anew).
    void Forget();

private:
    struct Saved
    {
        std::uint32_t value = 0;
        bool known = false;
    };

    void RestoreObjects(IDirect3DDevice9* device);

    std::span<const D3DXStateEntry> m_entries;
    std::vector<Saved> m_values;
    IDirect3DVertexShader9* m_vertexShader = nullptr;
    IDirect3DPixelShader9* m_pixelShader = nullptr;
    IDirect3DVertexDeclaration9* m_declaration = nullptr;
    std::uint32_t m_fvf = 0;
    IDirect3DBaseTexture9* m_texture = nullptr;
    bool m_saved = false;
};
