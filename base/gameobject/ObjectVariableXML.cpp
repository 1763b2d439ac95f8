#include "base/gameobject/ObjectVariableXML.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <type_traits>

#include "base/gameobject/AvatarSet.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/XMLFile.h"

namespace
{
// Declared in the data types too but set by the game, so the save keeps them: the player an
// object belongs to, whether the computer runs the airline, the game's difficulty and the
// state an object is in (without its state a loaded actor belongs to no location), the
// airline's home airport the new game chose (without it a loaded airline is at its preset's)
// the free game's switches of sabotage and random events (without them a loaded free game
// plays by its preset's rules), the colour the player gave the first texture set (without
// it a loaded object wears its data's), whether the player left a shop, home or upgrade
// open (without it a loaded one is as its data have it) and the look the player chose from
// an object's texture list (without it a painted airliner comes back as delivered).
constexpr const char* kSetByTheGame[] = {"playernumber",   "npc",        "difficultylevel",
                                         "appstate",       "homeportname", "nosabotage",
                                         "norandomevents", "colorfortexset0", "open",
                                         "textureindex"};
// Declared too, but each object's own and grown in play: the avatar's experience (its three
// bars and their levels) and an animal's trained feats. A level or a save gives them to the
// objects it holds them for, whether or not the object's data have them.
constexpr const char* kGrownFloats[] = {"satemergency", "satcare", "sattrain", "satpesade", "sattrainrun"};
constexpr const char* kGrownLevels[] = {"experiencelevelemergency", "experiencelevelcare",
                                        "experienceleveltrain"};

template <std::size_t N> bool IsAmong(const char* const (&names)[N], const String& name)
{
    return std::any_of(std::begin(names), std::end(names), [&](const char* kept) { return name == kept; });
}

bool IsGrownInPlay(const String& name)
{
    return IsAmong(kGrownFloats, name) || IsAmong(kGrownLevels, name);
}

// Names the data types declare come from the parameter files, never from a save.
bool IsDataParameterName(const String& name)
{
    return !IsAmong(kSetByTheGame, name) && !IsGrownInPlay(name) && !DATA()->GetDataType(name).empty();
}

// Kept by the save, but missing from the files written before it was: no record when absent.
bool IsOptionalInFilesName(const String& name)
{
    return name == "appstate" || name == "homeportname" || name == "nosabotage" || name == "norandomevents" ||
        name == "colorfortexset0" || name == "open" || name == "textureindex" || IsGrownInPlay(name);
}

// Every save and load asks both questions of every variable of every object, each answer a
// type look-up and a row of name comparisons: they are kept per key, until the registry is
// made again or the declared types change.
enum NameRole : uint8
{
    kRoleKnown = 1,
    kRoleDataParameter = 2,
    kRoleOptional = 4,
};

struct NameRoles
{
    STDvector<uint8> roles; // by key
    uint32 registries = 0;
    uint32 typeChanges = 0;
};

uint8 ComputeRole(const String& name)
{
    return static_cast<uint8>(kRoleKnown | (IsDataParameterName(name) ? kRoleDataParameter : 0) |
                              (IsOptionalInFilesName(name) ? kRoleOptional : 0));
}

// Keys are positions in the registry's list; one beyond any list's likely length (the key of
// no name among them) is answered without being kept.
constexpr uint32 kKeptKeys = 1u << 20;

uint8 RoleOf(HashKey key, const String& name)
{
    thread_local NameRoles s_kept;
    if (s_kept.registries != HashKeyCache::GetRegistryCount() || s_kept.typeChanges != DataImpl::GetTypeChanges())
    {
        s_kept.roles.clear();
        s_kept.registries = HashKeyCache::GetRegistryCount();
        s_kept.typeChanges = DataImpl::GetTypeChanges();
    }
    const uint32 index = key.GetKey();
    if (index >= kKeptKeys)
        return ComputeRole(name);
    if (index >= s_kept.roles.size())
        s_kept.roles.resize(static_cast<std::size_t>(index) + 1, 0);
    uint8& role = s_kept.roles[index];
    if (!(role & kRoleKnown))
        role = ComputeRole(name);
    return role;
}

bool IsDataParameter(HashKey key, const String& name)
{
    return (RoleOf(key, name) & kRoleDataParameter) != 0;
}

bool IsOptionalInFiles(HashKey key, const String& name)
{
    return (RoleOf(key, name) & kRoleOptional) != 0;
}

WString FileOf(const XMLFile& xml)
{
    return xml.GetFileName();
}

void ReportDamage(const XMLFile& xml, const GameObject& object, const String& variable, const char* part)
{
    ErrorAt(u"GameObject", __LINE__)
        ->ConsoleFormat(
            u"Damaged save \"#\": \"#\" of object \"#\" lacks \"#\"; it and the following variables "
            u"of its type keep their values.",
            FileOf(xml), variable, object.GetName(), String(part));
}

void ReportBadSize(const XMLFile& xml, const GameObject& object, const String& variable, int32 size)
{
    ErrorAt(u"GameObject", __LINE__)
        ->ConsoleFormat(u"Damaged save \"#\": vector \"#\" of object \"#\" claims # elements; it keeps its "
                        u"values.",
                        FileOf(xml), variable, object.GetName(), size);
}

// In the tree modes an update finds the tag of an earlier save; it is emptied so that
// no element of the old value survives (a vector entry cannot be created twice).
void ClearCurrentTag(XMLFile& xml)
{
    if (xml.GetMode() != XMLFile::MODE_STREAM && xml.GetCurrentNode())
        xml.GetDocument().Clear(xml.GetCurrentNode());
}

// --- per type descriptions ------------------------------------------------------------------

// A scalar written as one typed tag. Int and the two code types are stored as long tags.
template <VariableType V> struct ScalarTag
{
    using Stored = VariableStorageT<V>;
    using Tagged = Stored;
    static constexpr XML::TagType kTag = xmltag::Of<Stored>();
};
template <VariableType V>
requires(V == VAR_INT || V == VAR_ANIMCODE || V == VAR_NEEDCODE) struct ScalarTag<V>
{
    using Stored = VariableStorageT<V>;
    using Tagged = int32;
    static constexpr XML::TagType kTag = XML::TAG_LONG;
};

// A vector of numbers stored as one binary tag; int and the code types as int elements.
template <VariableType V> struct BinaryVector
{
    using Stored = typename VariableStorageT<V>::value_type;
    using Element = Stored;
    static constexpr XML::TagType kTag = xmltag::Of<Element>();
};
template <VariableType V>
requires(V == VAR_INT_VECTOR || V == VAR_ANIMCODE_VECTOR || V == VAR_NEEDCODE_VECTOR) struct BinaryVector<V>
{
    using Stored = typename VariableStorageT<V>::value_type;
    using Element = int32;
    static constexpr XML::TagType kTag = XML::TAG_INT;
};

// The parts of a compound value, written and read as tags of one type.
struct PointParts
{
    using Part = float;
    static constexpr const char* kNames[] = {"x", "y", "z"};
    static float Get(const NiPoint3& p, std::size_t i) { return i == 0 ? p.x : i == 1 ? p.y : p.z; }
    static void Set(NiPoint3& p, const float* v) { p = NiPoint3(v[0], v[1], v[2]); }
};
// Light colours may leave 0 to 1, and a packed byte would lose them: three floats as they are.
struct ColorParts
{
    using Part = float;
    static constexpr const char* kNames[] = {"r", "g", "b"};
    static float Get(const NiColor& c, std::size_t i) { return i == 0 ? c.r : i == 1 ? c.g : c.b; }
    static void Set(NiColor& c, const float* v) { c = NiColor(v[0], v[1], v[2]); }
};
struct MatrixParts
{
    using Part = float;
    // Row index, "x", column index; row by row.
    static constexpr const char* kNames[] = {"0x0", "0x1", "0x2", "1x0", "1x1", "1x2", "2x0", "2x1", "2x2"};
    static float Get(const NiRotMatrix& m, std::size_t i)
    {
        return m.GetEntry(static_cast<int>(i / 3), static_cast<int>(i % 3));
    }
    static void Set(NiRotMatrix& m, const float* v)
    {
        for (std::size_t i = 0; i < 9; ++i)
            m.SetEntry(static_cast<int>(i / 3), static_cast<int>(i % 3), v[i]);
    }
};
struct PositionParts
{
    using Part = int32;
    static constexpr const char* kNames[] = {"x", "y", "cell"};
    static int32 Get(const cPosition& p, std::size_t i) { return i == 0 ? p.x : i == 1 ? p.y : p.cell; }
    static void Set(cPosition& p, const int32* v) { p = cPosition(v[0], v[1], v[2]); }
};

uint32 PackColor(const NiColorA& color)
{
    const auto channel = [](float value) -> uint32
    {
        const double scaled = static_cast<double>(value) * 255.0;
        // Truncated toward zero, low 8 bits; a value no integer holds counts as 0.
        if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.0e18)
            return 0;
        return static_cast<uint32>(static_cast<int64>(scaled) & 0xFF);
    };
    return channel(color.a) << 24 | channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
}

NiColorA UnpackColor(uint32 packed)
{
    return NiColorA(static_cast<float>((packed >> 16) & 255) / 255.0f,
                    static_cast<float>((packed >> 8) & 255) / 255.0f,
                    static_cast<float>(packed & 255) / 255.0f, static_cast<float>(packed >> 24) / 255.0f);
}

String HexOf(const String& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    String text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes)
    {
        const auto byte = static_cast<uint8>(c);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

int32 HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// False for text that is not pairs of hex digits.
bool BytesOf(const String& text, String& bytes)
{
    if (text.size() % 2 != 0)
        return false;
    bytes.clear();
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2)
    {
        const int32 high = HexDigit(text[i]);
        const int32 low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes += static_cast<char>(high << 4 | low);
    }
    return true;
}

// --- saving ---------------------------------------------------------------------------------

// Writes the values through the open front; a streaming front's writer is called straight,
// with the lengths of the names the key table keeps.
class Saver
{
public:
    Saver(const GameObject& object, XMLFile& xml, const ObjectVariableXML::Overlay* overlay)
        : m_object(object), m_xml(xml), m_overlay(overlay),
          m_writer(xml.GetMode() == XMLFile::MODE_STREAM ? &xml.GetWriter() : nullptr)
    {
    }

    template <VariableType V> bool Scalars()
    {
        using Desc = ScalarTag<V>;
        for (const auto& [key, variable] : m_object.GetTable<V>())
        {
            const String& name = HashKeyCache::GetName(key);
            if (IsDataParameter(key, name))
                continue;
            const auto value = static_cast<typename Desc::Tagged>(Written<V>(key, variable.m_Value));
            if (!Put<typename Desc::Tagged, Desc::kTag>(name, value))
                return false;
        }
        return true;
    }

    bool Colors()
    {
        for (const auto& [key, variable] : m_object.GetTable<VAR_COLORA>())
        {
            const String& name = HashKeyCache::GetName(key);
            if (!IsDataParameter(key, name) && !Put<uint32, XML::TAG_ULONG>(name, PackColor(variable.m_Value)))
                return false;
        }
        return true;
    }

    // Points, matrices and positions: a tag holding one tag per part.
    template <VariableType V, class Parts> bool Compounds()
    {
        using Part = typename Parts::Part;
        for (const auto& [key, variable] : m_object.GetTable<V>())
        {
            const String& name = HashKeyCache::GetName(key);
            if (IsDataParameter(key, name))
                continue;
            if (!Enter(name))
                return false;
            bool ok = true;
            for (std::size_t i = 0; ok && i < std::size(Parts::kNames); ++i)
                ok = Put<Part, xmltag::Of<Part>()>(kPartNames<Parts>[i], Parts::Get(variable.m_Value, i));
            ok = m_xml.LeaveTag() && ok;
            if (!ok)
                return false;
        }
        return true;
    }

    template <VariableType V> bool Binaries()
    {
        using Desc = BinaryVector<V>;
        using Element = typename Desc::Element;
        for (const auto& [key, variable] : m_object.GetTable<V>())
        {
            const String& name = HashKeyCache::GetName(key);
            if (IsDataParameter(key, name))
                continue;
            if (!Enter(name))
                return false;
            ClearCurrentTag(m_xml);
            const auto& values = Written<V>(key, variable.m_Value);
            bool ok = Put<int32, XML::TAG_LONG>("size", static_cast<int32>(values.size()));
            // Without the binary tag the elements are left out; the tag still closes.
            if (ok && m_xml.BeginVector<Element, Desc::kTag>("btag"))
            {
                // Elements stored as they are written go down at once.
                bool whole = false;
                if constexpr (std::is_same_v<typename Desc::Stored, Element> && !std::is_same_v<Element, bool>)
                {
                    whole = m_writer != nullptr;
                    if (whole)
                        ok = m_writer->WriteElements(values.data(), values.size());
                }
                for (std::size_t i = 0; !whole && ok && i < values.size(); ++i)
                    ok = m_xml.AddElement<Element, Desc::kTag>(static_cast<Element>(values[i]));
            }
            ok = m_xml.LeaveTag() && ok;
            if (!ok)
                return false;
        }
        return true;
    }

    // One tag per element, named by its index; a failed element is left out.
    template <VariableType V> bool Texts()
    {
        using Element = typename VariableStorageT<V>::value_type;
        for (const auto& [key, variable] : m_object.GetTable<V>())
        {
            const String& name = HashKeyCache::GetName(key);
            if (IsDataParameter(key, name))
                continue;
            if (!Enter(name))
                return false;
            ClearCurrentTag(m_xml);
            const auto& values = variable.m_Value;
            const bool ok = Put<int32, XML::TAG_LONG>("size", static_cast<int32>(values.size()));
            for (std::size_t i = 0; ok && i < values.size(); ++i)
            {
                char index[24];
                *std::to_chars(index, index + sizeof index - 1, i).ptr = 0;
                Put<Element, xmltag::Of<Element>()>(index, values[i]);
            }
            if (!m_xml.LeaveTag() || !ok)
                return false;
        }
        return true;
    }

    bool Path()
    {
        const PathEnginePath* path = m_overlay && !m_overlay->path ? nullptr : m_object.GetPath();
        String bytes;
        if (!path || !GameObjectHost::Get()->WritePath(path, bytes))
            return true;
        return XML::Write<String>("path", m_xml, HexOf(bytes));
    }

private:
    // The part names with their lengths.
    template <class Parts>
    static constexpr auto kPartNames = []
    {
        std::array<std::string_view, std::size(Parts::kNames)> names{};
        for (std::size_t i = 0; i < names.size(); ++i)
            names[i] = Parts::kNames[i];
        return names;
    }();

    template <class T, XML::TagType Tag> bool Put(const String& name, const T& value)
    {
        if (m_writer)
            return m_writer->WriteTag<T, Tag>(std::string_view(name), value);
        return XML::Write<T, Tag>(name.c_str(), m_xml, value);
    }
    // name is a whole literal, so its data end with a zero.
    template <class T, XML::TagType Tag> bool Put(std::string_view name, const T& value)
    {
        if (m_writer)
            return m_writer->WriteTag<T, Tag>(name, value);
        return XML::Write<T, Tag>(name.data(), m_xml, value);
    }
    template <class T, XML::TagType Tag> bool Put(const char* name, const T& value)
    {
        return m_writer ? m_writer->WriteTag<T, Tag>(name, value) : XML::Write<T, Tag>(name, m_xml, value);
    }
    bool Enter(const String& name)
    {
        return m_writer ? m_writer->OpenTag(name) : m_xml.EnterTag(name.c_str());
    }

    // The overlay's value of key where it has one, else the object's own.
    template <VariableType V, class T> const T& Written(HashKey key, const T& value) const
    {
        if constexpr (V == VAR_ULONG || V == VAR_ULONG_VECTOR)
        {
            if (!m_overlay)
                return value;
            const auto& rows = [this]() -> const auto& {
                if constexpr (V == VAR_ULONG)
                    return m_overlay->ids;
                else
                    return m_overlay->idLists;
            }();
            for (const auto& [rowKey, rowValue] : rows)
                if (rowKey == key)
                    return rowValue;
        }
        return value;
    }

    const GameObject& m_object;
    XMLFile& m_xml;
    const ObjectVariableXML::Overlay* m_overlay;
    XMLSave* m_writer; // the streaming front's writer, else null
};

// --- loading --------------------------------------------------------------------------------

class Loader
{
public:
    Loader(GameObject& object, XMLFile& xml) : m_object(object), m_xml(xml) {}

    template <VariableType V> void Scalars()
    {
        using Desc = ScalarTag<V>;
        for (auto& [key, variable] : m_object.GetTable<V>())
        {
            const String& name = HashKeyCache::GetName(key);
            if (IsDataParameter(key, name))
                continue;
            const bool optional = IsOptionalInFiles(key, name);
            if constexpr (std::same_as<typename Desc::Tagged, typename Desc::Stored>)
                m_xml.Read<typename Desc::Stored, Desc::kTag>(name.c_str(), &variable.m_Value, optional);
            else
            {
                int32 value = 0;
                if (m_xml.Read<int32, Desc::kTag>(name.c_str(), &value, optional))
                    variable.m_Value = static_cast<typename Desc::Stored>(value);
            }
        }
    }

    // The grown values the object lacks but the file holds join the object.
    template <VariableType V, std::size_t N> void Grown(const char* const (&names)[N])
    {
        using Desc = ScalarTag<V>;
        for (const char* name : names)
        {
            typename Desc::Stored value{};
            if (!m_object.HasVariable<typename Desc::Stored, V>(name) &&
                m_xml.Read<typename Desc::Stored, Desc::kTag>(name, &value, true))
                m_object.AddVariable<typename Desc::Stored, V>(name, value);
        }
    }

    void Colors()
    {
        for (auto& [key, variable] : m_object.GetTable<VAR_COLORA>())
        {
            const String& name = HashKeyCache::GetName(key);
            uint32 packed = 0;
            if (!IsDataParameter(key, name) && m_xml.Read<uint32>(name.c_str(), &packed, IsOptionalInFiles(key, name)))
                variable.m_Value = UnpackColor(packed);
        }
    }

    // A value is taken only when all its parts are there; a missing part ends the type.
    template <VariableType V, class Parts> void Compounds()
    {
        using Part = typename Parts::Part;
        for (auto& [key, variable] : m_object.GetTable<V>())
        {
            const String& name = HashKeyCache::GetName(key);
            if (IsDataParameter(key, name) || !m_xml.EnterTag(name.c_str()))
                continue;
            Part values[std::size(Parts::kNames)] = {};
            for (std::size_t i = 0; i < std::size(Parts::kNames); ++i)
            {
                if (!m_xml.Read<Part>(Parts::kNames[i], &values[i]))
                {
                    ReportDamage(m_xml, m_object, name, Parts::kNames[i]);
                    m_xml.LeaveTag();
                    return;
                }
            }
            Parts::Set(variable.m_Value, values);
            m_xml.LeaveTag();
        }
    }

    template <VariableType V> void Binaries()
    {
        using Desc = BinaryVector<V>;
        for (auto& [key, variable] : m_object.GetTable<V>())
        {
            const String& name = HashKeyCache::GetName(key);
            if (IsDataParameter(key, name) || !m_xml.EnterTag(name.c_str()))
                continue;
            int32 size = 0;
            if (!m_xml.Read<int32>("size", &size))
            {
                ReportDamage(m_xml, m_object, name, "size");
                m_xml.LeaveTag();
                return;
            }
            const STDvector<typename Desc::Element>* payload =
                FindPayload<typename Desc::Element, Desc::kTag>();
            auto& values = variable.m_Value;
            const std::size_t payloadSize = payload ? payload->size() : 0;
            // A written vector always carries all its elements: a size beyond both the
            // payload and the present value can only come from a damaged file.
            if (size < 0 || (static_cast<std::size_t>(size) > values.size() &&
                             static_cast<std::size_t>(size) > payloadSize))
            {
                ReportBadSize(m_xml, m_object, name, size);
                m_xml.LeaveTag();
                continue;
            }
            values.resize(static_cast<std::size_t>(size));
            if (payload)
            {
                // From the back: a short payload fills the last elements.
                std::size_t from = payload->size();
                for (std::size_t to = values.size(); to > 0 && from > 0;)
                    values[--to] = static_cast<typename Desc::Stored>((*payload)[--from]);
            }
            m_xml.LeaveTag();
        }
    }

    template <VariableType V> void Texts()
    {
        using Element = typename VariableStorageT<V>::value_type;
        for (auto& [key, variable] : m_object.GetTable<V>())
        {
            const String& name = HashKeyCache::GetName(key);
            if (IsDataParameter(key, name) || !m_xml.EnterTag(name.c_str()))
                continue;
            int32 size = 0;
            if (!m_xml.Read<int32>("size", &size))
            {
                ReportDamage(m_xml, m_object, name, "size");
                m_xml.LeaveTag();
                return;
            }
            auto& values = variable.m_Value;
            // The tag holds "size" and at most one tag per element.
            const XML::Node* node = m_xml.GetCurrentNode();
            const std::size_t held = node && !node->empty() ? node->size() - 1 : 0;
            if (size < 0 ||
                (static_cast<std::size_t>(size) > values.size() && static_cast<std::size_t>(size) > held))
            {
                ReportBadSize(m_xml, m_object, name, size);
                m_xml.LeaveTag();
                continue;
            }
            values.resize(static_cast<std::size_t>(size));
            for (std::size_t i = values.size(); i > 0; --i)
                m_xml.Read<Element>(std::to_string(i - 1).c_str(), &values[i - 1]);
            m_xml.LeaveTag();
        }
    }

    void Path()
    {
        String text;
        if (!m_xml.Read<String>("path", &text, true))
            return;
        String bytes;
        if (!BytesOf(text, bytes))
        {
            ErrorAt(u"GameObject", __LINE__)
                ->ConsoleFormat(
                    u"Damaged save \"#\": the path of object \"#\" is not hexadecimal; the object "
                    u"keeps its path.",
                    FileOf(m_xml), m_object.GetName());
            return;
        }
        if (PathEnginePath* path = GameObjectHost::Get()->ReadPath(bytes))
            m_object.SetPath(path);
    }

private:
    // The binary tag of the current tag, found without creating one in any mode.
    template <class Element, XML::TagType Tag> const STDvector<Element>* FindPayload()
    {
        XML::Node* node = m_xml.GetCurrentNode();
        if (!node)
            return nullptr;
        const auto it = node->find(std::string_view("btag"));
        if (it == node->end() || it->second.m_eType != Tag)
            return nullptr;
        return it->second.GetVector<Element>();
    }

    GameObject& m_object;
    XMLFile& m_xml;
};

} // namespace

namespace
{
// Reads the size of every table of object at once. The tables are blocks of their own, and
// a save walks many objects in a row: read one by one as the walk comes to them, each
// waits for memory; read together, the waits overlap.
template <std::size_t... V> std::size_t TouchTables(const GameObject& object, std::index_sequence<V...>)
{
    return (object.GetTable<static_cast<VariableType>(V)>().size() + ...);
}
} // namespace

bool ObjectVariableXML::Save(const GameObject& object, XMLFile& xml, const Overlay* overlay)
{
    // Without variables and path nothing is written.
    if (TouchTables(object, std::make_index_sequence<VAR_TYPE_COUNT>()) == 0 && !object.GetPath())
        return true;
    Saver save(object, xml, overlay);
    return save.Scalars<VAR_LONG>() && save.Scalars<VAR_SHORT>() && save.Scalars<VAR_CHAR>() &&
           save.Scalars<VAR_FLOAT>() && save.Scalars<VAR_DOUBLE>() && save.Scalars<VAR_STRING>() &&
           save.Scalars<VAR_WSTRING>() && save.Scalars<VAR_BOOL>() && save.Scalars<VAR_ULONG>() &&
           save.Scalars<VAR_USHORT>() && save.Scalars<VAR_UCHAR>() && save.Scalars<VAR_INT64>() &&
           save.Compounds<VAR_POINT3, PointParts>() && save.Scalars<VAR_INT>() &&
           save.Scalars<VAR_ANIMCODE>() && save.Scalars<VAR_NEEDCODE>() &&
           save.Compounds<VAR_POSITION, PositionParts>() && save.Path() &&
           save.Compounds<VAR_ROTMATRIX, MatrixParts>() && save.Colors() && save.Compounds<VAR_COLOR, ColorParts>() &&
           save.Binaries<VAR_LONG_VECTOR>() && save.Binaries<VAR_INT64_VECTOR>() &&
           save.Binaries<VAR_SHORT_VECTOR>() && save.Binaries<VAR_CHAR_VECTOR>() &&
           save.Binaries<VAR_FLOAT_VECTOR>() && save.Binaries<VAR_DOUBLE_VECTOR>() &&
           save.Binaries<VAR_BOOL_VECTOR>() && save.Texts<VAR_STRING_VECTOR>() &&
           save.Texts<VAR_WSTRING_VECTOR>() && save.Binaries<VAR_ULONG_VECTOR>() &&
           save.Binaries<VAR_USHORT_VECTOR>() && save.Binaries<VAR_UCHAR_VECTOR>() &&
           save.Binaries<VAR_INT_VECTOR>() && save.Binaries<VAR_ANIMCODE_VECTOR>() &&
           save.Binaries<VAR_NEEDCODE_VECTOR>();
}

bool ObjectVariableXML::Load(GameObject& object, XMLFile& xml, int32 version)
{
    const bool wasAvatar = object.GetBoolVariable(AVATAR);
    if (const XML::Node* node = xml.GetCurrentNode())
        node->Prefetch();
    Loader load(object, xml);
    load.Scalars<VAR_LONG>();
    load.Scalars<VAR_SHORT>();
    load.Scalars<VAR_CHAR>();
    load.Scalars<VAR_FLOAT>();
    load.Scalars<VAR_DOUBLE>();
    load.Scalars<VAR_STRING>();
    load.Scalars<VAR_WSTRING>();
    load.Scalars<VAR_BOOL>();
    load.Scalars<VAR_ULONG>();
    load.Scalars<VAR_USHORT>();
    load.Scalars<VAR_UCHAR>();
    load.Scalars<VAR_INT64>();
    load.Compounds<VAR_POINT3, PointParts>();
    load.Scalars<VAR_INT>();
    load.Scalars<VAR_ANIMCODE>();
    load.Scalars<VAR_NEEDCODE>();
    load.Compounds<VAR_ROTMATRIX, MatrixParts>();
    load.Colors();
    load.Compounds<VAR_COLOR, ColorParts>();
    load.Compounds<VAR_POSITION, PositionParts>();
    if (version >= kPathVersion)
        load.Path();
    load.Binaries<VAR_LONG_VECTOR>();
    load.Binaries<VAR_INT64_VECTOR>();
    load.Binaries<VAR_SHORT_VECTOR>();
    load.Binaries<VAR_CHAR_VECTOR>();
    load.Binaries<VAR_FLOAT_VECTOR>();
    load.Binaries<VAR_DOUBLE_VECTOR>();
    load.Texts<VAR_STRING_VECTOR>();
    load.Texts<VAR_WSTRING_VECTOR>();
    load.Binaries<VAR_BOOL_VECTOR>();
    load.Binaries<VAR_ULONG_VECTOR>();
    load.Binaries<VAR_USHORT_VECTOR>();
    load.Binaries<VAR_UCHAR_VECTOR>();
    load.Binaries<VAR_INT_VECTOR>();
    load.Binaries<VAR_ANIMCODE_VECTOR>();
    load.Binaries<VAR_NEEDCODE_VECTOR>();
    load.Grown<VAR_FLOAT>(kGrownFloats);
    load.Grown<VAR_USHORT>(kGrownLevels);
    // A loaded avatar may come with another number, or an object become or stop being one.
    if (wasAvatar || object.GetBoolVariable(AVATAR))
        AvatarSet::Changed();
    return true;
}
