/*
 * Fills the global type registry with the tutorial's components, tying each to its base and to the
 * members that are exposed by name. The steps all name TutorialStep as their base, so it is added
 * ahead of them.
 */
#include "ui/tutorial/TutorialTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "ui/tutorial/Arrow.h"
#include "ui/tutorial/ArrowTest.h"
#include "ui/tutorial/TutorialDigSand.h"
#include "ui/tutorial/TutorialDigStone.h"
#include "ui/tutorial/TutorialGetAsphalt.h"
#include "ui/tutorial/TutorialLevelUp.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/TutorialPaintRoad.h"
#include "ui/tutorial/TutorialPutSand.h"
#include "ui/tutorial/TutorialPutStone.h"

void RegisterTutorialTypes() {
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    types.Add<TutorialManager>();
    types.Add<ArrowTest>();
    types.Add<Arrow>().Field("targetArrow", &Arrow::targetArrow).Field("radius", &Arrow::radius);
    types.Add<TutorialStep>();
    // The level checks count the steps by type name from a list of their own, so a step added or
    // renamed here has to be changed in kTutorialSteps too.
    types.Add<TutorialDigSand>().Base<TutorialStep>().Field("target", &TutorialDigSand::target);
    types.Add<TutorialPutSand>().Base<TutorialStep>();
    types.Add<TutorialDigStone>().Base<TutorialStep>().Field("target", &TutorialDigStone::target);
    types.Add<TutorialPutStone>().Base<TutorialStep>();
    types.Add<TutorialGetAsphalt>().Base<TutorialStep>().Field("container", &TutorialGetAsphalt::container);
    types.Add<TutorialPaintRoad>().Base<TutorialStep>().Field("target", &TutorialPaintRoad::target);
    types.Add<TutorialLevelUp>().Base<TutorialStep>().Field("target", &TutorialLevelUp::target);
}
