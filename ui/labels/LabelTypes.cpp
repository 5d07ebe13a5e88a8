/*
 * Registers the label types with their fields; AsphaltUI and MAXUI name WorldUI as their base, so
 * its follow field is listed once and not for each of them.
 */
#include "ui/labels/LabelTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "ui/labels/AsphaltUI.h"
#include "ui/labels/MAXUI.h"
#include "ui/labels/TipUI.h"
#include "ui/labels/UIHand.h"
#include "ui/labels/WorldUI.h"

void RegisterLabelTypes() {
    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    types.Add<WorldUI>().Field("follow", &WorldUI::follow);
    types.Add<AsphaltUI>().Base<WorldUI>();
    types.Add<MAXUI>().Base<WorldUI>();
    types.Add<TipUI>();
    types.Add<UIHand>().Field("enable", &UIHand::enable).Field("hand", &UIHand::hand);
}
