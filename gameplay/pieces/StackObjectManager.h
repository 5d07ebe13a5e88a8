#pragma once
// The one factory of pieces: one template per type, pieces handed out from and taken back into the
// object pools, and the room a piece of each type takes in a container.
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/Manager/MonoSingleton.h"
#include "gameplay/pieces/CollectableObjectBase.h"
#include "gameplay/pieces/StackObjectType.h"
#include "platform/assets/Template.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// A piece template as the factory knows it: what to copy and the room its pieces take.
struct CollectableTemplate {
    std::shared_ptr<const bt::Template> source;
    int room = 1;
};

class StackObjectManager : public ZOLVEK::Manager::MonoSingleton<StackObjectManager> {
public:
    // The templates, one per type, set in the scene.
    std::vector<bt::TemplateRef> collectableObjectBases;
    // Filled at creation; a second template of a type is refused.
    std::map<StackObjectType, CollectableTemplate> collectableObjectMap;

    // A piece from the type's pool, woken; nullptr (reported) without a template for the type.
    CollectableObjectBase* GetCollectableObject(StackObjectType type);
    // The same, then placed in the world (after its Wake).
    CollectableObjectBase* GetCollectableObject(StackObjectType type, bt::Vector3 position, bt::Quaternion rotation);
    // Back into its pool: recycled, parked under the pool's object, inactive.
    void RecycleCollectableObject(CollectableObjectBase* piece);
    // The room of the type's template; 0 (reported) without a template.
    int GetCollectableObjectCostRoom(StackObjectType type);

protected:
    void OnCreated() override;

private:
    void AddTemplate(size_t position);
    const CollectableTemplate* Find(StackObjectType type, std::string_view request) const;
};
