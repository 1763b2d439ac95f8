#pragma once
// The front through which save and load routines read or write one XML file: it binds a
// path to an open mode, holds the document and the streaming writer, and keeps the
// caller's position as a current node with the enclosing ones on a stack. The same
// routine text reads and writes, since the mode decides whether EnterTag looks a tag up,
// creates it, or writes it out at once.
#include "base/utils/XML.h"
#include "base/utils/XMLSave.h"

class XMLFile
{
public:
    enum OpenMode : int32
    {
        MODE_CLOSED = 0,
        MODE_READ = 1,   // the file is loaded; tags must exist
        MODE_WRITE = 2,  // a new tree, saved at the close
        MODE_UPDATE = 4, // the file is loaded, extended and saved back at the close
        MODE_STREAM = 8, // written while the caller walks its data
    };

    XMLFile();
    virtual ~XMLFile();
    XMLFile(const XMLFile&) = delete;
    XMLFile& operator=(const XMLFile&) = delete;

    // After a failed open the front is closed.
    bool Open(const WString& path, int32 mode);
    // Saves (write and update mode) or completes the stream; always leaves the front
    // closed with an empty document.
    bool Close();
    // Closes without writing anything: a stream's temporary file is dropped and the
    // target keeps its previous content. Every save that gives up calls it, since a
    // later Close would complete a stream left at the top level. Destroying a streaming
    // front does the same.
    void Abandon();

    // Makes the child node name the current node. In read mode a missing tag is logged
    // unless optional; a name holding a value fails without a record.
    bool EnterTag(const char* name, bool optional = false);
    bool LeaveTag();

    // Reads the value name of the current node; on success the holder becomes current.
    template <class T, XML::TagType Tag = xmltag::Of<T>()>
    requires xmltag::ValueOf<T, Tag>
    bool Read(const char* name, T* out, bool optional = false);

    // Chooses the vector name: in read mode an existing vector of that type, in streaming
    // mode a vector value opened in the writer, otherwise a new vector entry.
    template <class T, XML::TagType Tag = xmltag::Of<T>()>
    requires xmltag::ElementOf<T, Tag>
    bool BeginVector(const char* name);
    // Appends one element to the vector chosen by BeginVector; nothing when there is none.
    template <class T, XML::TagType Tag = xmltag::Of<T>()>
    requires xmltag::ElementOf<T, Tag>
    bool AddElement(const T& value);

    int32 GetMode() const { return m_iMode; }
    bool IsStrict() const { return m_bStrict; }
    const WString& GetFileName() const { return m_sFileName; }
    XML& GetDocument() { return m_Document; }
    XMLSave& GetWriter() { return m_Writer; }
    // Null stands for the root.
    XML::Node* GetCurrentNode() const { return m_pCurrent; }
    void SetCurrentNode(XML::Node* node) { m_pCurrent = node; }
    // The vector chosen by BeginVector in tree modes; its elements are read from here.
    XML::Entry* GetCurrentVector();

private:
    void Reset();
    void ChooseVector(XML::Node& node, XML::Entry* vector, const char* name);

    STDvector<XML::Node*> m_TagStack;
    XML m_Document;
    XML::Node* m_pCurrent = nullptr;
    // The chosen vector, found again by name once its node has changed.
    XML::Entry* m_pVector = nullptr;
    XML::Node* m_pVectorNode = nullptr;
    uint32 m_uVectorChanges = 0;
    String m_sVectorName;
    bool m_bStrict = false;
    int32 m_iMode = MODE_CLOSED;
    WString m_sFileName;
    XMLSave m_Writer;
};
