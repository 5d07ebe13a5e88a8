#pragma once
// Every line the pools log, in one place so the texts stay exactly as the game has them.
#include <string_view>

namespace ZOLVEK::Manager::PoolMessages {

// Red "{0}超过最大个数".
void Full(std::string_view poolTypeName);
// Yellow "对象已经new最大数量".
void ReferencePoolFull();
// Yellow path + " 下 " + name + " 错误！".
void MissingTemplate(std::string_view path, std::string_view name);
// Red name + " 池子不存在！".
void NoPool(std::string_view name);
// Yellow "释放{0}的所有{1}引用" with no second part.
void Released(std::string_view typeName);
// A key serves one component (or reference) type; a request for another is refused.
void OtherType(std::string_view family, std::string_view key, std::string_view asked);
// A template form called with no template has no key to look up.
void NoTemplate();

}  // namespace ZOLVEK::Manager::PoolMessages
