#pragma once
// Base of the controllers that the AI system runs on game objects.
class AIController
{
public:
    virtual ~AIController() = default;
};
