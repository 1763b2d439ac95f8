/*
 * Supplies the inputs and expected bytes for tests of messages that read and write object
 * variables. A row's set function puts a known value into an object through Set, and BytesOf turns
 * the written stream into bytes to compare with expected ones. In OnlineTest, AddObject registers
 * an object under a new id by which a message can find it. InstallMesh has to run before NewPath,
 * which uses its mesh and shape; TearDown removes the objects and then the mesh.
 */
#pragma once
// Shared by the message tests: objects in the registry, a path-finding mesh installed as
// the collision world's, and one row per net data type with its value's golden bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "base/Network/NetMessage.h"
#include "base/Network/NetMessageStream.h"
#include "platform/pathengine/PathEnginePath.h"
#include "platform/pathengine/PathEngineRoot.h"
#include "platform/pathengine/iMesh.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/platform/pathengine/PathEngineTestSupport.h"

namespace onlinetest
{
using Bytes = std::vector<uint8>;

// Overwrites a variable the object already has with this type and adds it otherwise. So a test can
// set one variable twice: to the value it saves, then to another before it reads the saved one
// back.
template <class T> void Set(GameObject& object, const char* name, const T& value)
{
    if (object.HasVariable<T>(name))
        object.GetVariable<T>(name) = value;
    else
        object.AddVariable<T>(name, value);
}

// One net data type: the variable it sets to one of two values, and the bits of the first
// in a plain and in a compressed stream, worked out by hand from the value layouts.
struct TypeRow
{
    int32 type;
    const char* name;
    // With other false it sets the value that golden and compressed describe, with other true a
    // different one, so a value read back can be told from one left in place. The name is passed
    // in, so one row serves several variables of its type.
    void (*set)(GameObject& object, const char* name, bool other);
    // Numbers go lowest byte first, and bits fill a byte from the top: a lone true is 0x80, its
    // seven unused bits zero.
    Bytes golden;
    // Counts the bits before that padding: three bools in a list take 16 for the count and 3 for
    // the values, 19 in all, in 3 bytes.
    uint32 bits;
    Bytes compressed;
    // Can exceed bits: an integer whose top byte is not zero is written whole after a 0 flag, so
    // -2 in 32 bits takes 33.
    uint32 compressedBits;
    // Narrow strings vanish from compressed lists: such a list cannot be read back there.
    bool readsCompressed = true;
};

// The list is built at the first call and kept, so references to its rows stay valid for the whole
// run.
inline const std::vector<TypeRow>& TypeRows()
{
    using P = cPosition;
    // A compressed integer starts with a 1 for each zero byte from the top down, then a 0 and the
    // remaining bytes, lowest first. Once just the lowest byte is left, the flag tells whether its
    // upper half is zero too, and a 1 means that four bits follow. So 3 in 32 bits is 111, 1,
    // 0011, or 0xF3, while 114 is 111, 0 and the byte 0x72, 12 bits. A 16-bit list count of 2 is
    // 1, 1, 0010: 6 bits.
    static const std::vector<TypeRow> rows = {
        {NetMessage::kBool, "gravitymode", [](GameObject& o, const char* n, bool b) { Set<bool>(o, n, !b); },
         {0x80}, 1, {0x80}, 1},
        // A negative char keeps its full byte, after a 0 flag.
        {NetMessage::kChar, "gearletter", [](GameObject& o, const char* n, bool b) { Set<int8>(o, n, b ? 'a' : -3); },
         {0xFD}, 8, {0x7E, 0x80}, 9},
        // An unsigned char is never compressed.
        {NetMessage::kUChar, "seatrow", [](GameObject& o, const char* n, bool b) { Set<uint8>(o, n, b ? 200 : 7); },
         {0x07}, 8, {0x07}, 8},
        {NetMessage::kShort, "trimsetting",
         [](GameObject& o, const char* n, bool b) { Set<int16>(o, n, int16(b ? 5 : -300)); }, {0xD4, 0xFE}, 16,
         {0x6A, 0x7F, 0x00}, 17},
        {NetMessage::kUShort, "smoothmode",
         [](GameObject& o, const char* n, bool b) { Set<uint16>(o, n, b ? 7 : 0x1234); }, {0x34, 0x12}, 16,
         {0x1A, 0x09, 0x00}, 17},
        {NetMessage::kLong, "interactordiff",
         [](GameObject& o, const char* n, bool b) { Set<int32>(o, n, b ? 5 : -2); }, {0xFE, 0xFF, 0xFF, 0xFF}, 32,
         {0x7F, 0x7F, 0xFF, 0xFF, 0x80}, 33},
        {NetMessage::kULong, "walkanimation",
         [](GameObject& o, const char* n, bool b) { Set<uint32>(o, n, b ? 3u : 0xA1B2C3D4u); },
         {0xD4, 0xC3, 0xB2, 0xA1}, 32, {0x6A, 0x61, 0xD9, 0x50, 0x80}, 33},
        // 5,000,000,000: three zero high bytes left out, five bytes kept.
        {NetMessage::kInt64, "flightseconds",
         [](GameObject& o, const char* n, bool b) { Set<int64>(o, n, b ? -1 : 5000000000LL); },
         {0x00, 0xF2, 0x05, 0x2A, 0x01, 0x00, 0x00, 0x00}, 64, {0xE0, 0x0F, 0x20, 0x52, 0xA0, 0x10}, 44},
        {NetMessage::kFloat, "curveradius",
         [](GameObject& o, const char* n, bool b) { Set<float>(o, n, b ? -7.0f : 1.5f); }, {0x00, 0x00, 0xC0, 0x3F},
         32, {0x00, 0x00, 0xC0, 0x3F}, 32},
        {NetMessage::kDouble, "fuelmass",
         [](GameObject& o, const char* n, bool b) { Set<double>(o, n, b ? 0.125 : -2.5); },
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0}, 64, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0}, 64},
        {NetMessage::kAnimCode, "targetanim",
         [](GameObject& o, const char* n, bool b) { Set<AnimCode>(o, n, AnimCode(b ? 110 : 114)); },
         {0x72, 0x00, 0x00, 0x00}, 32, {0xE7, 0x20}, 12},
        {NetMessage::kNeedCode, "currentneed",
         [](GameObject& o, const char* n, bool b) { Set<NeedCode>(o, n, NeedCode(b ? 70000 : 3)); },
         {0x03, 0x00, 0x00, 0x00}, 32, {0xF3}, 8},
        {NetMessage::kPoint3, "translation",
         [](GameObject& o, const char* n, bool b)
         { Set<NiPoint3>(o, n, b ? NiPoint3(9.0f, 9.0f, 9.0f) : NiPoint3(1.0f, -2.0f, 0.5f)); },
         {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x3F}, 96,
         {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x3F}, 96},
        // Cell first, then x and y.
        {NetMessage::kPosition, "targetpos",
         [](GameObject& o, const char* n, bool b) { Set<cPosition>(o, n, b ? P(1, 1, -1) : P(10, 20, 7)); },
         {0x07, 0, 0, 0, 0x0A, 0, 0, 0, 0x14, 0, 0, 0}, 96, {0xF7, 0xFA, 0xE1, 0x40}, 28},
        // The length counts the closing zero.
        {NetMessage::kString, "interactornodename",
         [](GameObject& o, const char* n, bool b) { Set<String>(o, n, String(b ? "x" : "seat")); },
         {0x05, 0x00, 's', 'e', 'a', 't', 0x00}, 56, {0x05, 0x00, 's', 'e', 'a', 't', 0x00}, 56},
        // Narrowed to the code page: O with diaeresis is one byte.
        {NetMessage::kWString, "cargolabel",
         [](GameObject& o, const char* n, bool b) { Set<WString>(o, n, WString(b ? u"x" : u"\u00D6l")); },
         {0x03, 0x00, 0xD6, 0x6C, 0x00}, 40, {0xCF, 0x59, 0xB0, 0x00}, 30},
        {NetMessage::kBoolVector, "lightsonoff",
         [](GameObject& o, const char* n, bool b)
         { Set<STDvector<bool>>(o, n, b ? STDvector<bool>{false} : STDvector<bool>{true, false, true}); },
         {0x03, 0x00, 0xA0}, 19, {0xCE, 0x80}, 9},
        {NetMessage::kCharVector, "gearletters",
         [](GameObject& o, const char* n, bool b)
         { Set<STDvector<int8>>(o, n, b ? STDvector<int8>{9, 9, 9} : STDvector<int8>{-1, 5}); },
         {0x02, 0x00, 0xFF, 0x05}, 32, {0xC9, 0xFF, 0x50}, 20},
        {NetMessage::kUCharVector, "seatrows",
         [](GameObject& o, const char* n, bool b)
         { Set<STDvector<uint8>>(o, n, b ? STDvector<uint8>{} : STDvector<uint8>{0x01, 0xF0}); },
         {0x02, 0x00, 0x01, 0xF0}, 32, {0xC8, 0x07, 0xC0}, 22},
        {NetMessage::kShortVector, "trimsettings",
         [](GameObject& o, const char* n, bool b)
         { Set<STDvector<int16>>(o, n, b ? STDvector<int16>{4} : STDvector<int16>{-1, 2}); },
         {0x02, 0x00, 0xFF, 0xFF, 0x02, 0x00}, 48, {0xC9, 0xFF, 0xFF, 0x90}, 29},
        {NetMessage::kUShortVector, "gatenumbers",
         [](GameObject& o, const char* n, bool b)
         { Set<STDvector<uint16>>(o, n, b ? STDvector<uint16>{4, 4} : STDvector<uint16>{0x0100, 0x00FF}); },
         {0x02, 0x00, 0x00, 0x01, 0xFF, 0x00}, 48, {0xC8, 0x00, 0x03, 0x7F, 0x80}, 33},
        {NetMessage::kLongVector, "balances",
         [](GameObject& o, const char* n, bool b)
         { Set<STDvector<int32>>(o, n, b ? STDvector<int32>{1, 2, 3} : STDvector<int32>{-2, 7}); },
         {0x02, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x07, 0x00, 0x00, 0x00}, 80, {0xC9, 0xFD, 0xFF, 0xFF, 0xFF, 0xEE}, 47},
        {NetMessage::kULongVector, "childidlist",
         [](GameObject& o, const char* n, bool b)
         { Set<STDvector<uint32>>(o, n, b ? STDvector<uint32>{1} : STDvector<uint32>{7, 0x20}); },
         {0x02, 0x00, 0x07, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00}, 80, {0xCB, 0xDF, 0x88, 0x00}, 26},
        {NetMessage::kInt64Vector, "flightlog",
         [](GameObject& o, const char* n, bool b)
         { Set<STDvector<int64>>(o, n, b ? STDvector<int64>{1, 2} : STDvector<int64>{-1}); },
         {0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 80,
         {0xC5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}, 71},
        // Floats and doubles stay plain after a compressed count.
        {NetMessage::kFloatVector, "waterparams",
         [](GameObject& o, const char* n, bool b)
         { Set<STDvector<float>>(o, n, b ? STDvector<float>{0.0f} : STDvector<float>{1.5f, -2.0f}); },
         {0x02, 0x00, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0xC0}, 80,
         {0xC8, 0x00, 0x03, 0x00, 0xFC, 0x00, 0x00, 0x03, 0x00}, 70},
        {NetMessage::kDoubleVector, "fuelmasses",
         [](GameObject& o, const char* n, bool b)
         { Set<STDvector<double>>(o, n, b ? STDvector<double>{2.0, 3.0} : STDvector<double>{1.0}); },
         {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}, 80,
         {0xC4, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0xC0, 0xFC}, 70},
        {NetMessage::kAnimCodeVector, "animationlist",
         [](GameObject& o, const char* n, bool b)
         {
             using V = STDvector<AnimCode>;
             Set<V>(o, n, b ? V{} : V{AnimCode(110), AnimCode(114)});
         },
         {0x02, 0x00, 0x6E, 0x00, 0x00, 0x00, 0x72, 0x00, 0x00, 0x00}, 80, {0xCB, 0x9B, 0xB9, 0xC8}, 30},
        {NetMessage::kNeedCodeVector, "needlist",
         [](GameObject& o, const char* n, bool b)
         {
             using V = STDvector<NeedCode>;
             // 0 takes 8 bits; 300 is 0x12C, so two 1 flags, a 0 and two bytes make 19. With the
             // count, 6 + 8 + 19 = 33.
             Set<V>(o, n, b ? V{NeedCode(1)} : V{NeedCode(0), NeedCode(300)});
         },
         {0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x01, 0x00, 0x00}, 80, {0xCB, 0xC3, 0x16, 0x00, 0x80}, 33},
        // Plain: cell, x, y each; compressed: one 96-bit value, x in its lowest bytes.
        {NetMessage::kPositionVector, "waypoints",
         [](GameObject& o, const char* n, bool b)
         {
             using V = STDvector<cPosition>;
             // In the first position the cell, 7, fills the top four bytes: three 1 flags, a 0 and
             // 9 bytes take 76 bits. The second has only x set, so 11 flags, a 1 and four bits
             // take 16. With the count, 6 + 76 + 16 = 98.
             Set<V>(o, n, b ? V{P(1, 1, 1)} : V{P(10, 20, 7), P(5, 0, 0)});
         },
         {0x02, 0x00, 0x07, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 208,
         {0xCB, 0x82, 0x80, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xFD, 0x40}, 98},
        // Compressed: the count alone.
        {NetMessage::kStringVector, "nodenames",
         [](GameObject& o, const char* n, bool b)
         {
             using V = STDvector<String>;
             // The empty string takes 3 bytes in the plain stream: a length of 1, then the closing
             // zero.
             Set<V>(o, n, b ? V{String("x")} : V{String("ab"), String()});
         },
         {0x02, 0x00, 0x03, 0x00, 'a', 'b', 0x00, 0x01, 0x00, 0x00}, 80, {0xC8}, 6, false},
        // Each element as a wide string, in both streams.
        {NetMessage::kWStringVector, "cargolabels",
         [](GameObject& o, const char* n, bool b)
         {
             using V = STDvector<WString>;
             // Compressed, each element has a short count followed by whole bytes: 6 for the list,
             // 6 + 16 for the first and 6 + 24 for the second make 58.
             Set<V>(o, n, b ? V{} : V{WString(u"a"), WString(u"\u00D6l")});
         },
         {0x02, 0x00, 0x02, 0x00, 'a', 0x00, 0x03, 0x00, 0xD6, 0x6C, 0x00}, 88,
         {0xCB, 0x26, 0x10, 0x0C, 0xF5, 0x9B, 0x00, 0x00}, 58},
    };
    return rows;
}

inline const TypeRow& RowOf(int32 type)
{
    for (const TypeRow& row : TypeRows())
        if (row.type == type)
            return row;
    // ADD_FAILURE fails the test without leaving the function, which still has to return a valid
    // reference, so the first row stands in.
    ADD_FAILURE() << "no row for type " << type;
    return TypeRows().front();
}

// Copies the bytes, padding of the last one included, so the result stays usable after the stream
// is gone.
inline Bytes BytesOf(const NetMessageStream& stream)
{
    return Bytes(stream.GetData().begin(), stream.GetData().end());
}

// Registered objects and, on request, a 4000-unit square mesh as the collision world's.
class OnlineTest : public objecttest::ObjectTest
{
protected:
    // Objects go first because they may hold paths made from the mesh, which must not be destroyed
    // under them.
    void TearDown() override
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        RemoveMesh();
        ObjectTest::TearDown();
    }

    // The id has to be set before the object is registered, since messages look it up by that id.
    // EXPECT_TRUE is used because the ASSERT macros cannot stand in a function that returns a
    // value.
    static GameObjectPtr AddObject()
    {
        GameObjectPtr object(new GameObject(u"actor", u"test", false));
        object->SetId(GameObjectManager::GetInstance()->NextId());
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
        return object;
    }

    void InstallMesh()
    {
        m_root.reset(CreatePathEngineRoot(&m_handler));
        m_mesh = pathtest::BuildSquare(*m_root, 1000, 4);
        ASSERT_NE(m_mesh, nullptr);
        m_shape = pathtest::NewShape(*m_root, pathtest::Octagon(1));
        COLLISIONSYSTEM()->m_pMesh = m_mesh;
    }
    // TearDown calls this for tests without a mesh too, hence the null checks. The order matters:
    // the collision world lets go of the mesh, the mesh is destroyed, and the root that it was
    // built from goes last.
    void RemoveMesh()
    {
        if (CollisionSystemImpl::Exists())
            COLLISIONSYSTEM()->m_pMesh = nullptr;
        if (m_mesh)
            m_mesh->destroy();
        m_mesh = nullptr;
        m_root.reset();
    }
    // A path of the mesh from (x0, y0) to (x1, y1).
    PathEnginePath* NewPath(int32 x0, int32 y0, int32 x1, int32 y1)
    {
        // Needs InstallMesh first, as m_mesh is null until then.
        return m_mesh->findShortestPath(m_shape, nullptr, m_mesh->positionFor3DPoint(x0, y0, 0),
                                        m_mesh->positionFor3DPoint(x1, y1, 0));
    }
    // Copies the positions, so they can still be compared after the object has been given another
    // path. A null path gives an empty list.
    static std::vector<cPosition> PointsOf(PathEnginePath* path)
    {
        std::vector<cPosition> points;
        for (int32 i = 0; path && i < path->size(); ++i)
            points.push_back(path->position(i));
        return points;
    }

    // Declared before m_root, which is given its address: members are destroyed in reverse order,
    // so the handler outlives the root.
    pathtest::RecordingHandler m_handler;
    std::unique_ptr<PathEngineRoot> m_root;
    iMesh* m_mesh = nullptr;
    PathEngineShape* m_shape = nullptr;
};
} // namespace onlinetest
