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

template <class T> void Set(GameObject& object, const char* name, const T& value)
{
    if (object.HasVariable<T>(name))
        object.GetVariable<T>(name) = value;
    else
        object.AddVariable<T>(name, value);
}

// One net data type: the variable it sets to one of two values, and the bytes of the first.
struct TypeRow
{
    int32 type;
    const char* name;
    void (*set)(GameObject& object, const char* name, bool other);
    Bytes golden;
    // Floats, points and texts are written alike in compressed streams.
    bool sameCompressed;
};

inline const std::vector<TypeRow>& TypeRows()
{
    static const std::vector<TypeRow> rows = {
        {NetMessage::kBool, "gravitymode", [](GameObject& o, const char* n, bool b) { Set<bool>(o, n, !b); },
         {0x80}, true},
        {NetMessage::kUShort, "smoothmode",
         [](GameObject& o, const char* n, bool b) { Set<uint16>(o, n, b ? 7 : 0x1234); }, {0x34, 0x12}, false},
        {NetMessage::kLong, "interactordiff",
         [](GameObject& o, const char* n, bool b) { Set<int32>(o, n, b ? 5 : -2); }, {0xFE, 0xFF, 0xFF, 0xFF},
         false},
        {NetMessage::kULong, "walkanimation",
         [](GameObject& o, const char* n, bool b) { Set<uint32>(o, n, b ? 3u : 0xA1B2C3D4u); },
         {0xD4, 0xC3, 0xB2, 0xA1}, false},
        {NetMessage::kFloat, "curveradius",
         [](GameObject& o, const char* n, bool b) { Set<float>(o, n, b ? -7.0f : 1.5f); }, {0x00, 0x00, 0xC0, 0x3F},
         true},
        {NetMessage::kAnimCode, "targetanim",
         [](GameObject& o, const char* n, bool b) { Set<AnimCode>(o, n, AnimCode(b ? 110 : 114)); },
         {0x72, 0x00, 0x00, 0x00}, false},
        {NetMessage::kPoint3, "translation",
         [](GameObject& o, const char* n, bool b)
         { Set<NiPoint3>(o, n, b ? NiPoint3(9.0f, 9.0f, 9.0f) : NiPoint3(1.0f, -2.0f, 0.5f)); },
         {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x3F}, true},
        // Cell first, then x and y.
        {NetMessage::kPosition, "targetpos",
         [](GameObject& o, const char* n, bool b) { Set<cPosition>(o, n, b ? cPosition(1, 1, -1) : cPosition(10, 20, 7)); },
         {0x07, 0, 0, 0, 0x0A, 0, 0, 0, 0x14, 0, 0, 0}, false},
        // The length counts the closing zero.
        {NetMessage::kString, "interactornodename",
         [](GameObject& o, const char* n, bool b) { Set<String>(o, n, String(b ? "x" : "seat")); },
         {0x05, 0x00, 's', 'e', 'a', 't', 0x00}, true},
    };
    return rows;
}

inline const TypeRow& RowOf(int32 type)
{
    for (const TypeRow& row : TypeRows())
        if (row.type == type)
            return row;
    ADD_FAILURE() << "no row for type " << type;
    return TypeRows().front();
}

inline Bytes BytesOf(const NetMessageStream& stream)
{
    return Bytes(stream.GetData().begin(), stream.GetData().end());
}

// Registered objects and, on request, a 4000-unit square mesh as the collision world's.
class OnlineTest : public objecttest::ObjectTest
{
protected:
    void TearDown() override
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        RemoveMesh();
        ObjectTest::TearDown();
    }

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
        return m_mesh->findShortestPath(m_shape, nullptr, m_mesh->positionFor3DPoint(x0, y0, 0),
                                        m_mesh->positionFor3DPoint(x1, y1, 0));
    }
    static std::vector<cPosition> PointsOf(PathEnginePath* path)
    {
        std::vector<cPosition> points;
        for (int32 i = 0; path && i < path->size(); ++i)
            points.push_back(path->position(i));
        return points;
    }

    pathtest::RecordingHandler m_handler;
    std::unique_ptr<PathEngineRoot> m_root;
    iMesh* m_mesh = nullptr;
    PathEngineShape* m_shape = nullptr;
};
} // namespace onlinetest
