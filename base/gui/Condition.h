#pragma once
// The gate of an animation controller: four groups of state queries (all true, none true,
// any true, any false), each as argument-less queries and as queries that receive the
// condition. Whoever sets a controller up appends the queries; the condition owns them.
#include "base/utils/Callback.h"
#include "base/utils/Types.h"

namespace gui
{
class Condition
{
public:
    enum Group
    {
        AllTrue,
        NoneTrue,
        AnyTrue,
        AnyFalse,
        GroupCount
    };
    using Query = Callback<bool>;
    using QueryOnCondition = Callback1Param<bool, Condition*>;

    Condition() = default;
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

    virtual bool Check();
    virtual ~Condition();

    // Owned from here on; null is ignored.
    void AddQuery(Group group, Query* query);
    void AddQueryOnCondition(Group group, QueryOnCondition* query);
    // A const state query of a component, container or manager; nothing for a null object.
    template <class C>
    void AddQuery(Group group, const C* object, bool (C::*query)() const)
    {
        if (object)
            AddQuery(group, NewCallback<MethodCallbackConst<C, bool>>(object, query));
    }

    STDvector<Query*> m_queries[GroupCount];
    STDvector<QueryOnCondition*> m_queriesOnCondition[GroupCount];
};
} // namespace gui
