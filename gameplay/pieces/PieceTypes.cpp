#include "gameplay/pieces/PieceTypes.h"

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
    types.Add<PhysicsObject>()
        .Base<Base>()
        .Field("renderObjects", &PhysicsObject::renderObjects)
        .Field("index", &PhysicsObject::index)
        .Field("destoryTime", &PhysicsObject::destoryTime);
    types.Add<SandBig>().Base<PhysicsObject>();
    types.Add<StoneMiddle>().Base<PhysicsObject>();
    types.Add<StackObjectManager>().Field("collectableObjectBases", &StackObjectManager::collectableObjectBases);
}
