#pragma once
// A mound of sand: it throws out what its template names (big sand chunks). Its lumps are merged
// into one mesh at creation, shown with rockMat.
#include "gameplay/dig/BreakObjectBase.h"
#include "platform/render/Material.h"

class SandArea : public BreakObjectBase {
public:
    bt::MaterialRef rockMat;

protected:
    void OnCreated() override { CreateRockArea(rockMat); }
};
