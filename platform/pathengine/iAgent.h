#pragma once
// Handle of an agent placed on a mesh; an object's collision obstacle is one as well.
// The library owns the object: holders never delete it, they give it back with destroy().

class iAgent
{
public:
    virtual void destroy() = 0;

protected:
    virtual ~iAgent();
};
