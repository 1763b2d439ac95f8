#pragma once
// The system's own XML documents: a tree of named nodes whose leaves are typed values.
// A value's type is written into its tag name as a suffix behind the last "." ("money.l",
// "list.vs" for a vector), so a file reads back without a schema. There is no prolog,
// attribute, comment or entity; the whole text is lower-cased on load. Files may be
// stored in the "COMP" container.
//
// The typed operations (Read, SetValue, CreateVector, Write) choose the tag type from
// the value's type. The system's "long" and "int" are both int32 here (and "unsigned
// long" and "unsigned int" both uint32), so int32 and uint32 mean long and unsigned long
// unless the tag type is given: XML::Read<int32, XML::TAG_INT>(...).
#include <concepts>
#include <memory>
#include <set>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/utils/Types.h"

class XMLFile;
namespace win32
{
class FileWriter;
}

namespace xmlarena
{
// The memory of a loaded document's nodes and their child arrays, taken in runs and given
// back all at once when the document is emptied.
class Arena;
void* Allocate(Arena* arena, std::size_t bytes, std::size_t align);
struct ArenaRelease
{
    void operator()(Arena* arena) const noexcept;
};

// Takes from the arena when it has one, otherwise from the small-block pool; a block from
// the arena is not given back one by one.
template <class T> class NodeAllocator
{
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    NodeAllocator() noexcept = default;
    explicit NodeAllocator(Arena* arena) noexcept : m_pArena(arena) {}
    template <class U> NodeAllocator(const NodeAllocator<U>& other) noexcept : m_pArena(other.m_pArena) {}

    T* allocate(std::size_t n)
    {
        return static_cast<T*>(m_pArena ? Allocate(m_pArena, n * sizeof(T), alignof(T))
                                        : memorypool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if (!m_pArena)
            memorypool::Deallocate(n * sizeof(T), p);
    }
    template <class U> bool operator==(const NodeAllocator<U>& other) const noexcept
    {
        return m_pArena == other.m_pArena;
    }

    Arena* m_pArena = nullptr;
};
} // namespace xmlarena

namespace xmltag
{
enum TagType : int32
{
    TAG_UNKNOWN = 0,
    TAG_NODE = 1,
    TAG_LONG = 2,
    TAG_SHORT = 3,
    TAG_CHAR = 4,
    TAG_FLOAT = 5,
    TAG_DOUBLE = 6,
    TAG_STRING = 7,
    TAG_WSTRING = 8,
    TAG_BOOL = 9,
    TAG_ULONG = 10,
    TAG_USHORT = 11,
    TAG_UCHAR = 12,
    TAG_INT = 13,
    TAG_UINT = 14,
    TAG_INT64 = 15,
    TAG_UINT64 = 16,
};
constexpr int32 kTagTypeCount = 17;

// The value type that holds a value of each tag type.
template <TagType Tag> struct StorageOf
{
    using type = void;
};
#define XMLTAG_STORAGE(TAG, T)                                                                               \
    template <> struct StorageOf<TAG>                                                                        \
    {                                                                                                        \
        using type = T;                                                                                      \
    };
XMLTAG_STORAGE(TAG_LONG, int32)
XMLTAG_STORAGE(TAG_SHORT, int16)
XMLTAG_STORAGE(TAG_CHAR, int8)
XMLTAG_STORAGE(TAG_FLOAT, float)
XMLTAG_STORAGE(TAG_DOUBLE, double)
XMLTAG_STORAGE(TAG_STRING, String)
XMLTAG_STORAGE(TAG_WSTRING, WString)
XMLTAG_STORAGE(TAG_BOOL, bool)
XMLTAG_STORAGE(TAG_ULONG, uint32)
XMLTAG_STORAGE(TAG_USHORT, uint16)
XMLTAG_STORAGE(TAG_UCHAR, uint8)
XMLTAG_STORAGE(TAG_INT, int32)
XMLTAG_STORAGE(TAG_UINT, uint32)
XMLTAG_STORAGE(TAG_INT64, int64)
XMLTAG_STORAGE(TAG_UINT64, uint64)
#undef XMLTAG_STORAGE

// The tag type of a value type, long first; TAG_UNKNOWN for a type outside the table.
template <class T> constexpr TagType Of()
{
    if constexpr (std::same_as<T, int32>)
        return TAG_LONG;
    else if constexpr (std::same_as<T, int16>)
        return TAG_SHORT;
    else if constexpr (std::same_as<T, int8>)
        return TAG_CHAR;
    else if constexpr (std::same_as<T, float>)
        return TAG_FLOAT;
    else if constexpr (std::same_as<T, double>)
        return TAG_DOUBLE;
    else if constexpr (std::same_as<T, String>)
        return TAG_STRING;
    else if constexpr (std::same_as<T, WString>)
        return TAG_WSTRING;
    else if constexpr (std::same_as<T, bool>)
        return TAG_BOOL;
    else if constexpr (std::same_as<T, uint32>)
        return TAG_ULONG;
    else if constexpr (std::same_as<T, uint16>)
        return TAG_USHORT;
    else if constexpr (std::same_as<T, uint8>)
        return TAG_UCHAR;
    else if constexpr (std::same_as<T, int64>)
        return TAG_INT64;
    else if constexpr (std::same_as<T, uint64>)
        return TAG_UINT64;
    else
        return TAG_UNKNOWN;
}

// T holds values of the tag type.
template <class T, TagType Tag>
concept ValueOf = Tag >= TAG_LONG&& std::same_as<T, typename StorageOf<Tag>::type>;
// Vectors exist for the numeric and bool types.
template <class T, TagType Tag>
concept ElementOf = ValueOf<T, Tag> && Tag != TAG_STRING&& Tag != TAG_WSTRING;
} // namespace xmltag

class XML
{
public:
    using TagType = xmltag::TagType;
    static constexpr TagType TAG_UNKNOWN = xmltag::TAG_UNKNOWN;
    static constexpr TagType TAG_NODE = xmltag::TAG_NODE;
    static constexpr TagType TAG_LONG = xmltag::TAG_LONG;
    static constexpr TagType TAG_SHORT = xmltag::TAG_SHORT;
    static constexpr TagType TAG_CHAR = xmltag::TAG_CHAR;
    static constexpr TagType TAG_FLOAT = xmltag::TAG_FLOAT;
    static constexpr TagType TAG_DOUBLE = xmltag::TAG_DOUBLE;
    static constexpr TagType TAG_STRING = xmltag::TAG_STRING;
    static constexpr TagType TAG_WSTRING = xmltag::TAG_WSTRING;
    static constexpr TagType TAG_BOOL = xmltag::TAG_BOOL;
    static constexpr TagType TAG_ULONG = xmltag::TAG_ULONG;
    static constexpr TagType TAG_USHORT = xmltag::TAG_USHORT;
    static constexpr TagType TAG_UCHAR = xmltag::TAG_UCHAR;
    static constexpr TagType TAG_INT = xmltag::TAG_INT;
    static constexpr TagType TAG_UINT = xmltag::TAG_UINT;
    static constexpr TagType TAG_INT64 = xmltag::TAG_INT64;
    static constexpr TagType TAG_UINT64 = xmltag::TAG_UINT64;

    class Node;
    // A node of a loaded document lives in the document's arena: releasing it runs its
    // destructor only.
    struct NodeRelease
    {
        void operator()(Node* node) const noexcept;
    };
    using NodePtr = std::unique_ptr<Node, NodeRelease>;
    using Storage = std::variant<std::monostate, NodePtr, int8, int16, int32, int64, uint8,
                                 uint16, uint32, uint64, float, double, bool, String, WString,
                                 STDvector<int8>, STDvector<int16>, STDvector<int32>, STDvector<int64>,
                                 STDvector<uint8>, STDvector<uint16>, STDvector<uint32>, STDvector<uint64>,
                                 STDvector<float>, STDvector<double>, STDvector<bool>>;

    // One named child of a node: a child node, a value, or a vector of values.
    struct Entry
    {
        Storage m_Data;
        TagType m_eType = TAG_UNKNOWN;
        bool m_bVector = false;

        Node* GetNode() const
        {
            const auto* node = std::get_if<NodePtr>(&m_Data);
            return node ? node->get() : nullptr;
        }
        template <class T> T* GetValue() { return m_bVector ? nullptr : std::get_if<T>(&m_Data); }
        template <class T> STDvector<T>* GetVector()
        {
            return m_bVector ? std::get_if<STDvector<T>>(&m_Data) : nullptr;
        }
    };

    // One child of a node: its name and what it holds.
    struct Child
    {
        String first;
        Entry second;
    };

    // Byte order of names (as unsigned bytes, shorter first on a common prefix); names
    // are short, so an inline loop beats the library's comparison.
    struct NameLess
    {
        bool operator()(std::string_view a, std::string_view b) const noexcept
        {
            const std::size_t common = a.size() < b.size() ? a.size() : b.size();
            for (std::size_t i = 0; i < common; ++i)
                if (a[i] != b[i])
                    return static_cast<uint8>(a[i]) < static_cast<uint8>(b[i]);
            return a.size() < b.size();
        }
    };

    // Children by name in one array, in byte order of the names; names are unique within a
    // node. A load appends in order. Names added out of order wait in a short unsorted tail
    // that is merged in before the next walk and whenever it outgrows the square root of the
    // sorted part, so that a node built in any order costs about n * sqrt(n), not n * n.
    // A load gathers a node's children apart and gives them to it once, in one allocation.
    // Inserting may move the entries: pointers into a node hold until its next insertion.
    class Node
    {
    public:
        using Children = std::vector<Child, xmlarena::NodeAllocator<Child>>;
        using iterator = Children::iterator;
        using const_iterator = Children::const_iterator;

        Node() = default;
        // A node whose children and keys are kept in arena; a node made in it passes it.
        explicit Node(xmlarena::Arena* arena)
            : m_Children(xmlarena::NodeAllocator<Child>(arena)), m_Keys(xmlarena::NodeAllocator<uint64>(arena)),
              m_bInArena(arena != nullptr)
        {
        }

        iterator begin() { return Sorted().begin(); }
        iterator end() { return Sorted().end(); }
        const_iterator begin() const { return Sorted().begin(); }
        const_iterator end() const { return Sorted().end(); }
        std::size_t size() const { return m_Children.size(); }
        bool empty() const { return m_Children.empty(); }
        // The child name, or end().
        iterator find(std::string_view name)
        {
            Children& children = Sorted();
            return children.begin() + Index(name);
        }
        const_iterator find(std::string_view name) const
        {
            const Children& children = Sorted();
            return children.begin() + Index(name);
        }
        std::size_t count(std::string_view name) const { return Find(name) != m_Children.size() ? 1 : 0; }
        // The entry name; std::out_of_range when there is none.
        Entry& at(std::string_view name);
        // The first child whose name is not before name, in the sorted walk.
        const_iterator lower_bound(std::string_view name) const
        {
            const Children& children = Sorted();
            auto it = children.begin();
            for (std::size_t count = children.size(); count > 0;)
            {
                const std::size_t half = count / 2;
                if (NameLess{}(it[static_cast<std::ptrdiff_t>(half)].first, name))
                {
                    it += static_cast<std::ptrdiff_t>(half) + 1;
                    count -= half + 1;
                }
                else
                    count = half;
            }
            return it;
        }
        // The entry name, found or newly added empty (second: added).
        std::pair<Entry*, bool> FindOrAdd(std::string_view name);
        // A load's additions: the children pending[from..] move to the end at once, not looked
        // for, and leave pending. Settle then puts the node in order and folds a repeated name
        // into its first entry as a load reads it: a later value replaces, a later node merges
        // into a node, a later vector is ignored.
        void Adopt(Children& pending, std::size_t from);
        void Settle();
        // Removes the child name; the number removed.
        std::size_t erase(std::string_view name);
        void clear() noexcept;
        void swap(Node& other) noexcept;
        // Asks the processor for the children's names and keys, and those of the child nodes,
        // up to a few kilobytes, ahead of a run of look-ups in them: a loaded document's nodes
        // are long out of the cache when a reader enters them, and each look-up would wait for
        // its lines one by one.
        void Prefetch() const;
        // Counts every insertion and removal: a holder of an entry pointer sees it may have moved.
        uint32 Changes() const { return m_uChanges; }

    private:
        // The index of the child name (size() when there is none), in the present order.
        std::size_t Find(std::string_view name) const;
        std::ptrdiff_t Index(std::string_view name) const { return static_cast<std::ptrdiff_t>(Find(name)); }
        Children& Sorted() const
        {
            if (m_uSorted != m_Children.size())
                MergeTail();
            return m_Children;
        }
        void MergeTail() const;
        void AppendPending(Children& pending, std::size_t from);
        // A repeated name of a load: a later value replaces, a later node merges, a later vector is ignored.
        static void FoldRepeated(Entry& first, Entry& later);
        void Add(std::string_view name);
        void RebuildKeys() const;

        mutable Children m_Children;
        // The first eight bytes of each child's name, in the children's order: most
        // comparisons of a search end on them without touching the names.
        mutable std::vector<uint64, xmlarena::NodeAllocator<uint64>> m_Keys;
        mutable std::size_t m_uSorted = 0; // the first m_uSorted children are in order
        mutable uint32 m_uChanges = 0;
        // Made in an arena: never swapped, since it tells where the node itself lives.
        bool m_bInArena = false;

        friend struct NodeRelease;
    };

    XML();
    virtual ~XML();
    XML(const XML&) = delete;
    XML& operator=(const XML&) = delete;

    // Merges the file's elements into the root. False when the file cannot be opened
    // (no record) or is damaged, truncated or not text (one record naming the file; the
    // document is left as it was). The read buffer is kept for the document's next load.
    bool LoadFile(const WString& path);
    // Writes the whole root, in the "COMP" container when m_bCompress is set. The file
    // is replaced through a temporary file, so a failed save keeps the previous one.
    // Plain text goes to the file in pieces of bounded size as it is produced.
    bool SaveFile(const WString& path);

    // The child node name of node (null: the root). A missing name is logged unless
    // optional; a name holding a value gives null without a record.
    Node* FindNode(Node* node, std::string_view name, bool optional = false);
    // A new empty child node; null when the name already exists in node (null: root).
    Node* CreateNode(std::string_view name, Node* node);
    // Releases every entry of node (null: the root).
    void Clear(Node* node);

    Node& GetRoot() { return m_Root; }
    static const char* GetSuffix(TagType type);

    // --- typed tags ------------------------------------------------------------------
    template <class T> static constexpr TagType TagTypeOf() { return xmltag::Of<T>(); }

    // Reads the scalar entry name of node (null: the root) into *out. Returns the node,
    // or null when the name is missing (logged unless optional) or holds another type,
    // a node or a vector (not logged); *out is then unchanged.
    template <class T, TagType Tag = xmltag::Of<T>()>
    requires xmltag::ValueOf<T, Tag>
    static Node* Read(Node* node, XML& document, const char* name, T* out, bool optional = false);

    // Creates or replaces the scalar entry name of node (null: the root); returns the node.
    template <class T, TagType Tag = xmltag::Of<T>()>
    requires xmltag::ValueOf<T, Tag>
    static Node* SetValue(XML& document, const char* name, const T& value, Node* node = nullptr);

    // A new empty vector entry name of node (null: the root); null, without a record,
    // when the name is already present.
    template <class T, TagType Tag = xmltag::Of<T>()>
    requires xmltag::ElementOf<T, Tag>
    static Entry* CreateVector(Node* node, XML& document, const char* name);

    // Writes one value through an open front: at once in streaming mode, otherwise into
    // the front's current node.
    template <class T, TagType Tag = xmltag::Of<T>()>
    requires xmltag::ValueOf<T, Tag>
    static bool Write(const char* name, XMLFile& file, const T& value);

    // A set of unsigned longs: tag name holding "size" and, when not empty, "set" with the
    // elements under their decimal index "0", "1", ..., all as unsigned int.
    static bool Write(const char* name, XMLFile& file, const std::set<uint32>& values);
    // Reads such a set; false when the tag, "size", "set" or an element is missing.
    static bool Read(const char* name, XMLFile& file, std::set<uint32>* out);

    bool m_bCompress = false;           // save in the "COMP" container
    bool m_bReleaseWhileWriting = true; // a save empties the tree as it writes it

private:
    void WriteNode(String& out, Node& node);
    void WriteIndent(String& out) const;
    // Hands the text written so far to the save's file, if it writes to one.
    void Flush(String& out);
    // The read buffer with room for at least bytes bytes; its first keep bytes are kept.
    char* ReadBuffer(std::size_t bytes, std::size_t keep);
    // Parses lower-cased text into the root; false (and a record) when it is damaged.
    bool ParseText(const WString& path, const char* text, std::size_t length);
    xmlarena::Arena* LoadArena();

    // Declared before the root: the root's nodes go before the memory they live in.
    std::unique_ptr<xmlarena::Arena, xmlarena::ArenaRelease> m_pArena;
    Node m_Root;
    uint32 m_uLevel = 0; // nesting level of the tree writer
    win32::FileWriter* m_pOutput = nullptr; // the file of a save in progress
    bool m_bOutputFailed = false;
    std::unique_ptr<char[]> m_pReadBuffer;
    std::size_t m_uReadCapacity = 0;
};
