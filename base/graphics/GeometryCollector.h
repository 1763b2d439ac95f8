#pragma once
// The triangle geometry below a scene node, each shape listed once: a triangle shape or
// strip ends the search down its branch, nodes are searched child slot by child slot.
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class NiNode;
class NiObject;
class NiTriBasedGeom;

class GeometryCollector
{
public:
    GeometryCollector() = default;
    ~GeometryCollector();
    GeometryCollector(const GeometryCollector&) = delete;
    GeometryCollector& operator=(const GeometryCollector&) = delete;

    // Keeps the node, empties the list and collects below it.
    void SetRoot(NiNode* root);
    void Collect(NiObject* object);
    void AddUnique(NiTriBasedGeom* geometry);

    uint32 GetCount() const { return m_uiCount; }
    uint32 GetCapacity() const { return m_uiCapacity; }
    // Null at or beyond the count.
    NiTriBasedGeom* GetAt(uint32 index) const { return index < m_uiCount ? m_ppItems[index] : nullptr; }

private:
    void Resize(uint32 capacity);

    NiRefPtr<NiNode> m_spRoot;
    NiTriBasedGeom** m_ppItems = nullptr;
    uint32 m_uiCapacity = 0;
    uint32 m_uiCount = 0;
};
