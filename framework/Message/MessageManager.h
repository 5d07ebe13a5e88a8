#pragma once
// The message bus: handlers registered per message type get every message of that type, in
// registration order. Game code raises no errors, so a handler that fails says so in what it
// returns; the handlers after it then hear nothing of that message.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/Callback.h"
#include "framework/Manager/Singleton.h"
#include "framework/Message/Msg.h"

namespace ZOLVEK::Message {

// What a failing handler hands back: its message and where it came from.
struct MsgFailure {
    std::string message;
    std::string trace;
    std::string FullText() const { return message + "\n" + trace; }
};

using MsgDeletege = Callback<std::optional<MsgFailure>(const Msg&)>;

class MessageManager final : public Manager::Singleton<MessageManager> {
public:
    void RegisterListener(int type, const MsgDeletege& handle);
    // The entry stays, possibly empty.
    void RemoveListener(int type, const MsgDeletege& handle);
    void Clear();
    // Handlers added or removed by a handler count from the next message on: this one goes to
    // those registered when it was sent.
    void SendMsg(int type, std::any data);

    std::map<int, std::vector<MsgDeletege>> MsgMap;

private:
    friend class Manager::Singleton<MessageManager>;
    MessageManager() = default;
};

}  // namespace ZOLVEK::Message
