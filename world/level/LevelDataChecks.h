#pragma once
// What --check-assets asks of the scene manager's levels beyond each component's own fields: every
// saved container of a level under a stored key of its own, and the first level teaching every
// tutorial step exactly once. Read from the templates' data, nested templates included.
#include <vector>

#include "platform/assets/Template.h"
#include "platform/assets/TypeRegistry.h"

void CheckLevels(const std::vector<bt::TemplateRef>& levels, std::vector<bt::FieldProblem>& problems);
