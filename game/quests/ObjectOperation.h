#pragma once
// The quest command "objectoperation": an arithmetic step ("add", "subtract", "multiply",
// "divide", "set") on a numeric variable of the addressed objects, or a list step
// ("append", "erase", "clear") on a vector variable, with the operand given as text.
#include "game/quests/ObjectVariableCommand.h"

class ObjectOperation : public ObjectVariableCommand
{
public:
    ObjectOperation();

    // False for a data type without operations (no object is visited) and for an operand
    // that is no value of the type (one console record); otherwise the AND of the objects'
    // results, true when none was found. An object without the variable, an integer
    // division by 0 and the smallest value divided by -1 give false and leave the value.
    bool Execute() override;
    // False for a missing key and for an operator that is none of the eight (case counts).
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    String m_sCompareOperator;
    int32 m_Operator = 0;
};
