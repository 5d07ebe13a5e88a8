/*
 * Describes the dig components to the global type registry, field by field, under the names used
 * to look them up. State that the components work out at run time has no entry here, so it cannot
 * be set through the registry.
 */
#include "gameplay/dig/DigTypes.h"

#include "gameplay/dig/BreakMachine.h"
#include "gameplay/dig/BreakObjectBase.h"
#include "gameplay/dig/GenerateArea.h"
#include "gameplay/dig/MeshDeformer.h"
#include "gameplay/dig/SandArea.h"
#include "gameplay/dig/StoneArea.h"
#include "platform/assets/TypeRegistry.h"

void RegisterDigTypes() {
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    types.Add<MeshDeformer>()
        .Field("recalculateNormals", &MeshDeformer::recalculateNormals)
        .Field("collisionDetection", &MeshDeformer::collisionDetection)
        .Field("hardness", &MeshDeformer::hardness)
        .Field("count", &MeshDeformer::count);
    // oriScale and deformer have no entry because OnCreated fills them.
    types.Add<BreakObjectBase>()
        .Field("breakInstantiateType", &BreakObjectBase::breakInstantiateType)
        .Field("breakStrength", &BreakObjectBase::breakStrength)
        .Field("breakSpeed", &BreakObjectBase::breakSpeed)
        .Field("fx", &BreakObjectBase::fx);
    // Only rockMat is listed for the two rock areas; the other fields are registered once, on
    // their base.
    types.Add<SandArea>().Base<BreakObjectBase>().Field("rockMat", &SandArea::rockMat);
    types.Add<StoneArea>().Base<BreakObjectBase>().Field("rockMat", &StoneArea::rockMat);
    types.Add<BreakMachine>()
        .Field("nailRender", &BreakMachine::nailRender)
        .Field("rotateSpeed", &BreakMachine::rotateSpeed);
    types.Add<GenerateArea>().Field("area", &GenerateArea::area).Field("waitTime", &GenerateArea::waitTime);
}
