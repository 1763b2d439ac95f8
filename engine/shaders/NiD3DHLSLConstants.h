#pragma once
// Setting a constant-map entry's value through a compiled program's constant table, shared
// by the two high-level program classes.
#include <cstdint>

class ID3DXConstantTable;
class IDirect3DDevice9;
class NiD3DConstantMapEntry;

namespace NiD3DHLSLConstants
{
// The variable by the entry's variable name, else its key; matrices, vectors, one float,
// integer or Boolean by the entry's kind. False without table or device, for a variable
// the table lacks (traced with "who") and for other kinds.
bool Set(ID3DXConstantTable* table, IDirect3DDevice9* device, const NiD3DConstantMapEntry* entry,
         const void* data, const char* who);
// Matrix entries only: the whole array without indices, else element i from index[i]
// (transposed when asked).
bool SetArray(ID3DXConstantTable* table, IDirect3DDevice9* device, const NiD3DConstantMapEntry* entry,
              const void* data, std::uint32_t count, std::uint32_t registersPerElement,
              const std::uint16_t* indices, bool transposed, const char* who);
} // namespace NiD3DHLSLConstants
