#pragma once
// The objectives that watch one route the airline rents, from the start to the target airport
// ("startport", "targetport"), until its value reaches the target ("value"): a fraction (the
// load, the image), shown in whole percent, or a count (the passengers carried). Each
// objective is a row of what it reads of the rented route; the checks are the same.
#include "base/utils/Types.h"
#include "game/airline/RouteManager.h"
#include "game/objectives/VelmoraObjective.h"

template <class Value> class RouteObjective : public VelmoraObjective
{
public:
    // A fraction both in whole percent, the target rounded; a count as it is.
    float GetProgress(int64& current, int64& target) const override;
    // The route's text, a fraction's with its target in percent.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;
    const String& GetStartPort() const { return m_sStartPort; }
    const String& GetTargetPort() const { return m_sTargetPort; }

protected:
    struct Row
    {
        int32 type;
        // The periodic check's name ("<Class>::OnUpdateEvent").
        const char* handlerKey;
        // The class its records name.
        const char16_t* source;
        // The value of the rented route.
        Value (*measure)(const RouteManager::Route_t& route, const String& start, const String& target);
        // What the progress shows in percent while the route is not rented; below 0 it stays.
        float unrentedPercent;
    };
    explicit RouteObjective(const Row& row);

    // While the route is rented, its value, the progress and, at the target, the objective's
    // own event.
    void Update() override;

private:
    const Row m_Row;
    Value m_Target = 0;
    Value m_Current = 0;
    String m_sStartPort;
    String m_sTargetPort;
};

extern template class RouteObjective<float>;
extern template class RouteObjective<int32>;
