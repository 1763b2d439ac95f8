/*
 * Turns mesh text into vertices and faces in one forward pass, without building a document tree.
 * read fixes the order of the elements, while ReadList walks the two lists and hands each item tag
 * to ReadVertex or ReadFace, which append to the output. They share one XmlCursor that only moves
 * forward, so a tag once taken cannot be looked at again. The first mismatch makes a helper return
 * false, and the chain of calls in read stops there.
 */
#include "platform/pathengine/MeshXmlReader.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>

namespace
{
struct XmlTag
{
    std::string name;
    bool closing = false;
    bool empty = false;
    std::map<std::string, std::string> attributes;
};

// Accepts just tags with quoted attributes and blanks around them. Text content, comments and an
// XML declaration make next fail, and entities in attribute values are kept undecoded.
class XmlCursor
{
public:
    XmlCursor(const char* text, std::uint32_t size) : m_p(text), m_end(text + size) {}

    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\r' || *m_p == '\n'))
            ++m_p;
    }
    bool atEnd()
    {
        skipSpace();
        return m_p >= m_end;
    }
    // On false the tag may be half filled and the cursor may stand inside it, so callers give up
    // instead of trying again.
    bool next(XmlTag& tag)
    {
        tag = XmlTag{};
        skipSpace();
        if (m_p >= m_end || *m_p != '<')
            return false;
        ++m_p;
        if (m_p < m_end && *m_p == '/')
        {
            tag.closing = true;
            ++m_p;
        }
        if (!name(tag.name))
            return false;
        for (;;)
        {
            skipSpace();
            if (m_p >= m_end)
                return false;
            if (*m_p == '>')
            {
                ++m_p;
                return true;
            }
            // A slash inside a closing tag skips this branch and is rejected by the attribute
            // check below.
            if (*m_p == '/' && !tag.closing)
            {
                ++m_p;
                tag.empty = true;
                if (m_p >= m_end || *m_p != '>')
                    return false;
                ++m_p;
                return true;
            }
            std::string key, value;
            if (tag.closing || !name(key))
                return false;
            skipSpace();
            if (m_p >= m_end || *m_p != '=')
                return false;
            ++m_p;
            skipSpace();
            if (m_p >= m_end || (*m_p != '"' && *m_p != '\''))
                return false;
            const char quote = *m_p++;
            while (m_p < m_end && *m_p != quote)
                value += *m_p++;
            if (m_p >= m_end)
                return false;
            ++m_p;
            // emplace does not overwrite, so an attribute given twice in one tag fails the read.
            if (!tag.attributes.emplace(key, value).second)
                return false;
        }
    }

private:
    bool name(std::string& out)
    {
        // The cast matters: isalnum is undefined for negative values, which a plain char can hold
        // for bytes above 127.
        while (m_p < m_end && (std::isalnum(static_cast<unsigned char>(*m_p)) || *m_p == '_' || *m_p == ':'))
            out += *m_p++;
        return !out.empty();
    }

    const char* m_p;
    const char* m_end;
};

bool ParseInteger(const std::string& text, std::int64_t& value)
{
    // The longest 64-bit value, -9223372036854775808, has exactly 20 characters.
    if (text.empty() || text.size() > 20)
        return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // errno, cleared above because strtoll never resets it, catches overflow; a character left at
    // end catches text such as "12a", where parsing stops at the a.
    if (errno || *end)
        return false;
    value = v;
    return true;
}

bool ParseHeight(const std::string& text, float& value)
{
    if (text.empty() || text.size() > 40)
        return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod also accepts "inf" and "nan", hence the isfinite test. The 1e30 limit lies below the
    // float maximum of about 3.4e38, so the narrowing cannot overflow.
    if (errno || *end || !std::isfinite(v) || v > 1e30 || v < -1e30)
        return false;
    value = float(v);
    return true;
}

bool ExpectOpen(XmlCursor& cursor, const char* name)
{
    XmlTag tag;
    return cursor.next(tag) && !tag.closing && !tag.empty && tag.name == name;
}

bool ExpectClose(XmlCursor& cursor, const char* name)
{
    XmlTag tag;
    return cursor.next(tag) && tag.closing && tag.name == name;
}

bool ReadVertex(const XmlTag& tag, MeshContent& out)
{
    MeshContent::Vertex v;
    const auto x = tag.attributes.find("x"), y = tag.attributes.find("y"), z = tag.attributes.find("z");
    if (x == tag.attributes.end() || y == tag.attributes.end() || !ParseInteger(x->second, v.x) ||
        !ParseInteger(y->second, v.y))
        return false;
    // z is optional: without it the vertex keeps the default height from MeshContent, but a
    // malformed z fails.
    if (z != tag.attributes.end() && !ParseHeight(z->second, v.z))
        return false;
    out.vertices.push_back(v);
    return true;
}

bool ReadFace(const XmlTag& tag, MeshContent& out)
{
    MeshContent::Face face;
    for (int k = 0; k < 3; ++k)
    {
        const std::string edge = "edge" + std::to_string(k);
        const auto vertex = tag.attributes.find(edge + "StartVert");
        std::int64_t index = 0;
        // The index must name a vertex already read: with 4 vertices, 0 to 3 pass and 4 fails.
        // This is why the vertex list has to be complete before the first face.
        if (vertex == tag.attributes.end() || !ParseInteger(vertex->second, index) || index < 0 ||
            index >= std::int64_t(out.vertices.size()))
            return false;
        face.vertex[k] = std::int32_t(index);
        const auto z = tag.attributes.find(edge + "StartZ");
        if (z != tag.attributes.end() && !ParseHeight(z->second, face.cornerZ[k]))
            return false;
        const auto connection = tag.attributes.find(edge + "Connection");
        std::int64_t ignored = 0;
        // The value is dropped, but one that is not an integer still fails the face.
        if (connection != tag.attributes.end() && !ParseInteger(connection->second, ignored))
            return false;
    }
    const auto surface = tag.attributes.find("surfaceType");
    std::int64_t type = 0;
    // A missing surfaceType leaves type at 0; the range check keeps the cast to 32 bits exact.
    if (surface != tag.attributes.end() && (!ParseInteger(surface->second, type) || type < 0 || type > INT32_MAX))
        return false;
    face.surfaceType = std::int32_t(type);
    out.faces.push_back(face);
    return true;
}

// Reads <list> item* </list> (the list may also be empty as <list/>).
template <class ReadItem>
bool ReadList(XmlCursor& cursor, const char* list, const char* item, ReadItem&& readItem)
{
    XmlTag tag;
    if (!cursor.next(tag) || tag.closing || tag.name != list)
        return false;
    if (tag.empty)
        return true;
    for (;;)
    {
        if (!cursor.next(tag))
            return false;
        // After two items, the closing tag of the list ends the loop with true; a closing tag of
        // another name gives false.
        if (tag.closing)
            return tag.name == list;
        if (tag.name != item || !tag.empty || !readItem(tag))
            return false;
    }
}
} // namespace

bool MeshXmlReader::read(const char* text, std::uint32_t size, MeshContent& out, std::string& error)
{
    out = MeshContent{};
    XmlCursor cursor(text, size);
    // The && chain runs left to right and sets the order in which elements are consumed, so
    // reordering its terms changes the accepted form. atEnd allows trailing blanks but nothing
    // else.
    const bool ok = ExpectOpen(cursor, "mesh") && ExpectOpen(cursor, "mesh3D") &&
                    ReadList(cursor, "verts", "vert", [&](const XmlTag& t) { return ReadVertex(t, out); }) &&
                    ReadList(cursor, "tris", "tri", [&](const XmlTag& t) { return ReadFace(t, out); }) &&
                    ExpectClose(cursor, "mesh3D") && ExpectClose(cursor, "mesh") && cursor.atEnd();
    // On failure out may still hold the vertices and faces read so far, so callers must go by the
    // result. On success error is left untouched.
    if (!ok)
        error = "Mesh text damaged or not of the xml mesh form.";
    return ok;
}
