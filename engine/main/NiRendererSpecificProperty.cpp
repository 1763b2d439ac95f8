/*
 * Owns a renderer's private object through a plain pointer, deleting it on replacement and
 * destruction.
 */
#include "engine/main/NiRendererSpecificProperty.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiRendererSpecificProperty, NiProperty)

NiRendererSpecificProperty::~NiRendererSpecificProperty()
{
    delete m_pkData;
}

void NiRendererSpecificProperty::SetData(Data* data)
{
    // Without this test, setting the same object again would delete it and keep a dangling
    // pointer.
    if (data == m_pkData)
        return;
    delete m_pkData;
    m_pkData = data;
}

NiObject* NiRendererSpecificProperty::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiRendererSpecificProperty;
    CopyMembers(clone, context);
    // The data is cloned as well, because two properties sharing it would both delete it.
    clone->m_pkData = m_pkData ? m_pkData->Clone(context) : nullptr;
    return clone;
}

void NiRendererSpecificProperty::DescribeFields(NiViewerStringArray& strings) const
{
    NiProperty::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiRendererSpecificProperty"));
}
