#pragma once
// An animation controller: named float parameters and triggers that game code sets and the
// procedural animations on the object read each frame. Parameters are declared by name before
// first use; using a name that was not declared (or as the wrong kind) is logged once per name
// and otherwise ignored, so a typo in a template shows up without flooding the log.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bt {

class Animator : public Component {
public:
    std::vector<std::string> floatParameters;    // each starts at 0
    std::vector<std::string> triggerParameters;  // each starts unset

    // The id of a parameter name, to look it up once instead of every frame.
    static int StringToHash(std::string_view name);

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
    void SetFloat(int id, float value) { SetFloat(id, value, {}); }
    // 0 for a parameter that is not declared.
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name), name); }
    float GetFloat(int id) const { return GetFloat(id, {}); }

    // Stays set until an animation takes it or it is reset.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name); }
    void SetTrigger(int id) { SetTrigger(id, {}); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name), name); }
    void ResetTrigger(int id) { ResetTrigger(id, {}); }
    bool IsTriggerSet(std::string_view name) const;
    // True once for each time the trigger was set (setting it twice before it is taken counts once).
    bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(StringToHash(name), name); }
    bool ConsumeTrigger(int id) { return ConsumeTrigger(id, {}); }

    // `chosen` when it is set, else the nearest Animator on `user`'s object or above it.
    static Animator* For(const Component& user, const Handle<Animator>& chosen);

private:
    enum class Kind { Float, Trigger };
    struct Parameter {
        int id;
        Kind kind;
        std::string name;
        float value = 0.0f;
        bool triggered = false;
    };

    void SetFloat(int id, float value, std::string_view name);
    float GetFloat(int id, std::string_view name) const;
    void SetTrigger(int id, std::string_view name);
    void ResetTrigger(int id, std::string_view name);
    bool ConsumeTrigger(int id, std::string_view name);

    // `name` only words the message; calls by id have none.
    Parameter* Find(int id, Kind kind, std::string_view name) const;
    void Declare(const std::vector<std::string>& names, Kind kind) const;
    void ReportOnce(int id, const std::string& problem) const;

    // Built from the declared names at first use, since templates fill them in after construction.
    mutable std::vector<Parameter> parameters;
    mutable bool declared = false;
    mutable std::vector<int> reported;
};

}  // namespace bt
