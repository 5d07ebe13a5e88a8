/*
 * Builds each pool message as a std::string, colours it with Extend::Colorful and passes it on. A
 * mismatched pool type and a call with no template go out through Extend::Error, the rest through
 * Extend::Log. Nothing here touches a pool or stops the caller, so refusing the request stays the
 * caller's job.
 */
#include "framework/Manager/PoolMessages.h"

#include <string>

#include "framework/Extend.h"
#include "platform/math/Color.h"

namespace ZOLVEK::Manager::PoolMessages {

void Full(std::string_view poolTypeName) {
    Extend::Log(Extend::Colorful(std::string(poolTypeName) + "超过最大个数", bt::Color::Red()));
}

void ReferencePoolFull() {
    Extend::Log(Extend::Colorful("对象已经new最大数量", bt::Color::Yellow()));
}

void MissingTemplate(std::string_view path, std::string_view name) {
    // Path "UI" and name "Coin" give "UI 下 Coin 错误！".
    std::string text(path);
    text.append(" 下 ").append(name).append(" 错误！");
    Extend::Log(Extend::Colorful(text, bt::Color::Yellow()));
}

void NoPool(std::string_view name) {
    Extend::Log(Extend::Colorful(std::string(name) + " 池子不存在！", bt::Color::Red()));
}

void Released(std::string_view typeName) {
    Extend::Log(Extend::Colorful("释放" + std::string(typeName) + "的所有引用", bt::Color::Yellow()));
}

void OtherType(std::string_view family, std::string_view key, std::string_view asked) {
    std::string text(family);
    text.append(": the pool \"").append(key).append("\" serves another type than ").append(asked);
    text.append("; nothing taken or returned");
    Extend::Error(Extend::Colorful(text, bt::Color::Red()));
}

void NoTemplate() {
    Extend::Error(Extend::Colorful("ObjectPool.Instantiate: no template given", bt::Color::Red()));
}

}  // namespace ZOLVEK::Manager::PoolMessages
