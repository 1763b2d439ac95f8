#include "base/utils/XMLFile.h"

#include "base/utils/XMLValueText.h"

XMLFile::XMLFile() = default;

XMLFile::~XMLFile()
{
    if (m_iMode == MODE_STREAM)
        Abandon();
    else
        Close();
}

bool XMLFile::Open(const WString& path, int32 mode)
{
    if (m_iMode != MODE_CLOSED)
        Close();
    m_sFileName = path;
    bool ok = false;
    switch (mode)
    {
    case MODE_READ:
        ok = m_Document.LoadFile(path);
        m_bStrict = ok;
        break;
    case MODE_WRITE:
        ok = true;
        break;
    case MODE_UPDATE:
        ok = m_Document.LoadFile(path);
        m_bStrict = false;
        break;
    case MODE_STREAM:
        ok = m_Writer.Open(path);
        break;
    default:
        break;
    }
    m_pCurrent = nullptr;
    if (!ok)
    {
        m_Document.Clear(nullptr);
        m_bStrict = false;
        m_sFileName.clear();
        m_iMode = MODE_CLOSED;
        return false;
    }
    m_iMode = mode;
    return true;
}

bool XMLFile::Close()
{
    bool ok = true;
    if (m_iMode == MODE_WRITE || m_iMode == MODE_UPDATE)
        ok = m_Document.SaveFile(m_sFileName);
    else if (m_iMode == MODE_STREAM)
        ok = m_Writer.Close();
    Reset();
    return ok;
}

void XMLFile::Abandon()
{
    m_Writer.Abandon();
    Reset();
}

void XMLFile::Reset()
{
    m_Document.Clear(nullptr);
    m_TagStack.clear();
    m_pCurrent = nullptr;
    m_pVector = nullptr;
    m_pVectorNode = nullptr;
    m_bStrict = false;
    m_iMode = MODE_CLOSED;
    m_sFileName.clear();
}

bool XMLFile::EnterTag(const char* name, bool optional)
{
    if (!name)
        return false;
    if (m_iMode == MODE_STREAM)
        return m_Writer.OpenTag(name);
    XML::Node* child = m_bStrict ? nullptr : m_Document.CreateNode(name, m_pCurrent);
    if (!child)
        child = m_Document.FindNode(m_pCurrent, name, optional);
    if (!child)
        return false;
    m_TagStack.push_back(m_pCurrent);
    m_pCurrent = child;
    return true;
}

bool XMLFile::LeaveTag()
{
    if (m_iMode == MODE_STREAM)
        return m_Writer.CloseTag();
    if (m_TagStack.empty())
    {
        m_pCurrent = nullptr;
        return true;
    }
    m_pCurrent = m_TagStack.back();
    m_TagStack.pop_back();
    return true;
}

template <class T, XML::TagType Tag>
requires xmltag::ValueOf<T, Tag>
bool XMLFile::Read(const char* name, T* out, bool optional)
{
    return XML::Read<T, Tag>(m_pCurrent, m_Document, name, out, optional) != nullptr;
}

template <class T, XML::TagType Tag>
requires xmltag::ElementOf<T, Tag>
bool XMLFile::BeginVector(const char* name)
{
    m_pVector = nullptr;
    m_pVectorNode = nullptr;
    if (m_iMode == MODE_STREAM)
        return m_Writer.OpenVector<T, Tag>(name);
    if (!name)
        return false;
    XML::Node& node = m_pCurrent ? *m_pCurrent : m_Document.GetRoot();
    if (m_bStrict)
    {
        const auto it = node.find(std::string_view(name));
        if (it != node.end() && it->second.m_eType == Tag && it->second.GetVector<T>())
            ChooseVector(node, &it->second, name);
        return m_pVector != nullptr;
    }
    ChooseVector(node, XML::CreateVector<T, Tag>(&node, m_Document, name), name);
    return m_pVector != nullptr;
}

void XMLFile::ChooseVector(XML::Node& node, XML::Entry* vector, const char* name)
{
    m_pVector = vector;
    m_pVectorNode = vector ? &node : nullptr;
    m_uVectorChanges = node.Changes();
    m_sVectorName = vector ? name : "";
}

XML::Entry* XMLFile::GetCurrentVector()
{
    // Entries move when their node grows; the vector is then found again by its name.
    if (m_pVector && m_pVectorNode->Changes() != m_uVectorChanges)
    {
        const auto it = m_pVectorNode->find(m_sVectorName);
        m_pVector = it != m_pVectorNode->end() ? &it->second : nullptr;
        m_uVectorChanges = m_pVectorNode->Changes();
    }
    return m_pVector;
}

template <class T, XML::TagType Tag>
requires xmltag::ElementOf<T, Tag>
bool XMLFile::AddElement(const T& value)
{
    if (m_iMode == MODE_STREAM)
        return m_Writer.GetPendingType() == Tag && m_Writer.WriteValue<T>(value, true);
    XML::Entry* entry = GetCurrentVector();
    STDvector<T>* vector = entry && entry->m_eType == Tag ? entry->GetVector<T>() : nullptr;
    if (!vector)
        return false;
    vector->push_back(value);
    return true;
}

#define XMLFILE_VALUE(T, TAG) template bool XMLFile::Read<T, TAG>(const char*, T*, bool);
#define XMLFILE_ELEMENT(T, TAG)                                                                              \
    template bool XMLFile::BeginVector<T, TAG>(const char*);                                                 \
    template bool XMLFile::AddElement<T, TAG>(const T&);
XML_FOR_EACH_VALUE(XMLFILE_VALUE)
XML_FOR_EACH_ELEMENT(XMLFILE_ELEMENT)
#undef XMLFILE_VALUE
#undef XMLFILE_ELEMENT
