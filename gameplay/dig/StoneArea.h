#pragma once
// A mound of stone: it throws out what its template names (middle stones). Its lumps are merged
// into one mesh at creation, shown with rockMat.
#include "gameplay/dig/BreakObjectBase.h"
#include "platform/render/Material.h"

class StoneArea : public BreakObjectBase {
public:
    bt::MaterialRef rockMat;

protected:
    void OnCreated() override { CreateRockArea(rockMat); }
};
