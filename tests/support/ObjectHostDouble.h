#pragma once
// The object model's host for tests: each answer a test sets is a plain function, and an
// unset one answers as the default host does. Shared() installs the program's one double,
// so a test sets what it needs and puts back what it found.
#include "base/gameobject/GameObjectHost.h"

class ObjectHostDouble : public GameObjectHost
{
public:
    bool (*newObject)(GameObject* object) = nullptr;
    bool (*dataFill)(GameObject* object) = nullptr;
    // Unset: every name has an entry while dataFill makes the objects.
    bool (*dataEntry)(const WString& name, const WString& folder) = nullptr;
    GameObjectController* (*controllers)(const String& name) = nullptr;
    bool (*pathWriter)(const PathEnginePath* path, String& bytes) = nullptr;
    PathEnginePath* (*pathReader)(const String& bytes) = nullptr;
    bool (*nodeTransform)(const WString& model, const WString& folder, NiPlacement& transform,
                          const String& node) = nullptr;
    void (*removal)(uint32 id) = nullptr;

    static ObjectHostDouble& Shared()
    {
        static ObjectHostDouble s_double;
        Install(&s_double);
        return s_double;
    }

    bool DeclareNewObject(GameObject& object) override
    {
        return newObject ? newObject(&object) : GameObjectHost::DeclareNewObject(object);
    }
    bool FillFromData(GameObject& object) override
    {
        return dataFill ? dataFill(&object) : GameObjectHost::FillFromData(object);
    }
    bool HasDataEntry(const WString& name, const WString& folder) override
    {
        if (dataEntry)
            return dataEntry(name, folder);
        return dataFill || GameObjectHost::HasDataEntry(name, folder);
    }
    GameObjectController* FindController(const String& name) override
    {
        return controllers ? controllers(name) : GameObjectHost::FindController(name);
    }
    bool WritePath(const PathEnginePath* path, String& bytes) override
    {
        return pathWriter ? pathWriter(path, bytes) : GameObjectHost::WritePath(path, bytes);
    }
    PathEnginePath* ReadPath(const String& bytes) override
    {
        return pathReader ? pathReader(bytes) : GameObjectHost::ReadPath(bytes);
    }
    bool GetNodeTransform(const WString& model, const WString& folder, NiPlacement& transform,
                          const String& node) override
    {
        return nodeTransform ? nodeTransform(model, folder, transform, node)
                             : GameObjectHost::GetNodeTransform(model, folder, transform, node);
    }
    void OnObjectRemoved(uint32 id) override
    {
        if (removal)
            removal(id);
    }
};

// Installs the shared double for its life, then puts back the host and the answers it found.
class ObjectHostScope
{
public:
    ObjectHostScope() : m_previous(GameObjectHost::Get()), m_answers(ObjectHostDouble::Shared()) {}
    ~ObjectHostScope()
    {
        ObjectHostDouble::Shared() = m_answers;
        GameObjectHost::Install(m_previous);
    }
    ObjectHostScope(const ObjectHostScope&) = delete;
    ObjectHostScope& operator=(const ObjectHostScope&) = delete;

private:
    GameObjectHost* m_previous;
    ObjectHostDouble m_answers;
};
