/*
 * Stores an object's named floats and triggers and finds them by a hashed id. The setters and
 * getters all go through Find, which turns the declared name lists into the parameter table on its
 * first run. A lookup that fails yields null, so setters do nothing, float reads give 0 and
 * trigger reads give false. The table and the list of reported ids are mutable because const reads
 * may also build or log.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace bt {

namespace {

const char* KindName(bool trigger) { return trigger ? "trigger" : "float parameter"; }

}  // namespace

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms, so ids may be kept in statics.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes above 127 from sign-extending where char is signed, which would
        // make the hash differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

Animator* Animator::For(const Component& user, const Handle<Animator>& chosen) {
    // A chosen handle that is set decides alone: if it yields null, the parents are not searched.
    if (chosen.IsSet()) return chosen.Get();
    return user.GetGameObject().GetComponentInParent<Animator>();
}

void Animator::Declare(const std::vector<std::string>& names, Kind kind) const {
    for (const std::string& name : names) {
        const int id = StringToHash(name);
        const auto same = [id](const Parameter& p) { return p.id == id; };
        // Float names are declared before triggers, so a name in both lists stays a float and
        // asking for it as a trigger fails.
        if (auto it = std::find_if(parameters.begin(), parameters.end(), same); it != parameters.end()) {
            const std::string clash = it->name == name ? "is declared twice" : "shares its id with \"" + it->name + "\"";
            Log::Warning("Animator on " + GetGameObject().Path() + ": parameter \"" + name + "\" " + clash +
                         "; the first is kept");
            continue;
        }
        parameters.push_back({id, kind, name});
    }
}

Animator::Parameter* Animator::Find(int id, Kind kind, std::string_view name) const {
    // Runs once: names added to the lists after the first lookup are not picked up, and the
    // pointers returned below stay valid because the table no longer grows.
    if (!declared) {
        declared = true;
        parameters.reserve(floatParameters.size() + triggerParameters.size());
        Declare(floatParameters, Kind::Float);
        Declare(triggerParameters, Kind::Trigger);
    }
    const auto it = std::find_if(parameters.begin(), parameters.end(), [id](const Parameter& p) { return p.id == id; });
    if (it != parameters.end() && it->kind == kind) return &*it;
    // Every frame may ask again; the message is worded only the first time.
    if (std::find(reported.begin(), reported.end(), id) != reported.end()) return nullptr;
    const std::string label = name.empty() ? std::string("with id ") + std::to_string(id)
                                           : std::string("\"").append(name) + "\"";
    if (it != parameters.end())
        ReportOnce(id, "parameter " + label + " is a " + KindName(it->kind == Kind::Trigger) + ", not a " +
                           KindName(kind == Kind::Trigger));
    else
        ReportOnce(id, std::string("no ") + KindName(kind == Kind::Trigger) + " " + label);
    return nullptr;
}

void Animator::ReportOnce(int id, const std::string& problem) const {
    if (std::find(reported.begin(), reported.end(), id) != reported.end()) return;
    reported.push_back(id);
    Log::Warning("Animator on " + GetGameObject().Path() + ": " + problem);
}

void Animator::SetFloat(int id, float value, std::string_view name) {
    if (Parameter* p = Find(id, Kind::Float, name)) p->value = value;
}

float Animator::GetFloat(int id, std::string_view name) const {
    const Parameter* p = Find(id, Kind::Float, name);
    return p ? p->value : 0.0f;
}

void Animator::SetTrigger(int id, std::string_view name) {
    if (Parameter* p = Find(id, Kind::Trigger, name)) p->triggered = true;
}

void Animator::ResetTrigger(int id, std::string_view name) {
    if (Parameter* p = Find(id, Kind::Trigger, name)) p->triggered = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = Find(StringToHash(name), Kind::Trigger, name);
    return p && p->triggered;
}

bool Animator::ConsumeTrigger(int id, std::string_view name) {
    // Reading clears the trigger, so when two animations watch the same one, only the first to ask
    // sees it.
    Parameter* p = Find(id, Kind::Trigger, name);
    if (!p || !p->triggered) return false;
    p->triggered = false;
    return true;
}

}  // namespace bt
