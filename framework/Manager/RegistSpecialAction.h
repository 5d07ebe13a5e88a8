#pragma once
// Binds one key to one method of one component, named in the scene data: when the key goes down,
// the method runs on `target` with `parameterValues`. Methods are the ones registered for the
// target's type in the type registry (`types.Add<T>().Method("Name", &T::Name)`).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/input/Key.h"

class RegistSpecialAction : public bt::Component {
public:
    std::optional<bt::Key> keyCode;
    bt::Handle<bt::Component> target;
    std::string methodInfo;  // the method's registered name; empty binds nothing
    nlohmann::json parameterValues = nlohmann::json::array();
    int index = 0;  // where the method stood in the list it was picked from; kept with the data only

protected:
    // Binds once the scene's references are in place; a binding that does not fit is reported here.
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bt::MethodCall call;
};
