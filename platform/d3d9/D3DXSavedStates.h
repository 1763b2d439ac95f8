#pragma once
// What a utility drawing object (the sprite, the line) changes on the device between its
// Begin and End. Its states, the shaders, the vertex format and the stage-0 texture are read
// at Begin and put back at End wherever the device then holds something else, so that the
// engine's renderer, which remembers what it set, finds the device as it left it.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/d3d9/D3D9.h"

// One state a drawing object sets, with the value it sets.
struct D3DXStateEntry
{
    D3DSTATEKEY key;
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
    void RestoreObjects(IDirect3DDevice9* device);
    // Reads the entries' states into the values and flags from first on, in one call.
    void Read(IDirect3DDevice9* device, std::size_t first);

    std::span<const D3DXStateEntry> m_entries;
    std::vector<D3DSTATEKEY> m_keys;
    // The values saved, then (from the entries' count on) those read back at Restore; kept
    // between saves for their memory, as a drawing object saves at every Begin.
    std::vector<std::uint32_t> m_values;
    std::unique_ptr<bool[]> m_known;
    std::size_t m_knownRoom = 0;
    IDirect3DVertexShader9* m_vertexShader = nullptr;
    IDirect3DPixelShader9* m_pixelShader = nullptr;
    IDirect3DVertexDeclaration9* m_declaration = nullptr;
    std::uint32_t m_fvf = 0;
    IDirect3DBaseTexture9* m_texture = nullptr;
    bool m_saved = false;
};
