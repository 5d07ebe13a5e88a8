/*
 * Enters the tool and test components in the global type registry, each with the members that can
 * be reached by a text name. The strings stand apart from the C++ names, so renaming a member does
 * not rename its field.
 */
#include "world/tools/ToolsTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "world/tools/AnalyticsStartup.h"
#include "world/tools/CircleRenderer.h"
#include "world/tools/JsonTest.h"
#include "world/tools/MeshEditorPoint.h"
#include "world/tools/ModelMeshEditor.h"
#include "world/tools/ScreenShot.h"
#include "world/tools/SineWave.h"
#include "world/tools/Split.h"
#include "world/tools/XMLTest.h"

void RegisterToolsTypes() {
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    types.Add<ScreenShot>();
    types.Add<AnalyticsStartup>();
    // Just the settings are listed. The pixels, texture placement and flags are worked out at run
    // time, by loading or by the Split a piece came from.
    types.Add<Split>()
        .Field("sprite", &Split::sprite)
        .Field("pixelsPerUnit", &Split::pixelsPerUnit)
        .Field("radiateNum", &Split::radiateNum)
        .Field("changeAngle", &Split::changeAngle);
    types.Add<ModelMeshEditor>().Field("pointScale", &ModelMeshEditor::pointScale);
    types.Add<MeshEditorPoint>();
    types.Add<CircleRenderer>().Field("steps", &CircleRenderer::steps).Field("radius", &CircleRenderer::radius);
    // loadTime is left out because OnCreated sets it from the game clock.
    types.Add<SineWave>()
        .Field("points", &SineWave::points)
        .Field("amplitude", &SineWave::amplitude)
        .Field("frequency", &SineWave::frequency)
        .Field("xLimits", &SineWave::xLimits)
        .Field("movementSpeed", &SineWave::movementSpeed);
    types.Add<XMLTest>().Field("fileName", &XMLTest::fileName);
    types.Add<TestJson>().Field("id", &TestJson::id).Field("name", &TestJson::name);
    types.Add<TestWarp>().Field("tests", &TestWarp::tests);
    types.Add<JsonTest>();
}
