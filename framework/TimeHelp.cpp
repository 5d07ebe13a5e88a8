/*
 * Runs delayed calls, repeats and waits as step-by-step routines on CoroutineManager. Starting a
 * timer enters its id in IDMap as true, and the routine writes false there in its last step. End
 * starts a further routine that polls this entry and then runs its own action, with the id listed
 * in IDEndList meanwhile. Finished ids that no End is watching are dropped when the next id is
 * handed out, so low numbers come back into use. The tables are static and shared by all these
 * routines, and a statics reset empties them.
 */
#include "framework/TimeHelp.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/Coroutine/CoroutineManager.h"
#include "framework/Coroutine/IRoutine.h"
#include "framework/Coroutine/WaitForSeconds.h"
#include "platform/core/Statics.h"
#include "platform/log/Log.h"

using ZOLVEK::Coroutine::CoroutineManager;
using ZOLVEK::Coroutine::IRoutine;
using ZOLVEK::Coroutine::IWait;
using ZOLVEK::Coroutine::WaitForSeconds;

namespace {

using IdTable = std::unordered_map<int, bool>;

// Each timer is one object holding its callbacks and its one wait, so a walk over running timers
// touches no allocator.
class TimerRoutine : public IRoutine {
public:
    TimerRoutine(IdTable& ids, int id) : ids(ids), id(id) {}
    IWait* Current() const override { return current; }

protected:
    // The last step of a timer: the false in the table is what End and ClearID look for, and the
    // false returned from MoveNext says that no step follows.
    bool Finish() {
        ids[id] = false;
        return false;
    }

    IdTable& ids;
    int id;
    // Also tells whether the first step has run: only that one yields no wait.
    IWait* current = nullptr;
};

// Takes two steps: the first yields the wait, and the second, once the wait is over, calls the
// action and finishes.
class DelayRoutine final : public TimerRoutine {
public:
    DelayRoutine(IdTable& ids, int id, std::function<void()> action, float time)
        : TimerRoutine(ids, id), action(std::move(action)), wait(time) {}

    bool MoveNext() override {
        if (current == nullptr) {
            current = &wait;
            return true;
        }
        // Called before the id is marked as finished, so a timer started inside the action gets a
        // different id.
        if (action) action();
        return Finish();
    }

private:
    std::function<void()> action;
    WaitForSeconds wait;
};

// Finishes one step after its last call. With time 2 the steps are action(2), action(1), finish,
// so the id still counts as running during the pause after action(1). A time of zero or less
// finishes at the first step without a call.
class CountedRepeatRoutine final : public TimerRoutine {
public:
    CountedRepeatRoutine(IdTable& ids, int id, std::function<void(int)> action, int time, float wait)
        : TimerRoutine(ids, id), action(std::move(action)), time(time), wait(wait) {}

    bool MoveNext() override {
        if (time <= 0) return Finish();
        if (action) action(time);
        --time;
        current = &wait;
        return true;
    }

private:
    std::function<void(int)> action;
    int time;
    WaitForSeconds wait;
};

// The predicate is asked after each pause and before the action, so one that turns false during a
// pause ends the repeat without another call.
class PredicateRepeatRoutine final : public TimerRoutine {
public:
    PredicateRepeatRoutine(IdTable& ids, int id, std::function<void()> action,
                           std::function<bool()> canContinue, float wait)
        : TimerRoutine(ids, id), action(std::move(action)), canContinue(std::move(canContinue)), wait(wait) {}

    bool MoveNext() override {
        // Without a predicate there is nothing that could ever end the repeat, so it ends at once.
        if (!canContinue || !canContinue()) return Finish();
        if (action) action();
        current = &wait;
        return true;
    }

private:
    std::function<void()> action;
    std::function<bool()> canContinue;
    WaitForSeconds wait;
};

// Not a TimerRoutine, because it has no id of its own: id names the watched timer, whose table
// entry is only read here.
class EndRoutine final : public IRoutine {
public:
    EndRoutine(const IdTable& ids, std::vector<int>& endList, int id, std::function<void()> EndAction,
               float wait)
        : ids(ids), endList(endList), id(id), EndAction(std::move(EndAction)), wait(wait) {}

    IWait* Current() const override { return current; }

    bool MoveNext() override {
        // An id missing from the table counts as finished too, so the routine cannot wait forever
        // on an entry that is gone.
        if (const auto watched = ids.find(id); watched != ids.end() && watched->second) {
            current = &wait;
            return true;
        }
        // The id is still in endList during this call, which keeps ClearID from releasing it to a
        // timer that EndAction starts.
        if (EndAction) EndAction();
        // Searched only after EndAction, which may itself call End and grow the vector,
        // invalidating earlier iterators. Two End calls on one timer list its id twice; each
        // removes a single entry, so the id is held until both are done.
        if (const auto entry = std::find(endList.begin(), endList.end(), id); entry != endList.end()) {
            endList.erase(entry);
        }
        return false;
    }

private:
    const IdTable& ids;
    std::vector<int>& endList;
    int id;
    std::function<void()> EndAction;
    WaitForSeconds wait;
    IWait* current = nullptr;
};

class PredicateWait final : public IWait {
public:
    explicit PredicateWait(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    // Without a predicate there is nothing to wait for.
    bool Tick() override { return !predicate || predicate(); }

private:
    std::function<bool()> predicate;
};

// Has no action to call: its one effect is that the id turns finished once the predicate holds,
// which a caller can follow up with End.
class WaitRoutine final : public TimerRoutine {
public:
    WaitRoutine(IdTable& ids, int id, std::function<bool()> WaitAction)
        : TimerRoutine(ids, id), until(std::move(WaitAction)) {}

    bool MoveNext() override {
        if (current == nullptr) {
            current = &until;
            return true;
        }
        return Finish();
    }

private:
    PredicateWait until;
};

}  // namespace

int TimeHelp::Delay(const bt::Component*, std::function<void()> action, float time) {
    // The id is taken first because the routine carries it to mark its own end.
    const int id = DistributeID();
    return StartTimer(id, CDelay(id, std::move(action), time));
}

int TimeHelp::Repeat(const bt::Component*, std::function<void(int)> action, int time, float wait) {
    const int id = DistributeID();
    return StartTimer(id, CRepeat(id, std::move(action), time, wait));
}

int TimeHelp::Repeat(const bt::Component*, std::function<void()> action, std::function<bool()> canContinue,
                     float wait) {
    if (!canContinue)
        bt::Log::Warning("TimeHelp.Repeat: no continue predicate; the repeat ends at its first step");
    const int id = DistributeID();
    return StartTimer(id, CRepeat(id, std::move(action), std::move(canContinue), wait));
}

int TimeHelp::Repeat(const bt::Component* com, std::function<void()> action, bool canContinue, float wait) {
    // The fixed flag becomes a predicate with the same answer at every step: false ends the repeat
    // before its first call, and true never ends it.
    return Repeat(com, std::move(action), std::function<bool()>([canContinue] { return canContinue; }), wait);
}

// An id that is not in the table has finished long ago (or never ran), so End treats it as a timer
// that has finished and not been cleared: EndAction runs at the first step. The id is entered as
// finished so it cannot be handed to a new timer that End would then wait for by mistake.
void TimeHelp::End(int id, std::function<void()> EndAction, float wait) {
    RegisterReset();
    if (!IDMap.contains(id)) {
        bt::Log::Warning("TimeHelp.End: id " + std::to_string(id) +
                         " is no running or finished timer; its EndAction runs at the next walk");
        IDMap[id] = false;
    }
    // Listed before the routine starts, so that from here on ClearID leaves the id alone while it
    // is being watched.
    IDEndList.push_back(id);
    CoroutineManager::Instance()->Start(CEnd(id, std::move(EndAction), wait));
}

int TimeHelp::Wait(const bt::Component*, std::function<bool()> WaitAction) {
    if (!WaitAction) bt::Log::Warning("TimeHelp.Wait: no WaitAction; the wait is over at its first tick");
    const int id = DistributeID();
    return StartTimer(id, CWait(id, std::move(WaitAction)));
}

TimeHelp::Routine TimeHelp::CDelay(int id, std::function<void()> action, float time) {
    return std::make_unique<DelayRoutine>(IDMap, id, std::move(action), time);
}

TimeHelp::Routine TimeHelp::CRepeat(int id, std::function<void(int)> action, int time, float wait) {
    return std::make_unique<CountedRepeatRoutine>(IDMap, id, std::move(action), time, wait);
}

TimeHelp::Routine TimeHelp::CRepeat(int id, std::function<void()> action, std::function<bool()> canContinue,
                                    float wait) {
    return std::make_unique<PredicateRepeatRoutine>(IDMap, id, std::move(action), std::move(canContinue),
                                                    wait);
}

TimeHelp::Routine TimeHelp::CEnd(int id, std::function<void()> EndAction, float wait) {
    return std::make_unique<EndRoutine>(IDMap, IDEndList, id, std::move(EndAction), wait);
}

TimeHelp::Routine TimeHelp::CWait(int id, std::function<bool()> WaitAction) {
    return std::make_unique<WaitRoutine>(IDMap, id, std::move(WaitAction));
}

// Finished ids are cleared before the search so that they can be reused: with 0 finished and
// unwatched and 1 running, the new timer gets 0.
int TimeHelp::DistributeID() {
    RegisterReset();
    ClearID();
    return CheckID(0);
}

// Finds the lowest free id from the given one upward and marks it as running at once, so the next
// search skips it. With 0, 1 and 3 taken, a search from 0 gives 2.
int TimeHelp::CheckID(int id) {
    while (IDMap.contains(id)) ++id;
    IDMap.emplace(id, true);
    return id;
}

// Clearing waits for the next id to be handed out, so a finished timer's id stays readable by End
// until then.
void TimeHelp::ClearID() {
    // The ids are gathered in Temp first, since erasing an entry inside this loop would invalidate
    // the iterator it stands on.
    for (const auto& [id, running] : IDMap) {
        if (!running && std::find(IDEndList.begin(), IDEndList.end(), id) == IDEndList.end()) {
            Temp.push_back(id);
        }
    }
    for (const int id : Temp) IDMap.erase(id);
    Temp.clear();
}

// The flag keeps this to one callback per reset; the callback lowers it again, so the next timer
// call after a reset registers anew.
void TimeHelp::RegisterReset() {
    if (resetRegistered) return;
    resetRegistered = true;
    bt::Statics::OnReset([] {
        IDMap.clear();
        IDEndList.clear();
        Temp.clear();
        resetRegistered = false;
    });
}

int TimeHelp::StartTimer(int id, Routine routine) {
    CoroutineManager::Instance()->Start(std::move(routine));
    return id;
}
