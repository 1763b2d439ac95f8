#pragma once
// A typed variable ("hashkey", "datatype") of the watched objects, or of the folder's objects
// of a kind ("objectkind"), compared by "operator" with "value": fulfilled when "objectnumber"
// of them pass (all for 0), only active ones counted with "active". Its timer handler reports
// it; with "once" (the default) it stays fulfilled, without it follows the objects.
#include "base/gameobject/HashKey.h"
#include "game/objectives/AppObjectObjective.h"
#include "game/objectives/ObjectiveTimer.h"

class ObjectParameterCompare : public AppObjectObjective
{
public:
    ObjectParameterCompare();
    ~ObjectParameterCompare() override;

    bool IsFulfilled() override;
    bool Check(const Objective& event) override;
    WString GetText() const override;
    void OnCreated(XMLFile& reader) override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    // Whether enough objects pass now.
    virtual bool Evaluate();
    // The timer's handler; always false, so the next handler runs.
    bool OnUpdate(const EventData& data);

    uint32 m_ulNumObjects = 0;
    bool m_bOnce = true;
    bool m_bActive = true;
    HashKey m_ParameterKey;
    String m_sParameterHashKeyString;
    String m_sParameterDatatype;
    String m_sParamterValue = "0";
    String m_sCompareOperator = "equal";
    String m_sObjectKind;
    uint16 m_uNumUpdateTicks = 1;
    int32 m_eCompareOperator = 0;

protected:
    explicit ObjectParameterCompare(int32 type);
    // The candidates that pass, in order; objects gone, inactive ones (with "active") and
    // those the AI holds in its state 18 are left out.
    uint32 CountPasses(const STDvector<uint32>& candidates) const;
    // The watched object's display name when it has the marker, else the marker.
    WString MarkedDisplayName() const;

private:
    ObjectiveTimer m_Timer;
};

// The same comparison of "sat" and a need's name ("keycategory" "need") or of a variable
// by name ("hashkey"); with "once" a single passing object suffices.
class ObjParamCompareExtended : public ObjectParameterCompare
{
public:
    ObjParamCompareExtended();
    ~ObjParamCompareExtended() override;

    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;
    bool Evaluate() override;

    String m_sParameterKeyCategory = "hashkey";
};
