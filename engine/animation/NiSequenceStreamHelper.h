#pragma once
// The top-level object of the oldest clip files: its controllers are the clip's, its extra
// data the clip's text keys and, per controller in order, a string naming the target node.
#include "engine/main/NiObjectNET.h"

class NiSequenceStreamHelper : public NiObjectNET
{
    NI_DECLARE_CLASS_INFO

public:
    NiSequenceStreamHelper();
    ~NiSequenceStreamHelper() override;

    NiObject* MakeClone(NiCloneContext& context) override;
};
