#pragma once
// What a pooled thing hears from its pool: Wake on every take, Recycle on every return.

class IPool {
public:
    virtual ~IPool() = default;
    virtual void Wake() = 0;
    virtual void Recycle() = 0;
};
