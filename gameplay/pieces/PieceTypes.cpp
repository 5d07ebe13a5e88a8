/*
 * Describes the pieces to the type registry: the enum's names, the fields of each component and a
 * check of the factory's template list. Fields are declared on the class that owns them and
 * derived types name their base, so SandBig and StoneMiddle build on PhysicsObject, which builds
 * on the common base. The check works on the templates' JSON and builds no piece.
 */
#include "gameplay/pieces/PieceTypes.h"

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "gameplay/pieces/Asphalt.h"
#include "gameplay/pieces/CollectableObjectBase.h"
#include "gameplay/pieces/Dollar.h"
#include "gameplay/pieces/PhysicsObject.h"
#include "gameplay/pieces/SandBig.h"
#include "gameplay/pieces/SandSmall.h"
#include "gameplay/pieces/StackObjectManager.h"
#include "gameplay/pieces/StackObjectType.h"
#include "gameplay/pieces/StoneMiddle.h"
#include "gameplay/pieces/StoneSmall.h"
#include "platform/assets/EnumInfo.h"
#include "platform/assets/TypeRegistry.h"

void RegisterPieceTypes() {
    using Type = StackObjectType;
    // A template's stackObjectType is compared with these strings in the check below, and
    // StackObjectTypeName looks its names up in the same table.
    bt::EnumInfo<Type>::Register("StackObjectType", {{"Sand", Type::Sand},
                                                     {"StoneMiddle", Type::StoneMiddle},
                                                     {"StoneSmall", Type::StoneSmall},
                                                     {"Asphalt", Type::Asphalt},
                                                     {"Money", Type::Money},
                                                     {"SandBig", Type::SandBig}});

    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    using Base = CollectableObjectBase;
    types.Add<Base>()
        .Field("stackObjectType", &Base::stackObjectType)
        .Field("room", &Base::room)
        .Field("render", &Base::render)
        .Field("renderCollider", &Base::renderCollider)
        .Field("selfRigid", &Base::selfRigid)
        .Field("selfCollider", &Base::selfCollider);
    types.Add<SandSmall>().Base<Base>();
    types.Add<StoneSmall>().Base<Base>();
    types.Add<Asphalt>().Base<Base>();
    types.Add<Dollar>().Base<Base>().Field("value", &Dollar::value);
    // createTime is not listed because Wake sets it on each throw.
    types.Add<PhysicsObject>()
        .Base<Base>()
        .Field("renderObjects", &PhysicsObject::renderObjects)
        .Field("index", &PhysicsObject::index)
        .Field("destoryTime", &PhysicsObject::destoryTime);
    types.Add<SandBig>().Base<PhysicsObject>();
    types.Add<StoneMiddle>().Base<PhysicsObject>();
    types.Add<StackObjectManager>()
        .Field("collectableObjectBases", &StackObjectManager::collectableObjectBases)
        .Check([](const StackObjectManager& manager, auto& problems) {
            // One template per kind of piece: a second is left out, a missing one starves its machine.
            std::map<std::string, std::string> byType;
            for (const bt::TemplateRef& entry : manager.collectableObjectBases) {
                // An entry without an asset is skipped here; if no other template covers its type,
                // the type shows up as missing below.
                if (!entry.asset) continue;
                // The empty defaults let a template without components, or a component without
                // fields, pass through as one that declares no type.
                const nlohmann::json& components = entry.asset->root.value("components", nlohmann::json::array());
                for (const nlohmann::json& component : components) {
                    const nlohmann::json fields = component.value("fields", nlohmann::json::object());
                    // Only a type written out as a string counts, so this also passes over the
                    // components that are not pieces.
                    if (!fields.contains("stackObjectType") || !fields["stackObjectType"].is_string()) continue;
                    const std::string type = fields["stackObjectType"].get<std::string>();
                    // The first path for a type is kept. With three Sand templates, the second and
                    // the third are each reported, both naming the first.
                    const auto [first, added] = byType.try_emplace(type, entry.path);
                    if (!added)
                        problems.push_back({"collectableObjectBases", "\"" + entry.path + "\" is a second template of StackObjectType " +
                                                                          type + " after \"" + first->second + "\""});
                }
            }
            // Goes through the registered names, so a type added to the enum table above also
            // needs a template to pass this check.
            for (const auto& entry : bt::EnumInfo<Type>::Entries())
                if (!byType.contains(entry.name))
                    problems.push_back({"collectableObjectBases", "no template of StackObjectType " + entry.name});
        });
}
