#pragma once
// The game's timers: delayed and repeated calls, waits, and End to follow up on a finished timer.
// Every timer runs as a routine on CoroutineManager and is known by an id from a small table.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace bt {
class Component;
}
namespace ZOLVEK::Coroutine {
class IRoutine;
}

// `com` names the component a timer runs for; it has no effect, so a timer outlives its component.
class TimeHelp {
public:
    TimeHelp() = delete;

    static int Delay(const bt::Component* com, std::function<void()> action, float time);
    // Calls action(time), action(time - 1), ... action(1), pausing `wait` after each call.
    static int Repeat(const bt::Component* com, std::function<void(int)> action, int time, float wait);
    // Asks canContinue before every call, the first included.
    static int Repeat(const bt::Component* com, std::function<void()> action,
                      std::function<bool()> canContinue, float wait);
    static int Repeat(const bt::Component* com, std::function<void()> action, bool canContinue, float wait);
    // Runs EndAction once timer `id` has finished, looking every `wait`; the timer itself goes on.
    static void End(int id, std::function<void()> EndAction, float wait);
    static int Wait(const bt::Component* com, std::function<bool()> WaitAction);

private:
    using Routine = std::unique_ptr<ZOLVEK::Coroutine::IRoutine>;

    static Routine CDelay(int id, std::function<void()> action, float time);
    static Routine CRepeat(int id, std::function<void(int)> action, int time, float wait);
    static Routine CRepeat(int id, std::function<void()> action, std::function<bool()> canContinue,
                           float wait);
    static Routine CEnd(int id, std::function<void()> EndAction, float wait);
    static Routine CWait(int id, std::function<bool()> WaitAction);

    static int DistributeID();
    static int CheckID(int id);
    static void ClearID();
    static void RegisterReset();
    static int StartTimer(int id, Routine routine);

    // True while the timer runs, false once it has finished and until the id is cleared.
    static inline std::unordered_map<int, bool> IDMap;
    static inline std::vector<int> IDEndList;
    static inline std::vector<int> Temp;
    static inline bool resetRegistered = false;
};
