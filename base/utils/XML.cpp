#include "base/utils/XML.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>
#include <tuple>
#include <type_traits>

#include "base/utils/Compression.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "base/utils/XMLValueText.h"
#include "platform/win32/Win32.h"

namespace xmlarena
{
// Runs of memory taken one after another. Emptied, the arena keeps one run of the size of
// all it had, so that loads of documents of one size take no fresh memory after the second.
class Arena
{
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena()
    {
        for (Run& run : m_Runs)
            ::operator delete(run.data, std::align_val_t(kRunAlign));
    }

    void* Allocate(std::size_t bytes, std::size_t align)
    {
        std::size_t at = (m_uUsed + align - 1) & ~(align - 1);
        if (m_Runs.empty() || at + bytes > m_Runs.back().size)
        {
            AddRun(bytes + align);
            at = 0;
        }
        m_uUsed = at + bytes;
        return m_Runs.back().data + at;
    }

    void Reset() noexcept
    {
        if (m_Runs.size() > 1 || (!m_Runs.empty() && m_Runs.back().size > kKeptLimit))
        {
            // The next load of this size finds one run that holds it all.
            const std::size_t total = m_uTaken;
            for (Run& run : m_Runs)
                ::operator delete(run.data, std::align_val_t(kRunAlign));
            m_Runs.clear();
            m_uTaken = 0;
            if (total <= kKeptLimit)
            {
                try
                {
                    AddRun(total);
                }
                catch (const std::bad_alloc&)
                {
                    // Taken again by the next load, in smaller runs.
                }
            }
        }
        m_uUsed = 0;
    }

private:
    static constexpr std::size_t kRunAlign = 64;
    static constexpr std::size_t kFirstRun = 64 * 1024;
    // A run larger than this is not kept for the next load.
    static constexpr std::size_t kKeptLimit = 32u * 1024 * 1024;

    struct Run
    {
        char* data;
        std::size_t size;
    };

    void AddRun(std::size_t bytes)
    {
        // Each run at least as large as all before it, so that a large document takes few.
        std::size_t size = m_uTaken > kFirstRun ? m_uTaken : kFirstRun;
        if (size < bytes)
            size = bytes;
        size = (size + kRunAlign - 1) & ~(kRunAlign - 1);
        m_Runs.reserve(m_Runs.size() + 1);
        m_Runs.push_back(Run{static_cast<char*>(::operator new(size, std::align_val_t(kRunAlign))), size});
        m_uTaken += size;
        m_uUsed = 0;
    }

    std::vector<Run> m_Runs;
    std::size_t m_uUsed = 0;  // of the last run
    std::size_t m_uTaken = 0; // all runs together
};

void* Allocate(Arena* arena, std::size_t bytes, std::size_t align)
{
    return arena->Allocate(bytes, align);
}

void ArenaRelease::operator()(Arena* arena) const noexcept
{
    delete arena;
}
} // namespace xmlarena

namespace
{
// Suffixes by tag type; the node type has none.
constexpr const char* kSuffixes[xmltag::kTagTypeCount] = {"",  "",   "l",  "s",  "c", "f",  "d",  "st", "wst",
                                                          "b", "ul", "us", "uc", "i", "ui", "ll", "ull"};

// Legitimate documents nest a handful of levels; the limit keeps a hostile file from
// exhausting the stack of the recursive writer and of the tree's release.
constexpr std::size_t kMaxDepth = 1000;

// A plain save writes its text to the file in pieces of about this size.
constexpr std::size_t kSaveBuffer = 64 * 1024;

// What follows the name in a value's tags: "." ["v"] suffix ">", by vector flag and type.
constexpr std::string_view kTagTails[2][xmltag::kTagTypeCount] = {
    {"", "", ".l>", ".s>", ".c>", ".f>", ".d>", ".st>", ".wst>", ".b>", ".ul>", ".us>", ".uc>", ".i>", ".ui>",
     ".ll>", ".ull>"},
    {"", "", ".vl>", ".vs>", ".vc>", ".vf>", ".vd>", ".vst>", ".vwst>", ".vb>", ".vul>", ".vus>", ".vuc>",
     ".vi>", ".vui>", ".vll>", ".vull>"},
};

constexpr bool TagTailsMatchSuffixes()
{
    for (int type = xmltag::TAG_LONG; type < xmltag::kTagTypeCount; ++type)
    {
        const std::string_view suffix = kSuffixes[type];
        const std::string_view scalar = kTagTails[0][type];
        const std::string_view vector = kTagTails[1][type];
        if (scalar.size() != suffix.size() + 2 || scalar.substr(0, 1) != "." ||
            scalar.substr(1, suffix.size()) != suffix || vector.size() != suffix.size() + 3 ||
            vector.substr(0, 2) != ".v" || vector.substr(2, suffix.size()) != suffix ||
            scalar.back() != '>' || vector.back() != '>')
            return false;
    }
    return true;
}
static_assert(TagTailsMatchSuffixes());

// Grows text by length bytes and returns where they go.
inline char* Extend(String& text, std::size_t length)
{
    const std::size_t old = text.size();
    text.resize(old + length);
    return text.data() + old;
}

inline char* Put(char* at, std::string_view piece)
{
    std::memcpy(at, piece.data(), piece.size());
    return at + piece.size();
}

// lead, name and tail in one piece.
void AppendTag(String& out, std::string_view lead, std::string_view name, std::string_view tail)
{
    Put(Put(Put(Extend(out, lead.size() + name.size() + tail.size()), lead), name), tail);
}

// The rest of a value line in one piece: "<" name tail value "</" name tail "\n".
void AppendValueLine(String& out, std::string_view name, std::string_view tail, std::string_view value)
{
    char* at = Extend(out, 4 + 2 * (name.size() + tail.size()) + value.size());
    *at++ = '<';
    at = Put(Put(Put(at, name), tail), value);
    *at++ = '<';
    *at++ = '/';
    at = Put(Put(at, name), tail);
    *at = '\n';
}

XML::TagType SuffixType(std::string_view suffix)
{
    // Called for every value of a file, so it decides by length and letters.
    switch (suffix.size())
    {
    case 1:
        switch (suffix[0])
        {
        case 'l':
            return XML::TAG_LONG;
        case 's':
            return XML::TAG_SHORT;
        case 'c':
            return XML::TAG_CHAR;
        case 'f':
            return XML::TAG_FLOAT;
        case 'd':
            return XML::TAG_DOUBLE;
        case 'b':
            return XML::TAG_BOOL;
        case 'i':
            return XML::TAG_INT;
        default:
            return XML::TAG_UNKNOWN;
        }
    case 2:
        if (suffix == "st")
            return XML::TAG_STRING;
        if (suffix == "ll")
            return XML::TAG_INT64;
        if (suffix[0] != 'u')
            return XML::TAG_UNKNOWN;
        switch (suffix[1])
        {
        case 'l':
            return XML::TAG_ULONG;
        case 's':
            return XML::TAG_USHORT;
        case 'c':
            return XML::TAG_UCHAR;
        case 'i':
            return XML::TAG_UINT;
        default:
            return XML::TAG_UNKNOWN;
        }
    case 3:
        if (suffix == "wst")
            return XML::TAG_WSTRING;
        if (suffix == "ull")
            return XML::TAG_UINT64;
        return XML::TAG_UNKNOWN;
    default:
        return XML::TAG_UNKNOWN;
    }
}

// Calls f with std::type_identity of the value type that holds the tag type.
template <class F> void WithValueType(XML::TagType type, F&& f)
{
    switch (type)
    {
    case XML::TAG_LONG:
    case XML::TAG_INT:
        f(std::type_identity<int32>{});
        break;
    case XML::TAG_SHORT:
        f(std::type_identity<int16>{});
        break;
    case XML::TAG_CHAR:
        f(std::type_identity<int8>{});
        break;
    case XML::TAG_FLOAT:
        f(std::type_identity<float>{});
        break;
    case XML::TAG_DOUBLE:
        f(std::type_identity<double>{});
        break;
    case XML::TAG_STRING:
        f(std::type_identity<String>{});
        break;
    case XML::TAG_WSTRING:
        f(std::type_identity<WString>{});
        break;
    case XML::TAG_BOOL:
        f(std::type_identity<bool>{});
        break;
    case XML::TAG_ULONG:
    case XML::TAG_UINT:
        f(std::type_identity<uint32>{});
        break;
    case XML::TAG_USHORT:
        f(std::type_identity<uint16>{});
        break;
    case XML::TAG_UCHAR:
        f(std::type_identity<uint8>{});
        break;
    case XML::TAG_INT64:
        f(std::type_identity<int64>{});
        break;
    case XML::TAG_UINT64:
        f(std::type_identity<uint64>{});
        break;
    default:
        break;
    }
}

template <class T> struct IsVector : std::false_type
{
};
template <class T> struct IsVector<STDvector<T>> : std::true_type
{
};

// Lower-cases the letters A to Z of text in place, sixteen bytes at a time, and returns
// the length of the text before its first zero byte (length when there is none).
std::size_t LowerCaseText(char* text, std::size_t length)
{
    using Bytes = uint8 __attribute__((vector_size(16)));
    std::size_t i = 0;
    for (; i + sizeof(Bytes) <= length; i += sizeof(Bytes))
    {
        Bytes bytes;
        std::memcpy(&bytes, text + i, sizeof bytes);
        const auto zero = bytes == 0;
        uint64 halves[2];
        std::memcpy(halves, &zero, sizeof halves);
        if (halves[0] | halves[1])
            break; // a zero byte: the rest goes one by one
        const auto upper = static_cast<Bytes>(static_cast<Bytes>(bytes - 'A') < 26);
        bytes += upper & 0x20;
        std::memcpy(text + i, &bytes, sizeof bytes);
    }
    for (; i < length; ++i)
    {
        if (text[i] == 0)
            return i;
        if (text[i] >= 'A' && text[i] <= 'Z')
            text[i] = static_cast<char>(text[i] + ('a' - 'A'));
    }
    return length;
}

// Prepares text as it arrives: lower-cased up to the first zero byte, behind which only
// zero bytes may follow. end is the text's length so far, npos while no zero byte was met.
struct TextPreparer
{
    std::size_t end = std::string_view::npos;
    bool binary = false;

    void Add(char* text, std::size_t from, std::size_t to)
    {
        if (end == std::string_view::npos)
        {
            const std::size_t length = LowerCaseText(text + from, to - from);
            if (length == to - from)
                return;
            end = from + length;
            from = end;
        }
        for (std::size_t i = from; i < to && !binary; ++i)
            binary = text[i] != 0;
    }
    std::size_t Length(std::size_t size) const { return end == std::string_view::npos ? size : end; }
};

// Byte-wise comparison of short texts without a library call.
inline bool SameBytes(const char* a, const char* b, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

inline bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && SameBytes(a.data(), b.data(), a.size());
}

// The name's first eight bytes as a big-endian number, zero-padded: numbers compare as
// the names' byte order does up to their eighth byte.
inline uint64 NameKey(std::string_view name)
{
    if (name.size() >= 8)
    {
        uint64 word;
        std::memcpy(&word, name.data(), 8);
        if constexpr (std::endian::native == std::endian::little)
            word = __builtin_bswap64(word);
        return word;
    }
    uint64 key = 0;
    const std::size_t count = name.size() < 8 ? name.size() : 8;
    for (std::size_t i = 0; i < count; ++i)
        key |= static_cast<uint64>(static_cast<uint8>(name[i])) << (56 - 8 * i);
    return key;
}

XML::Node* NewChildNode(XML::Entry& entry, xmlarena::Arena* arena = nullptr)
{
    if (arena)
        entry.m_Data = XML::NodePtr(new (xmlarena::Allocate(arena, sizeof(XML::Node), alignof(XML::Node)))
                                        XML::Node(arena));
    else
        entry.m_Data = XML::NodePtr(new XML::Node());
    entry.m_eType = XML::TAG_NODE;
    entry.m_bVector = false;
    return entry.GetNode();
}

bool IsBlank(const char* text, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
    {
        const char c = text[i];
        if (c != ' ' && (c < '\t' || c > '\r'))
            return false;
    }
    return true;
}

// The next "<" at or after from, or null. Between tags there is mostly a line feed and
// some indentation, and most values are short: eight bytes at a time at first, then the
// library's search for long value texts.
inline const char* FindOpen(const char* from, const char* end)
{
    constexpr uint64 ones = 0x0101010101010101ull;
    constexpr uint64 highs = 0x8080808080808080ull;
    constexpr uint64 pattern = ones * '<';
    const char* shortEnd = end - from > 64 ? from + 64 : end;
    for (; shortEnd - from >= 8; from += 8)
    {
        uint64 word;
        std::memcpy(&word, from, 8);
        const uint64 x = word ^ pattern;
        // The lowest marked byte is the first "<" (bytes are in little-endian order).
        const uint64 found = (x - ones) & ~x & highs;
        if (found)
            return from + (__builtin_ctzll(found) >> 3);
    }
    for (; from < shortEnd; ++from)
        if (*from == '<')
            return from;
    return from == end
               ? nullptr
               : static_cast<const char*>(std::memchr(from, '<', static_cast<std::size_t>(end - from)));
}

// The tag starting at open ("<"): its length up to and including ">", or 0 when the text
// ends first; slash tells whether it holds "/". Tags are short, so a plain loop beats a
// library call.
inline std::size_t ScanTag(const char* open, const char* end, bool& slash)
{
    slash = false;
    for (const char* p = open + 1; p < end; ++p)
    {
        if (*p == '>')
            return static_cast<std::size_t>(p - open) + 1;
        slash |= *p == '/';
    }
    return 0;
}

// The next child gathered for the innermost open node.
XML::Entry& AddPending(XML::Node::Children& pending, std::string_view name)
{
    pending.push_back(XML::Child{String(name.data(), name.size()), XML::Entry{}});
    return pending.back().second;
}

// Stores one value element "<name.[v]suffix>value</name.[v]suffix>" among the children
// gathered for the innermost open node.
void StoreValue(XML::Node::Children& pending, std::string_view inner, std::string_view value)
{
    const std::size_t dot = inner.rfind('.');
    const std::string_view name = dot == std::string_view::npos ? inner : inner.substr(0, dot);
    std::string_view suffix = dot == std::string_view::npos ? inner : inner.substr(dot + 1);
    const bool vector = !suffix.empty() && suffix[0] == 'v';
    if (vector)
        suffix.remove_prefix(1);
    const XML::TagType type = SuffixType(suffix);
    if (type == XML::TAG_UNKNOWN)
        return;

    if (vector)
    {
        if (type == XML::TAG_STRING || type == XML::TAG_WSTRING)
        {
            // Read from a file (a damaged one): at console level, since an error record ends the game.
            ErrorAt(u"XML", __LINE__)->Console(u"Nicht implementiert!");
            return;
        }
        XML::Entry& entry = AddPending(pending, name);
        WithValueType(type,
                      [&](auto id)
                      {
                          using T = typename decltype(id)::type;
                          if constexpr (!std::is_same_v<T, String> && !std::is_same_v<T, WString>)
                              xmltext::ParseVector(value, entry.m_Data.template emplace<STDvector<T>>());
                      });
        entry.m_eType = type;
        entry.m_bVector = true;
        return;
    }

    XML::Entry& entry = AddPending(pending, name);
    WithValueType(type,
                  [&](auto id)
                  {
                      using T = typename decltype(id)::type;
                      if constexpr (std::is_same_v<T, String>)
                          xmltext::ParseString(value, entry.m_Data.template emplace<String>());
                      else if constexpr (std::is_same_v<T, WString>)
                          xmltext::ParseWide(value, entry.m_Data.template emplace<WString>());
                      else
                          xmltext::ParseNumber(value, entry.m_Data.template emplace<T>());
                  });
    entry.m_eType = type;
    entry.m_bVector = false;
}

// Moves what a parse produced into a document that already held entries, by the same
// rules as the parse itself: values replace, nodes merge, vectors are kept.
void Merge(XML::Node& into, XML::Node& from)
{
    for (auto& [name, entry] : from)
    {
        const auto [found, inserted] = into.FindOrAdd(name);
        XML::Entry& target = *found;
        if (inserted || (!entry.m_bVector && entry.m_eType != XML::TAG_NODE))
        {
            target = std::move(entry);
            continue;
        }
        XML::Node* source = entry.GetNode();
        XML::Node* existing = target.GetNode();
        if (source && existing)
            Merge(*existing, *source);
    }
}

enum class ParseError
{
    None,
    Truncated,
    StrayText,
    TooDeep,
};

// Start tags, end tags and value texts; everything between tags is blank. A start tag
// directly followed by its own end tag is a value element; any other start tag opens a
// node, and any tag holding "/" closes the innermost open node (at the top level it is
// skipped).
// The parse's working lists, kept between loads so that a load takes no fresh memory for
// them; emptied when a parse ends, however it ends, since what they hold lives in the
// document's arena.
struct ParseLists
{
    STDvector<XML::Node*> stack;
    XML::Node::Children pending;
    STDvector<std::size_t> starts;

    ~ParseLists() = default;
    void Clear()
    {
        stack.clear();
        pending.clear();
        starts.clear();
    }
};

struct ParseListsInUse
{
    ParseLists& lists;
    ~ParseListsInUse() { lists.Clear(); }
};

ParseError Parse(const char* text, std::size_t length, XML::Node& root, xmlarena::Arena* arena)
{
    thread_local ParseLists s_lists;
    const ParseListsInUse inUse{s_lists};
    STDvector<XML::Node*>& stack = s_lists.stack;
    XML::Node* node = &root;
    // The children of every open node, the innermost's last, each node's from its start on:
    // a node gets its children at its end tag in one allocation, not grown one by one.
    XML::Node::Children& pending = s_lists.pending;
    STDvector<std::size_t>& starts = s_lists.starts;
    std::size_t pos = 0;
    for (;;)
    {
        const char* open = FindOpen(text + pos, text + length);
        const std::size_t openPos = open ? static_cast<std::size_t>(open - text) : length;
        if (!IsBlank(text + pos, openPos - pos))
            return ParseError::StrayText;
        if (!open)
        {
            if (!stack.empty())
                return ParseError::Truncated;
            root.Adopt(pending, 0);
            root.Settle();
            return ParseError::None;
        }
        bool slash = false;
        const std::size_t tagLength = ScanTag(open, text + length, slash);
        if (tagLength == 0)
            return ParseError::Truncated;
        const char* close = open + tagLength - 1;
        const std::size_t behind = openPos + tagLength;

        if (slash)
        {
            pos = behind;
            if (!stack.empty())
            {
                node->Adopt(pending, starts.back());
                starts.pop_back();
                node->Settle();
                node = stack.back();
                stack.pop_back();
            }
            continue;
        }

        // A start tag directly followed by its own end tag is a value element. The end
        // tag is compared with the expected text (its ">" included) instead of scanned.
        const char* next = FindOpen(text + behind, text + length);
        if (!next)
            return ParseError::Truncated;
        const std::string_view inner(open + 1, tagLength - 2);
        const std::size_t endTagLength = tagLength + 1;
        if (static_cast<std::size_t>(text + length - next) >= endTagLength && next[1] == '/' &&
            SameBytes(next + 2, open + 1, tagLength - 1))
        {
            StoreValue(pending, inner, std::string_view(close + 1, static_cast<std::size_t>(next - close - 1)));
            pos = static_cast<std::size_t>(next - text) + endTagLength;
            continue;
        }
        // Otherwise the start tag opens a node; the following tag is read next round.

        if (stack.size() >= kMaxDepth)
            return ParseError::TooDeep;
        XML::Node* child = NewChildNode(AddPending(pending, inner), arena);
        stack.push_back(node);
        starts.push_back(pending.size());
        node = child;
        pos = behind;
    }
}

// A damaged file is bad input that is refused and gone on from, not a fault of the program:
// a console record, where an error record would end the game.
void LogDamaged(const WString& path, const char16_t* reason)
{
    ErrorAt(u"XML", __LINE__)->ConsoleFormat(u"XML file \"#\" is damaged (#) and was not loaded", path, reason);
}

} // namespace

std::size_t XML::Node::Find(std::string_view name) const
{
    // Keys order as the names do. The search on the keys alone goes without branches: most
    // searches meet a different key at every step, and a mispredicted step costs more than
    // the comparison. Names whose keys tie are then told apart by the whole names.
    const uint64 key = NameKey(name);
    const uint64* keys = m_Keys.data();
    std::size_t low = 0;
    if (m_uSorted > 0)
    {
        const uint64* base = keys;
        for (std::size_t count = m_uSorted; count > 1;)
        {
            const std::size_t half = count / 2;
            base = base[half] < key ? base + half : base;
            count -= half;
        }
        low = static_cast<std::size_t>(base - keys) + (*base < key ? 1 : 0);
    }
    if (low < m_uSorted && keys[low] == key)
    {
        if (SameName(m_Children[low].first, name))
            return low;
        // Among the names of this key, by the whole names.
        std::size_t high = m_uSorted;
        while (low < high)
        {
            const std::size_t mid = low + (high - low) / 2;
            const uint64 at = keys[mid];
            if (at < key || (at == key && NameLess{}(m_Children[mid].first, name)))
                low = mid + 1;
            else
                high = mid;
        }
        if (low < m_uSorted && keys[low] == key && SameName(m_Children[low].first, name))
            return low;
    }
    for (std::size_t i = m_uSorted; i < m_Children.size(); ++i)
        if (keys[i] == key && SameName(m_Children[i].first, name))
            return i;
    return m_Children.size();
}

void XML::Node::Add(std::string_view name)
{
    m_Children.push_back(Child{String(name.data(), name.size()), Entry{}});
    m_Keys.push_back(NameKey(name));
    ++m_uChanges;
}

void XML::Node::RebuildKeys() const
{
    m_Keys.resize(m_Children.size());
    for (std::size_t i = 0; i < m_Children.size(); ++i)
        m_Keys[i] = NameKey(m_Children[i].first);
}

std::pair<XML::Entry*, bool> XML::Node::FindOrAdd(std::string_view name)
{
    // Files written by the tree writer list names in order: the common addition goes
    // straight to the end.
    const bool inOrder = m_uSorted == m_Children.size() &&
                         (m_Children.empty() || NameLess{}(m_Children.back().first, name));
    if (!inOrder)
    {
        const std::size_t at = Find(name);
        if (at != m_Children.size())
            return {&m_Children[at].second, false};
    }
    Add(name);
    if (inOrder)
    {
        ++m_uSorted;
        return {&m_Children.back().second, true};
    }
    const std::size_t tail = m_Children.size() - m_uSorted;
    if (tail <= 16 || tail * tail <= m_uSorted)
        return {&m_Children.back().second, true};
    MergeTail();
    return {&m_Children[Find(name)].second, true};
}

void XML::Node::MergeTail() const
{
    const auto byName = [](const Child& a, const Child& b) { return NameLess{}(a.first, b.first); };
    const auto middle = m_Children.begin() + static_cast<std::ptrdiff_t>(m_uSorted);
    std::sort(middle, m_Children.end(), byName);
    std::inplace_merge(m_Children.begin(), middle, m_Children.end(), byName);
    RebuildKeys();
    m_uSorted = m_Children.size();
    ++m_uChanges;
}

void XML::Node::Adopt(Children& pending, std::size_t from)
{
    if (from >= pending.size())
        return;
    if (!m_Children.empty())
    {
        AppendPending(pending, from);
        return;
    }
    // A node of a load starts empty: its children are ordered on their indices and each
    // moves once, straight to its place, a repeated name folded as Settle folds it.
    const std::size_t count = pending.size() - from;
    thread_local STDvector<uint64> s_pendingKeys;
    thread_local STDvector<uint32> s_pendingOrder;
    STDvector<uint64>& keys = s_pendingKeys;
    STDvector<uint32>& order = s_pendingOrder;
    keys.resize(count);
    order.resize(count);
    bool inOrder = true;
    for (std::size_t i = 0; i < count; ++i)
    {
        keys[i] = NameKey(pending[from + i].first);
        order[i] = static_cast<uint32>(i);
        if (i > 0 && inOrder)
            inOrder = keys[i - 1] < keys[i] ||
                      (keys[i - 1] == keys[i] && NameLess{}(pending[from + i - 1].first, pending[from + i].first));
    }
    if (!inOrder)
        std::sort(order.begin(), order.end(), [&](uint32 a, uint32 b) {
            if (keys[a] != keys[b])
                return keys[a] < keys[b];
            const std::string_view left = pending[from + a].first;
            const std::string_view right = pending[from + b].first;
            if (NameLess{}(left, right))
                return true;
            if (NameLess{}(right, left))
                return false;
            return a < b;
        });
    m_Children.reserve(count);
    m_Keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        Child& child = pending[from + order[i]];
        const uint64 key = keys[order[i]];
        if (!m_Children.empty() && m_Keys.back() == key && SameName(m_Children.back().first, child.first))
        {
            FoldRepeated(m_Children.back().second, child.second);
            continue;
        }
        m_Keys.push_back(key);
        m_Children.push_back(std::move(child));
    }
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(from), pending.end());
    m_uSorted = m_Children.size();
    ++m_uChanges;
}

void XML::Node::AppendPending(Children& pending, std::size_t from)
{
    m_Children.reserve(m_Children.size() + (pending.size() - from));
    m_Keys.reserve(m_Children.capacity());
    for (std::size_t i = from; i < pending.size(); ++i)
    {
        Child& child = pending[i];
        if (m_uSorted == m_Children.size() &&
            (m_Children.empty() || NameLess{}(m_Children.back().first, child.first)))
            ++m_uSorted;
        m_Keys.push_back(NameKey(child.first));
        m_Children.push_back(std::move(child));
    }
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(from), pending.end());
    ++m_uChanges;
}

void XML::Node::FoldRepeated(Entry& first, Entry& later)
{
    if (!later.m_bVector && later.m_eType != TAG_NODE)
        first = std::move(later);
    else if (first.GetNode() && later.GetNode())
        Merge(*first.GetNode(), *later.GetNode());
}

void XML::Node::Settle()
{
    if (m_uSorted == m_Children.size())
        return;
    if (m_Keys.size() != m_Children.size())
        RebuildKeys();
    const std::size_t count = m_Children.size();
    // The order is found on the children's indices, by their kept keys first, and then each
    // child moves once: sorted in place, a child and its entry moved many times. Ties keep
    // the file's order, so that a repeated name is folded in the order the file gave it.
    thread_local STDvector<uint32> s_order;
    thread_local STDvector<uint64> s_keys;
    STDvector<uint32>& order = s_order;
    order.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = static_cast<uint32>(i);
    std::sort(order.begin(), order.end(), [this](uint32 a, uint32 b) {
        if (m_Keys[a] != m_Keys[b])
            return m_Keys[a] < m_Keys[b];
        const std::string_view left = m_Children[a].first;
        const std::string_view right = m_Children[b].first;
        if (NameLess{}(left, right))
            return true;
        if (NameLess{}(right, left))
            return false;
        return a < b;
    });
    STDvector<uint64>& keys = s_keys;
    keys.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        keys[i] = m_Keys[order[i]];
    // Position i takes the child at order[i]; each cycle of the permutation through one spare.
    for (std::size_t i = 0; i < count; ++i)
    {
        if (order[i] == i)
            continue;
        Child spare = std::move(m_Children[i]);
        std::size_t at = i;
        for (;;)
        {
            const std::size_t from = order[at];
            order[at] = static_cast<uint32>(at);
            if (from == i)
            {
                m_Children[at] = std::move(spare);
                break;
            }
            m_Children[at] = std::move(m_Children[from]);
            at = from;
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        Child& child = m_Children[i];
        if (kept > 0 && keys[kept - 1] == keys[i] && m_Children[kept - 1].first == child.first)
        {
            FoldRepeated(m_Children[kept - 1].second, child.second);
            continue;
        }
        if (kept != i)
        {
            m_Children[kept] = std::move(child);
            keys[kept] = keys[i];
        }
        ++kept;
    }
    m_Children.erase(m_Children.begin() + static_cast<std::ptrdiff_t>(kept), m_Children.end());
    m_Keys.assign(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(kept));
    m_uSorted = m_Children.size();
    ++m_uChanges;
}

namespace
{
// About a loaded object's worth of lines: a larger node (a list of thousands) is walked
// child by child, and fetching all of it ahead would only push out what is in use.
constexpr std::size_t kPrefetchBytes = 8 * 1024;

void PrefetchBytes(const void* from, std::size_t bytes, std::size_t& budget)
{
    const std::size_t take = bytes < budget ? bytes : budget;
    const char* at = static_cast<const char*>(from);
    for (std::size_t offset = 0; offset < take; offset += 64)
        __builtin_prefetch(at + offset);
    budget -= take;
}
} // namespace

void XML::Node::Prefetch() const
{
    std::size_t budget = kPrefetchBytes;
    PrefetchBytes(m_Keys.data(), m_Keys.size() * sizeof(uint64), budget);
    PrefetchBytes(m_Children.data(), m_Children.size() * sizeof(Child), budget);
    for (std::size_t i = 0; i < m_Children.size() && budget > 0; ++i)
        if (const Node* inner = m_Children[i].second.GetNode())
        {
            PrefetchBytes(inner->m_Keys.data(), inner->m_Keys.size() * sizeof(uint64), budget);
            PrefetchBytes(inner->m_Children.data(), inner->m_Children.size() * sizeof(Child), budget);
        }
}

XML::Entry& XML::Node::at(std::string_view name)
{
    const std::size_t at = Find(name);
    if (at == m_Children.size())
        throw std::out_of_range("no such xml entry");
    return m_Children[at].second;
}

std::size_t XML::Node::erase(std::string_view name)
{
    const std::size_t at = Find(name);
    if (at == m_Children.size())
        return 0;
    m_Children.erase(m_Children.begin() + static_cast<std::ptrdiff_t>(at));
    m_Keys.erase(m_Keys.begin() + static_cast<std::ptrdiff_t>(at));
    if (at < m_uSorted)
        --m_uSorted;
    ++m_uChanges;
    return 1;
}

void XML::Node::clear() noexcept
{
    m_Children.clear();
    m_Keys.clear();
    m_uSorted = 0;
    ++m_uChanges;
}

void XML::Node::swap(Node& other) noexcept
{
    m_Children.swap(other.m_Children);
    m_Keys.swap(other.m_Keys);
    std::swap(m_uSorted, other.m_uSorted);
    ++m_uChanges;
    ++other.m_uChanges;
}

XML::XML() = default;

XML::~XML()
{
    Clear(nullptr);
}

const char* XML::GetSuffix(TagType type)
{
    return type >= 0 && type < xmltag::kTagTypeCount ? kSuffixes[type] : "";
}

bool XML::LoadFile(const WString& path)
{
    std::FILE* file = win32::OpenRegularFile(path);
    if (!file)
        return false;

    std::size_t capacity = 0;
    if (std::fseek(file, 0, SEEK_END) == 0)
    {
        const long end = std::ftell(file);
        if (end > 0)
            capacity = static_cast<std::size_t>(end);
        std::rewind(file);
    }
    // One byte more than the file, so that the loop sees the end without growing.
    char* data = ReadBuffer(capacity + 1, 0);
    capacity = m_uReadCapacity;
    // Plain text is prepared chunk by chunk right after reading, while it is still in the
    // cache; a "COMP" file is prepared after unpacking.
    constexpr std::size_t kChunk = 1 << 18;
    TextPreparer preparer;
    bool packed = false;
    std::size_t size = 0;
    bool readError = false;
    for (;;)
    {
        if (size == capacity)
        {
            data = ReadBuffer(capacity * 2, size);
            capacity = m_uReadCapacity;
        }
        const std::size_t want = capacity - size < kChunk ? capacity - size : kChunk;
        const std::size_t got = std::fread(data + size, 1, want, file);
        if (size == 0)
            packed = Compression::HasMagic(data, got);
        if (!packed)
            preparer.Add(data, size, size + got);
        size += got;
        if (got < want)
        {
            readError = std::ferror(file) != 0;
            if (readError || got == 0)
                break;
        }
    }
    std::fclose(file);
    if (readError)
    {
        LogDamaged(path, u"it cannot be read");
        return false;
    }

    if (packed)
    {
        const uint64 packed = size - Compression::kMagicSize;
        Compression unpacker;
        if (packed > UINT32_MAX ||
            !unpacker.Decompress(data + Compression::kMagicSize, static_cast<uint32>(packed)))
        {
            LogDamaged(path, u"the compressed data does not unpack");
            return false;
        }
        size = unpacker.GetUnpackedSize();
        data = ReadBuffer(size + 1, 0);
        if (size)
            std::memcpy(data, unpacker.GetData(), size);
        preparer.Add(data, 0, size);
    }
    if (preparer.binary)
    {
        LogDamaged(path, u"not a text file");
        return false;
    }
    return ParseText(path, data, preparer.Length(size));
}

char* XML::ReadBuffer(std::size_t bytes, std::size_t keep)
{
    if (bytes > m_uReadCapacity)
    {
        auto grown = std::make_unique_for_overwrite<char[]>(bytes);
        if (keep)
            std::memcpy(grown.get(), m_pReadBuffer.get(), keep);
        m_pReadBuffer = std::move(grown);
        m_uReadCapacity = bytes;
    }
    return m_pReadBuffer.get();
}

bool XML::ParseText(const WString& path, const char* text, std::size_t length)
{
    xmlarena::Arena* arena = LoadArena();
    Node parsed(arena);
    switch (Parse(text, length, parsed, arena))
    {
    case ParseError::None:
        break;
    case ParseError::Truncated:
        LogDamaged(path, u"the text ends inside an element");
        return false;
    case ParseError::StrayText:
        LogDamaged(path, u"text outside of the tags");
        return false;
    case ParseError::TooDeep:
        LogDamaged(path, u"tags nested too deeply");
        return false;
    }
    if (m_Root.empty())
        m_Root.swap(parsed);
    else
        Merge(m_Root, parsed);
    return true;
}

bool XML::SaveFile(const WString& path)
{
    m_uLevel = 0;
    bool written = false;
    if (m_bCompress)
    {
        // The container is made from the whole text.
        String text;
        WriteNode(text, m_Root);
        Compression packer;
        if (text.size() > UINT32_MAX || !packer.Compress(text.data(), static_cast<uint32>(text.size())))
        {
            ErrorAt(u"XML", __LINE__)->ConsoleFormat(u"Compression Failt: '#'", path);
            return false;
        }
        String().swap(text);
        auto fill = [&packer](win32::FileWriter& file) {
            return file.Write("COMP", Compression::kMagicSize) &&
                   file.Write(packer.GetData(), packer.GetSize());
        };
        written = win32::WriteFileReplaceWith(path, fill);
    }
    else
    {
        // The text goes out in pieces, so that a large document never has its whole text in
        // memory; the file only replaces the old one when every piece was written.
        std::exception_ptr failure;
        auto fill = [this, &failure](win32::FileWriter& file)
        {
            m_pOutput = &file;
            m_bOutputFailed = false;
            try
            {
                String out;
                out.reserve(kSaveBuffer + kSaveBuffer / 4);
                WriteNode(out, m_Root);
                Flush(out);
            }
            catch (...)
            {
                // Raised again once the temporary file is gone.
                failure = std::current_exception();
                m_bOutputFailed = true;
            }
            m_pOutput = nullptr;
            return !m_bOutputFailed;
        };
        written = win32::WriteFileReplaceWith(path, fill);
        if (failure)
            std::rethrow_exception(failure);
        // Without a file the tree was not written; a save empties it all the same.
        if (m_bReleaseWhileWriting)
            m_Root.clear();
    }
    if (!written)
    {
        ErrorAt(u"XML", __LINE__)->ConsoleFormat(u"File \"#\" cannot be opened to write", path);
        return false;
    }
    return true;
}

void XML::Flush(String& out)
{
    if (m_pOutput && !m_bOutputFailed)
        m_bOutputFailed = !m_pOutput->Write(out.data(), out.size());
    out.clear();
}

void XML::WriteIndent(String& out) const
{
    out.append(m_uLevel, ' ');
}

void XML::WriteNode(String& out, Node& node)
{
    for (Child& child : node)
    {
        const String& name = child.first;
        Entry& entry = child.second;
        if (Node* inner = entry.GetNode())
        {
            WriteIndent(out);
            AppendTag(out, "<", name, ">\n");
            ++m_uLevel;
            WriteNode(out, *inner);
            --m_uLevel;
            WriteIndent(out);
            AppendTag(out, "</", name, ">\n");
        }
        else if (entry.m_eType >= TAG_LONG && entry.m_eType < xmltag::kTagTypeCount)
        {
            // Tag and value text go out in one piece when the value is a number, the most
            // common case; other values are appended between the tags.
            const std::string_view tail = kTagTails[entry.m_bVector][entry.m_eType];
            char number[xmltext::kNumberChars];
            std::size_t numberLength = 0;
            bool isNumber = false;
            std::visit(
                [&](const auto& value)
                {
                    using V = std::decay_t<decltype(value)>;
                    if constexpr (std::is_arithmetic_v<V>)
                    {
                        numberLength =
                            static_cast<std::size_t>(xmltext::FormatNumber(number, value) - number);
                        isNumber = true;
                    }
                },
                entry.m_Data);
            WriteIndent(out);
            if (isNumber)
            {
                AppendValueLine(out, name, tail, std::string_view(number, numberLength));
            }
            else
            {
                AppendTag(out, "<", name, tail);
                std::visit(
                    [&](const auto& value)
                    {
                        using V = std::decay_t<decltype(value)>;
                        if constexpr (std::is_same_v<V, String>)
                            xmltext::AppendString(out, value);
                        else if constexpr (std::is_same_v<V, WString>)
                            xmltext::AppendWide(out, value);
                        else if constexpr (IsVector<V>::value)
                            xmltext::AppendVector(out, value);
                    },
                    entry.m_Data);
                AppendTag(out, "</", name, tail);
                out += '\n';
            }
        }
        // A value's memory goes right after it is written, the names with their node.
        if (m_bReleaseWhileWriting)
            entry.m_Data = std::monostate{};
        if (m_pOutput && out.size() >= kSaveBuffer)
            Flush(out);
    }
    if (m_bReleaseWhileWriting)
        node.clear();
}

XML::Node* XML::FindNode(Node* node, std::string_view name, bool optional)
{
    if (!node)
        node = &m_Root;
    const auto it = node->find(name);
    if (it == node->end())
    {
        if (!optional)
            ErrorAt(u"XML", __LINE__)->ConsoleFormat(u"xml-tag # not found", name);
        return nullptr;
    }
    return it->second.GetNode();
}

XML::Node* XML::CreateNode(std::string_view name, Node* node)
{
    if (!node)
        node = &m_Root;
    const auto [entry, inserted] = node->FindOrAdd(name);
    return inserted ? NewChildNode(*entry) : nullptr;
}

void XML::Clear(Node* node)
{
    if (node && node != &m_Root)
    {
        node->clear();
        return;
    }
    // The whole document goes at once: the root lets go of arrays it may hold in the arena
    // before the arena's runs are taken back.
    Node().swap(m_Root);
    if (m_pArena)
        m_pArena->Reset();
}

xmlarena::Arena* XML::LoadArena()
{
    if (!m_pArena)
        m_pArena.reset(new xmlarena::Arena);
    return m_pArena.get();
}

void XML::NodeRelease::operator()(Node* node) const noexcept
{
    if (!node)
        return;
    if (node->m_bInArena)
        node->~Node();
    else
        delete node;
}

template <class T, XML::TagType Tag>
requires xmltag::ValueOf<T, Tag> XML::Node* XML::Read(Node* node, XML& document, const char* name, T* out,
                                                      bool optional)
{
    if (!node)
        node = &document.m_Root;
    if (!name)
        return nullptr;
    const auto it = node->find(std::string_view(name));
    if (it == node->end())
    {
        if (!optional)
            ErrorAt(u"XML", 235)->ConsoleFormat(u"xml-tag # not found", name);
        return nullptr;
    }
    Entry& entry = it->second;
    T* value = entry.m_eType == Tag ? entry.GetValue<T>() : nullptr;
    if (!value)
        return nullptr;
    if (out)
        *out = *value;
    return node;
}

template <class T, XML::TagType Tag>
requires xmltag::ValueOf<T, Tag> XML::Node* XML::SetValue(XML& document, const char* name, const T& value,
                                                          Node* node)
{
    if (!node)
        node = &document.m_Root;
    if (!name)
        return nullptr;
    Entry& entry = *node->FindOrAdd(name).first;
    T* existing = entry.m_eType == Tag ? entry.GetValue<T>() : nullptr;
    if (existing)
        *existing = value;
    else
    {
        entry.m_Data.template emplace<T>(value);
        entry.m_eType = Tag;
        entry.m_bVector = false;
    }
    return node;
}

template <class T, XML::TagType Tag>
requires xmltag::ElementOf<T, Tag> XML::Entry* XML::CreateVector(Node* node, XML& document, const char* name)
{
    if (!node)
        node = &document.m_Root;
    if (!name)
        return nullptr;
    const auto [added, inserted] = node->FindOrAdd(name);
    if (!inserted)
        return nullptr;
    Entry& entry = *added;
    entry.m_Data.template emplace<STDvector<T>>();
    entry.m_eType = Tag;
    entry.m_bVector = true;
    return &entry;
}

template <class T, XML::TagType Tag>
requires xmltag::ValueOf<T, Tag>
bool XML::Write(const char* name, XMLFile& file, const T& value)
{
    if (file.GetMode() == XMLFile::MODE_STREAM)
        return file.GetWriter().WriteTag<T, Tag>(name, value);
    return SetValue<T, Tag>(file.GetDocument(), name, value, file.GetCurrentNode()) != nullptr;
}

bool XML::Write(const char* name, XMLFile& file, const std::set<uint32>& values)
{
    if (!file.EnterTag(name))
        return false;
    bool ok = Write<uint32, TAG_UINT>("size", file, static_cast<uint32>(values.size()));
    if (!values.empty())
    {
        if (file.EnterTag("set"))
        {
            uint32 index = 0;
            for (const uint32 value : values)
            {
                char text[16];
                *std::to_chars(text, text + sizeof text - 1, index++).ptr = 0;
                ok = Write<uint32, TAG_UINT>(text, file, value) && ok;
            }
            ok = file.LeaveTag() && ok;
        }
        else
            ok = false;
    }
    return file.LeaveTag() && ok;
}

bool XML::Read(const char* name, XMLFile& file, std::set<uint32>* out)
{
    if (!file.EnterTag(name))
        return false;
    uint32 count = 0;
    bool ok = file.Read<uint32, TAG_UINT>("size", &count);
    if (ok && count != 0)
    {
        if (file.EnterTag("set"))
        {
            for (uint32 index = 0; index < count; ++index)
            {
                char text[16];
                *std::to_chars(text, text + sizeof text - 1, index).ptr = 0;
                uint32 value = 0;
                if (!file.Read<uint32, TAG_UINT>(text, &value))
                {
                    ok = false;
                    break;
                }
                if (out)
                    out->insert(value);
            }
            file.LeaveTag();
        }
        else
            ok = false;
    }
    file.LeaveTag();
    return ok;
}

#define XML_VALUE_MEMBERS(T, TAG)                                                                            \
    template XML::Node* XML::Read<T, TAG>(Node*, XML&, const char*, T*, bool);                               \
    template XML::Node* XML::SetValue<T, TAG>(XML&, const char*, const T&, Node*);                           \
    template bool XML::Write<T, TAG>(const char*, XMLFile&, const T&);
#define XML_ELEMENT_MEMBERS(T, TAG) template XML::Entry* XML::CreateVector<T, TAG>(Node*, XML&, const char*);
XML_FOR_EACH_VALUE(XML_VALUE_MEMBERS)
XML_FOR_EACH_ELEMENT(XML_ELEMENT_MEMBERS)
#undef XML_VALUE_MEMBERS
#undef XML_ELEMENT_MEMBERS
