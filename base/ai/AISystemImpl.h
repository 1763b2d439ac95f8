#pragma once
// The AI system: every controller by its type name, the tick that runs them, the basic
// update of one controller over all objects of a kind, joining and leaving objects, and the
// statistics text of the performance report. Which controllers exist is the game's choice.
#include <algorithm>
#include <iterator>
#include <map>
#include <string_view>
#include <unordered_map>

#include "base/ai/AIController.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class AISystemImpl : public Singleton<AISystemImpl>
{
public:
    ~AISystemImpl() override;

    // Registers, names, reads and initialises the controller, holding a reference to it.
    // An empty or taken name or a null controller is refused without effect.
    void AddController(const String& name, AIController* controller);
    AIController* FindController(const String& name) const;
    // The named controller as a T (null when there is none or it is no T), as dynamic_cast
    // answers. Objects ask for their behaviour's controller many times a tick: the last casts
    // are kept while the registry stands, whose controllers live as long as it holds them.
    template <class T>
    T* FindControllerAs(const String& name) const;
    // Unknown names do nothing.
    void ActivateController(const String& name);
    void DeactivateController(const String& name);
    // OnBasicUpdate of the named controller for every object carrying key, every
    // basicupdateinterval ticks; enabled flag and object list play no part.
    void UpdateControllerForKey(const String& name, HashKey key);
    // The same for a registered controller found before (null does nothing).
    void UpdateControllerForKey(AIController* controller, HashKey key);
    // Counts every controller registered and every registry emptied, over all registries: while it stands, a
    // controller found by name is still the registry's.
    static uint64 GetRegistryChanges() { return s_uRegistryChanges; }
    // One AI tick of every controller, each pass measured into its statistics.
    void Update();
    // Joins the object to every controller its CONTROLLER list names; always false.
    bool AttachControllers(GameObjectPtr object);
    // Takes the id out of every controller; true when one held it.
    bool DetachControllers(uint32 objectId);
    // Object lifetime hooks: arrivals announce themselves to the object scan, departures
    // make the scanners around them scan afresh; taking a cell object off is ignored.
    void AddGameObject(GameObjectPtr object);
    void RemoveGameObject(GameObjectPtr object);
    void AddCellGameObject(GameObjectPtr object);
    void RemoveCellGameObject(GameObjectPtr object);
    // Once initialised: shuts every controller down and empties the registry.
    void Release();

    void ResetStatistics();
    String GetStatisticsReport() const;

    // The application starts the AI once: marks it started, with the people and animals or
    // without them (noNpc). False, and nothing changes, when it was started already.
    bool MarkStarted(bool noNpc);

    bool m_bInitialized = false;
    bool m_bNoNPC = false;
    // The people and animal AI's four behaviour switches, off until the game's AI set-up
    // switches them on; what each enables is the people's and animals' business.
    static constexpr int32 kBehaviourFlagCount = 4;
    bool m_bBehaviourFlags[kBehaviourFlagCount] = {};
    void SwitchOnBehaviourFlags() { std::fill(std::begin(m_bBehaviourFlags), std::end(m_bBehaviourFlags), true); }

private:
    // Ordered by name so that runs and reports are reproducible.
    std::map<String, AIController*> m_controllers;
    // The same controllers in the same order, for the tick's walk.
    STDvector<AIController*> m_order;
    // The same controllers by name for the lookups, which objects make every tick.
    struct NameHash
    {
        std::size_t operator()(const String& name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<String, AIController*, NameHash> m_byName;
    // Over every registry, so that a new one never repeats a count an old one gave.
    static inline uint64 s_uRegistryChanges = 0;
};

AISystemImpl* AISYSTEM();

template <class T>
T* AISystemImpl::FindControllerAs(const String& name) const
{
    AIController* found = FindController(name);
    if (!found)
        return nullptr;
    struct Cast
    {
        const AIController* from = nullptr;
        T* as = nullptr;
    };
    // A few controllers serve most objects; one cast kept for each of them.
    static Cast s_casts[4];
    static uint64 s_changes = ~uint64{0};
    static uint32 s_next = 0;
    if (s_changes != s_uRegistryChanges)
    {
        std::fill(std::begin(s_casts), std::end(s_casts), Cast{});
        s_changes = s_uRegistryChanges;
    }
    for (const Cast& cast : s_casts)
        if (cast.from == found)
            return cast.as;
    Cast& made = s_casts[s_next++ % std::size(s_casts)];
    made = {found, dynamic_cast<T*>(found)};
    return made.as;
}
