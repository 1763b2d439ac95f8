#pragma once
// An actor mounts, rides, sits on, enters or leaves an object (an animation that puts it on,
// in or off another object), optionally a named or marked one within a folder. The actor
// code sends one as the event with the interactor's marker, name and folder.
#include "game/objectives/AppObjectObjective.h"

class ActorMount : public AppObjectObjective
{
public:
    ActorMount();
    ~ActorMount() override;

    bool Check(const Objective& event) override;
};
