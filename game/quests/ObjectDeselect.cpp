/*
 * Passes the command on to ObjectAction, which drops the selection; no parameter affects it, and
 * loading only checks that the reader has a node.
 */
#include "game/quests/ObjectDeselect.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/objectwindows/ObjectAction.h"

ObjectDeselect::ObjectDeselect() : AppObjectCommand(kCmdObjectDeselect) {}

bool ObjectDeselect::LoadParameters(XMLFile& reader)
{
    return reader.GetCurrentNode() != nullptr;
}

bool ObjectDeselect::Execute()
{
    ObjectAction::DeselectObject(false);
    return true;
}
