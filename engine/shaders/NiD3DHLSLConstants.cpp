/*
 * Looks up a constant-map entry by name in a D3DX constant table and uploads its value to the
 * device with the table call that fits the entry's type. Set takes one value and SetArray a run of
 * matrices; both get their handle from Variable, which repeats the lookup on each call. Nothing is
 * kept between calls and no reference is taken on the table or device.
 */
#include "engine/shaders/NiD3DHLSLConstants.h"

#include "engine/shaders/NiD3DConstantMapEntry.h"
#include "engine/shaders/NiD3DUtility.h"
#include "platform/d3d9/D3DX9.h"

using Entry = NiD3DConstantMapEntry;

namespace
{
// Null when the table lacks the name, or when the entry has neither a variable name nor a key.
// Both cases are traced, with empty text in place of null strings.
D3DXHANDLE Variable(ID3DXConstantTable* table, const Entry* entry, const char* who)
{
    const char* name = entry->GetVariableName() ? entry->GetVariableName() : entry->GetKey();
    D3DXHANDLE handle = name ? table->GetConstantByName(nullptr, name) : nullptr;
    if (!handle)
        ShaderTrace("%s - %s - variable %s not found\n", who, entry->GetKey() ? entry->GetKey() : "",
                    name ? name : "");
    return handle;
}
} // namespace

namespace NiD3DHLSLConstants
{
bool Set(ID3DXConstantTable* table, IDirect3DDevice9* device, const Entry* entry, const void* data,
         const char* who)
{
    if (!table || !device || !entry)
        return false;
    // Null data selects the value stored in the entry; SetArray has no such fallback and refuses
    // null.
    if (!data)
        data = entry->GetData();
    // The lookup comes before the data test, so a missing variable is traced even when there is no
    // value to set.
    D3DXHANDLE handle = Variable(table, entry, who);
    if (!handle || !data)
        return false;
    HRESULT result;
    switch (entry->GetAttributeType())
    {
    case Entry::TYPE_MATRIX3:
    case Entry::TYPE_MATRIX4:
        result = table->SetMatrix(device, handle, static_cast<const D3DXMATRIX*>(data));
        break;
    case Entry::TYPE_POINT2:
    case Entry::TYPE_POINT3:
    case Entry::TYPE_POINT4:
    case Entry::TYPE_COLOR:
        result = table->SetVector(device, handle, static_cast<const D3DXVECTOR4*>(data));
        break;
    case Entry::TYPE_FLOAT:
        result = table->SetFloat(device, handle, *static_cast<const float*>(data));
        break;
    case Entry::TYPE_UNSIGNED_INT:
        // The bits are read as signed, so 0xFFFFFFFF is passed on as -1.
        result = table->SetInt(device, handle, *static_cast<const std::int32_t*>(data));
        break;
    case Entry::TYPE_BOOL:
        // A Boolean is read as a 32-bit integer, so the data must hold four bytes; 2 counts as
        // true.
        result = table->SetBool(device, handle, *static_cast<const std::int32_t*>(data) != 0);
        break;
    default:
        return false;
    }
    return SUCCEEDED(result);
}

bool SetArray(ID3DXConstantTable* table, IDirect3DDevice9* device, const Entry* entry, const void* data,
              std::uint32_t count, std::uint32_t registersPerElement, const std::uint16_t* indices,
              bool transposed, const char* who)
{
    if (!table || !device || !entry || !data)
        return false;
    const std::uint32_t type = entry->GetAttributeType();
    if (type != Entry::TYPE_MATRIX3 && type != Entry::TYPE_MATRIX4)
        return false;
    D3DXHANDLE handle = Variable(table, entry, who);
    if (!handle)
        return false;
    const auto* matrices = static_cast<const D3DXMATRIX*>(data);
    // Without indices the matrices lie one after another, 16 floats each, and one table call takes
    // them all.
    if (!indices)
        return SUCCEEDED(transposed ? table->SetMatrixTransposeArray(device, handle, matrices, count)
                                    : table->SetMatrixArray(device, handle, matrices, count));
    const auto* floats = static_cast<const float*>(data);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // An index counts elements and a register is four floats: with 4 registers per element,
        // index 5 starts at float 80.
        const auto* matrix = reinterpret_cast<const D3DXMATRIX*>(floats + registersPerElement * indices[i] * 4);
        if (transposed)
            table->SetMatrixTranspose(device, handle, matrix);
        else
            table->SetMatrix(device, handle, matrix);
    }
    return true;
}
} // namespace NiD3DHLSLConstants
