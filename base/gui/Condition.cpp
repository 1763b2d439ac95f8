#include "base/gui/Condition.h"

namespace gui
{
namespace
{
// Whether a query of the list answers `answer`; empty entries are skipped.
template <class List, class... A>
bool AnyAnswers(const List& list, bool answer, A... argument)
{
    for (auto* query : list)
        if (query && query->Invoke(argument...) == answer)
            return true;
    return false;
}
} // namespace

Condition::~Condition()
{
    for (int group = 0; group < GroupCount; ++group)
    {
        for (Query* query : m_queries[group])
            FreeCallback(query);
        for (QueryOnCondition* query : m_queriesOnCondition[group])
            FreeCallback(query);
    }
}

void Condition::AddQuery(Group group, Query* query)
{
    if (query)
        m_queries[group].push_back(query);
}

void Condition::AddQueryOnCondition(Group group, QueryOnCondition* query)
{
    if (query)
        m_queriesOnCondition[group].push_back(query);
}

bool Condition::Check()
{
    auto empty = [this](int group) { return m_queries[group].empty() && m_queriesOnCondition[group].empty(); };
    if (empty(AllTrue) && empty(NoneTrue) && empty(AnyTrue) && empty(AnyFalse))
        return true;
    if (!empty(AllTrue) || !empty(NoneTrue))
    {
        if (AnyAnswers(m_queries[AllTrue], false) || AnyAnswers(m_queriesOnCondition[AllTrue], false, this))
            return false;
        if (AnyAnswers(m_queries[NoneTrue], true) || AnyAnswers(m_queriesOnCondition[NoneTrue], true, this))
            return false;
    }
    if (empty(AnyTrue) && empty(AnyFalse))
        return true;
    return AnyAnswers(m_queries[AnyTrue], true) || AnyAnswers(m_queries[AnyFalse], false) ||
        AnyAnswers(m_queriesOnCondition[AnyTrue], true, this) ||
        AnyAnswers(m_queriesOnCondition[AnyFalse], false, this);
}
} // namespace gui
