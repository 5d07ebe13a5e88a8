/*
 * Lists for each machine component the fields that can be set by name, ties each name to its
 * member and marks those the component needs in order to work. State that the code keeps while
 * running, such as lastUpdateTime, the station lists and the batch times, is left out. A member
 * added to one of these classes needs its own Field entry here before the registry knows it.
 */
#include "gameplay/machines/MachineTypes.h"

#include "gameplay/machines/AutoGenerate.h"
#include "gameplay/machines/CompositeMachine.h"
#include "gameplay/machines/CompositeMachineAnimation.h"
#include "gameplay/machines/FactoryLine.h"
#include "gameplay/machines/SandStoreMachine.h"
#include "gameplay/machines/StoneMachine.h"
#include "gameplay/machines/StoneMachineAnimation.h"
#include "gameplay/machines/StoreMachine.h"
#include "gameplay/machines/StoreType.h"
#include "platform/assets/EnumInfo.h"
#include "platform/assets/TypeRegistry.h"

void RegisterMachineTypes() {
    // Names the values of StoreMachine::storeType; a pad left at None ignores the worker.
    bt::EnumInfo<StoreType>::Register("StoreType",
                                      {{"None", StoreType::None}, {"Set", StoreType::Set}, {"Get", StoreType::Get}});
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    // Without these a machine stands still; templates that leave them out are reported.
    const std::vector<bt::Marker> required = {bt::Required()};
    // interval and preCount are not listed, because OnTriggerEntered works both out afresh at each
    // visit.
    types.Add<StoreMachine>()
        .Field("storeType", &StoreMachine::storeType)
        .Field("container", &StoreMachine::container, required)
        .Field("immediatelyRecycle", &StoreMachine::immediatelyRecycle);
    // Base refers to StoreMachine's fields, so only the heap is named here.
    types.Add<SandStoreMachine>().Base<StoreMachine>().Field("sand", &SandStoreMachine::sand, required);
    types.Add<AutoGenerate>()
        .Field("stackObjectType", &AutoGenerate::stackObjectType)
        .Field("containerObject", &AutoGenerate::containerObject, required)
        .Field("interval", &AutoGenerate::interval);
    types.Add<StoneMachineAnimation>()
        .Field("material", &StoneMachineAnimation::material, required)
        .Field("animator", &StoneMachineAnimation::animator, required)
        .Field("interval", &StoneMachineAnimation::interval);
    // The six required handles are the ones IsComplete tests; the rest have defaults that work,
    // one Sand piece per chunk and an intake about once a second.
    types.Add<StoneMachine>()
        .Field("stoneMachineAnimation", &StoneMachine::stoneMachineAnimation, required)
        .Field("getMachine", &StoneMachine::getMachine, required)
        .Field("setMachine", &StoneMachine::setMachine, required)
        .Field("startTrans", &StoneMachine::startTrans, required)
        .Field("middleTrans", &StoneMachine::middleTrans, required)
        .Field("endTrans", &StoneMachine::endTrans, required)
        .Field("targetType", &StoneMachine::targetType)
        .Field("targetCount", &StoneMachine::targetCount)
        .Field("interval", &StoneMachine::interval);
    types.Add<CompositeMachineAnimation>()
        .Field("render", &CompositeMachineAnimation::render, required)
        .Field("smoke", &CompositeMachineAnimation::smoke, required);
    // The four required members are those IsComplete tests; for getMachines it also wants a tray
    // on every pad in the list.
    types.Add<CompositeMachine>()
        .Field("getMachines", &CompositeMachine::getMachines, required)
        .Field("setMachine", &CompositeMachine::setMachine, required)
        .Field("startTrans", &CompositeMachine::startTrans, required)
        .Field("targetCount", &CompositeMachine::targetCount)
        .Field("targetType", &CompositeMachine::targetType)
        .Field("waitTime", &CompositeMachine::waitTime)
        .Field("compositeMachineAnimation", &CompositeMachine::compositeMachineAnimation, required);
    // OnFrame tests each handle, so a missing mixer does not stop the crushers.
    types.Add<FactoryLine>()
        .Field("stoneMachine", &FactoryLine::stoneMachine, required)
        .Field("sandMachine", &FactoryLine::sandMachine, required)
        .Field("compositeMachine", &FactoryLine::compositeMachine, required);
}
