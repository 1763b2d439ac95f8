#pragma once
// Handle of the set of obstacles an agent collides with. The library owns the object:
// holders never delete it, they give it back with destroy().

class iCollisionContext
{
public:
    virtual void destroy() = 0;

protected:
    virtual ~iCollisionContext();
};
