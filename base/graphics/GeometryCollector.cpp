/*
 * Walks a scene tree depth first and gathers its triangle geometry into a growing array of plain
 * pointers. SetRoot holds a reference to the root node only, so the list shows the tree as it was
 * when collected and is not updated when the tree changes.
 */
#include "base/graphics/GeometryCollector.h"

#include "engine/main/NiClassInfo.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriBasedGeom.h"

GeometryCollector::~GeometryCollector()
{
    delete[] m_ppItems;
}

void GeometryCollector::SetRoot(NiNode* root)
{
    m_spRoot = root;
    // Only the count goes back to zero; the array keeps its capacity for the next collection.
    m_uiCount = 0;
    if (root)
        Collect(root);
}

void GeometryCollector::Collect(NiObject* object)
{
    if (auto* geometry = NiDynamicCast<NiTriBasedGeom>(object))
    {
        AddUnique(geometry);
        return;
    }
    if (auto* node = NiDynamicCast<NiNode>(object))
        for (uint32 i = 0; i < node->GetArrayCount(); ++i)
            if (NiAVObject* child = node->GetAt(i))
                Collect(child);
}

void GeometryCollector::AddUnique(NiTriBasedGeom* geometry)
{
    for (uint32 i = 0; i < m_uiCount; ++i)
        if (m_ppItems[i] == geometry)
            return;
    // Capacity grows 0, 1, 2, 4, 8: the fifth shape doubles it from 4.
    if (m_uiCount == m_uiCapacity)
        Resize(m_uiCapacity ? 2 * m_uiCapacity : 1);
    m_ppItems[m_uiCount++] = geometry;
}

void GeometryCollector::Resize(uint32 capacity)
{
    if (capacity == m_uiCapacity)
        return;
    auto** items = new NiTriBasedGeom*[capacity];
    for (uint32 i = 0; i < m_uiCount && i < capacity; ++i)
        items[i] = m_ppItems[i];
    delete[] m_ppItems;
    m_ppItems = items;
    m_uiCapacity = capacity;
    if (m_uiCount > capacity)
        m_uiCount = capacity;
}
