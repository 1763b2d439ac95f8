#pragma once
// Turns an objective or command tag of a quest file into an object, through the creator
// the game registered for the code its "type" names. The registries live for the whole
// process; the game's set-up fills them once.
#include "base/QuestSystem/Command.h"
#include "base/QuestSystem/Objective.h"
#include "base/utils/Types.h"

class XMLFile;

class QuestFactory
{
public:
    // Given the reader inside the tag: a new object, or none when its load failed.
    using ObjectiveCreator = Objective* (*)(XMLFile& reader);
    using CommandCreator = Command* (*)(XMLFile& reader);

    // False for a null creator; otherwise replaces any creator of the code.
    static bool RegisterObjective(int32 code, ObjectiveCreator creator);
    static bool RegisterCommand(int32 code, CommandCreator creator);

    // None without a reader, without "type", or without a creator for its code (a debug
    // record names the type and the code).
    static Objective* CreateObjective(XMLFile* reader);
    static Command* CreateCommand(XMLFile* reader);

    // The creator of every class: construct, Load, then OnCreated; a failed load deletes.
    // Register as &QuestFactory::MakeCommand<SystemGiveQuest>.
    template <class T> static Objective* MakeObjective(XMLFile& reader) { return Make<Objective, T>(reader); }
    template <class T> static Command* MakeCommand(XMLFile& reader) { return Make<Command, T>(reader); }

    // Null when none is registered.
    static ObjectiveCreator FindObjectiveCreator(int32 code);
    static CommandCreator FindCommandCreator(int32 code);
    // The codes with a creator, ascending.
    static STDvector<int32> RegisteredObjectiveCodes();
    static STDvector<int32> RegisteredCommandCodes();
    // Empties both registries (at exit, and between tests).
    static void ClearCreators();

private:
    template <class Base, class T> static Base* Make(XMLFile& reader)
    {
        Base* object = new T();
        if (!object->Load(&reader))
        {
            delete object;
            return nullptr;
        }
        object->OnCreated(reader);
        return object;
    }
};
