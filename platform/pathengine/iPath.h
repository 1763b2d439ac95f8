#pragma once
// Handle of a path found on a mesh. The library owns the object: holders never delete
// it, they give it back with destroy().

class iPath
{
public:
    virtual void destroy() = 0;

protected:
    virtual ~iPath();
};
