#pragma once
// Lays out and animates one crack line: pieces (`crackPrefab`) end to end along the control's
// forward direction over `range`, opened node by node at `speed` nodes a second up to `openValue`,
// with side cracks ("Prefab/CrackControl" from the pool) that may branch at each node and do not
// branch again; `Close` shuts the line and its branches over a second and gives everything back to
// the pool. Both run as routines of this component, so they end when it is switched off.
// Starting either stops what the line was doing: a closing stops the opening first, so no routine
// reaches pieces that went back to the pool; an opening starts from a line given back.
#include <string_view>
#include <vector>

#include "framework/Manager/IPool.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "world/cracks/Crack.h"
#include "world/cracks/FrameRoutine.h"

class CrackControl : public bt::Component, public IPool {
public:
    // Where a line stands, for reports.
    enum class Phase { Closed, Opening, Open, Closing };

    bt::TemplateRef crackPrefab;
    float openValue = 100.0f;
    // Nodes opened a second.
    float speed = 1.0f;
    // In world units, to the nearest whole one.
    float range = 1.0f;
    static constexpr std::string_view crackPath = "Prefab/CrackControl";
    std::vector<bt::Handle<Crack>> cracks;
    std::vector<bt::Handle<CrackControl>> crackControls;

    void Open(bool isSlideCrack);
    void Close();
    void Wake() override {}
    // Back in the pool: its pieces and side cracks go back too, without the closing.
    void Recycle() override;

    Phase GetPhase() const;

protected:
    void OnFrame() override;
    void OnDisabled() override { StopRoutines(); }

private:
    class OpenRoutine;
    class CloseRoutine;

    // Takes the pieces along the line, shut; false, having said why once, when there is nothing to open.
    bool LayOut();
    // May start a side crack at node `node` of piece `piece`.
    void Branch(size_t piece, int node);
    void GiveBack();
    void StopRoutines();
    int Frame() const;
    float DeltaTime() const;
    // Said once per piece template, however many lines use it.
    void ReportPiece(const Crack& piece, const std::vector<bt::FieldProblem>& problems) const;

    FrameRoutine opening;
    FrameRoutine closing;
};
