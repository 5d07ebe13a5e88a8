/*
 * Keeps a vector of handlers per message type and calls them in turn when a message of that type
 * is sent. The first handler that returns a failure is logged and ends the walk.
 */
#include "framework/Message/MessageManager.h"

#include <algorithm>
#include <utility>

#include "framework/Extend.h"

namespace ZOLVEK::Message {

void MessageManager::RegisterListener(int type, const MsgDeletege& handle) {
    if (handle) MsgMap[type].push_back(handle);
}

void MessageManager::RemoveListener(int type, const MsgDeletege& handle) {
    if (!handle) return;
    auto entry = MsgMap.find(type);
    if (entry == MsgMap.end()) return;
    std::vector<MsgDeletege>& handlers = entry->second;
    // The last registration of the handle goes, as a multicast removes its last match.
    auto last = std::find(handlers.rbegin(), handlers.rend(), handle);
    // base() of a reverse iterator points one past its element, hence the step first: for the last
    // of three handlers, next(last).base() is index 2.
    if (last != handlers.rend()) handlers.erase(std::next(last).base());
}

void MessageManager::Clear() { MsgMap.clear(); }

void MessageManager::SendMsg(int type, std::any data) {
    auto entry = MsgMap.find(type);
    if (entry == MsgMap.end()) return;
    const Msg msg(type, std::move(data));
    if (entry->second.empty()) return;
    // Copied because a handler that registers, removes or clears changes the live vector.
    const std::vector<MsgDeletege> handlers = entry->second;
    for (const MsgDeletege& handler : handlers) {
        std::optional<MsgFailure> failure = handler(msg);
        if (!failure) continue;
        Extend::Error("SendMessage: \n" + std::to_string(type) + ",\n " + failure->message + ",\n " +
                      failure->trace + ",\n " + failure->FullText());
        return;
    }
}

}  // namespace ZOLVEK::Message
