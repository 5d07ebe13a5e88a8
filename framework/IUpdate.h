#pragma once
// Objects that take the per-frame, per-physics-step or late calls through UpdateManager.

enum class UpdateMode : int { Update = 0, FixedUpdate = 1, LateUpdate = 2 };

class IUpdate {
public:
    virtual void GameUpdate() = 0;

protected:
    // Leaves every dispatch list, so a destroyed object is never called.
    virtual ~IUpdate();
};

// Update forms carrying one to five values. Nothing dispatches them; they exist for game code
// that drives such updates itself.
template <typename T1, typename T2 = void, typename T3 = void, typename T4 = void, typename T5 = void>
class IUpdateWith {
public:
    virtual void GameUpdate(T1 value1, T2 value2, T3 value3, T4 value4, T5 value5) = 0;

protected:
    ~IUpdateWith() = default;
};
template <typename T1>
class IUpdateWith<T1> {
public:
    virtual void GameUpdate(T1 value) = 0;

protected:
    ~IUpdateWith() = default;
};
template <typename T1, typename T2>
class IUpdateWith<T1, T2> {
public:
    virtual void GameUpdate(T1 value1, T2 value2) = 0;

protected:
    ~IUpdateWith() = default;
};
template <typename T1, typename T2, typename T3>
class IUpdateWith<T1, T2, T3> {
public:
    virtual void GameUpdate(T1 value1, T2 value2, T3 value3) = 0;

protected:
    ~IUpdateWith() = default;
};
template <typename T1, typename T2, typename T3, typename T4>
class IUpdateWith<T1, T2, T3, T4> {
public:
    virtual void GameUpdate(T1 value1, T2 value2, T3 value3, T4 value4) = 0;

protected:
    ~IUpdateWith() = default;
};
