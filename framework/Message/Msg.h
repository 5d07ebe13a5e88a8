#pragma once
// A message of the bus: an int type and whatever data the sender attaches.
#include <any>
#include <utility>

namespace ZOLVEK::Message {

class Msg {
public:
    Msg(int type, std::any data) : Type(type), Data(std::move(data)) {}

    int Type;
    std::any Data;
};

}  // namespace ZOLVEK::Message
