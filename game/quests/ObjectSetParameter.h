#pragma once
// The quest command "objectsetparameter": writes a value given as text, or a list of texts
// into a vector, to one typed variable of the addressed objects, or of the objects of a
// folder whose KIND is given. Setting OBJECTNAME translates the value through the
// "objectname" texts first; QUESTHIGHLIGHT refreshes the radar icon and DISEASE reports
// the disease.
#include "base/gameobject/GameObjectPtr.h"
#include "game/quests/ObjectVariableCommand.h"

class ObjectSetParameter : public ObjectVariableCommand
{
public:
    ObjectSetParameter();

    // Always true. A value that is no number of the type leaves the variables and writes one
    // console record; so does a list with such an element.
    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    String m_sObjectKind;
    bool m_bIsVector = false;
    STDvector<String> m_vParameterValueList;

private:
    STDvector<uint32> FindTargetIds() const;
    // Whether the value, or every text of the list, reads as the data type; true for a type
    // that is none of the twelve.
    bool ValueParses() const;
    void WriteValue(const GameObjectPtr& object) const;
    void TranslateObjectName(const GameObjectPtr& object);
};
