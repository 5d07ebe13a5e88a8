/*
 * Lays pooled pieces along a line and animates their nodes through two routines, one that opens
 * and one that closes. Open and Close start them, OnFrame steps them, and both work on the line's
 * `cracks` and `crackControls`, which LayOut and Branch fill and GiveBack empties. The phase is
 * not stored but derived from the running routines and the pieces held. Open and Recycle stop the
 * routines before GiveBack, so that none goes on with pieces already returned.
 */
#include "world/cracks/CrackControl.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "framework/Extend.h"
#include "framework/Manager/ObjectPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/random/Random.h"

using ZOLVEK::Coroutine::IRoutine;
using ZOLVEK::Coroutine::IWait;
using ZOLVEK::Manager::ObjectPool;
using ZOLVEK::Manager::Space;

// Node by node from the line's start; the first node of the line and its last never open.
class CrackControl::OpenRoutine final : public IRoutine {
public:
    OpenRoutine(CrackControl& line, bool isSlideCrack) : line(line), isSlideCrack(isSlideCrack) {}

    bool MoveNext() override {
        switch (at) {
        case At::LayOut:
            if (!line.LayOut()) return false;
            // Starting at node 1 leaves the line's first node shut. A lone piece of 2 nodes has
            // nothing else to open, so the routine just waits one more frame and ends.
            if (!Begin(0, 1)) {
                at = At::LastFrame;
                return true;
            }
            at = At::Nodes;
            return OpenNodes();
        case At::Nodes:
            return OpenNodes();
        case At::LastFrame:
            return false;
        }
        return false;
    }
    IWait* Current() const override { return nullptr; }

private:
    enum class At { LayOut, Nodes, LastFrame };

    // One frame of the node that opens; once it is open, the first frame of the next.
    bool OpenNodes() {
        for (;;) {
            if (lerp < 1.0f) {
                Apply(line.openValue * lerp);
                lerp += line.DeltaTime() * line.speed;
                return true;
            }
            // Brings the node to exactly openValue, then starts the next in the same frame. With
            // speed 2, frames of 0.125 s and openValue 100, a node shows 0, 25, 50 and 75, then
            // 100 in the frame where the next shows 0.
            Apply(line.openValue);
            if (!Begin(piece, node + 1)) {
                at = At::LastFrame;
                return true;
            }
        }
    }

    // The first node to open from node `j` of piece `i` on, which may branch; false after the last.
    bool Begin(size_t i, int j) {
        for (; i < line.cracks.size(); ++i, j = 1) {
            Crack* crack = line.cracks[i].Get();
            if (!crack) return false;
            const bool lastPiece = i + 1 == line.cracks.size();
            // Later pieces also start at node 1, because their node 0 moves with the piece before.
            // With two pieces of 5 nodes, nodes 1 to 4 of the first open, then 1 to 3 of the
            // second.
            if (j > crack->blendShapeCount - (lastPiece ? 2 : 1)) continue;
            piece = i;
            node = j;
            current = crack;
            lerp = 0.0f;
            // Side cracks run this same routine, so without the test they would branch in turn.
            if (!isSlideCrack) line.Branch(i, j);
            return true;
        }
        return false;
    }

    // A piece's last node and the next piece's first are one joint and open as one.
    void Apply(float value) {
        Crack* crack = current.Get();
        if (!crack) return;
        crack->SetBlendShape(node, value);
        if (node != crack->blendShapeCount - 1 || piece + 1 >= line.cracks.size()) return;
        if (Crack* next = line.cracks[piece + 1].Get()) next->SetBlendShape(0, value);
    }

    CrackControl& line;
    const bool isSlideCrack;
    At at = At::LayOut;
    size_t piece = 0;
    int node = 0;
    bt::Handle<Crack> current;
    float lerp = 0.0f;
};

// Every node falls toward shut over one second, faster near the end, and one frame later the
// pieces and side cracks go back to the pool.
class CrackControl::CloseRoutine final : public IRoutine {
public:
    explicit CloseRoutine(CrackControl& line) : line(line) {}

    bool MoveNext() override {
        switch (at) {
        case At::Start:
            // Each branch closes through its own routine, started in this same frame, so it
            // shrinks alongside the line.
            for (const auto& side : line.crackControls)
                if (CrackControl* branch = side.Get()) branch->Close();
            at = At::Shrink;
            return Shrink();
        case At::Shrink:
            return Shrink();
        case At::GiveBack:
            line.GiveBack();
            return false;
        }
        return false;
    }
    IWait* Current() const override { return nullptr; }

private:
    enum class At { Start, Shrink, GiveBack };

    bool Shrink() {
        if (lerp >= 1.0f) {
            at = At::GiveBack;
            return true;
        }
        // The factor applies to what is left, not to the starting value, so the fall compounds. In
        // frames of 0.25 s a node at 100 goes to 100, 75, 37.5 and 9.375.
        for (const auto& handle : line.cracks)
            if (Crack* crack = handle.Get())
                for (int k = 0; k < crack->blendShapeCount; ++k)
                    crack->SetBlendShape(k, crack->GetBlendShape(k) * (1.0f - lerp));
        lerp += line.DeltaTime();
        return true;
    }

    CrackControl& line;
    At at = At::Start;
    float lerp = 0.0f;
};

void CrackControl::Open(bool isSlideCrack) {
    StopRoutines();
    GiveBack();
    // Start takes the first step at once, so the pieces are already laid when Open returns.
    opening.Start(std::make_unique<OpenRoutine>(*this, isSlideCrack), Frame());
}

void CrackControl::Close() {
    // Only the opening is stopped; the pieces stay, and the closing shrinks them from whatever
    // openness they have reached.
    opening.Stop();
    closing.Start(std::make_unique<CloseRoutine>(*this), Frame());
}

void CrackControl::Recycle() {
    StopRoutines();
    GiveBack();
}

CrackControl::Phase CrackControl::GetPhase() const {
    if (closing.Running()) return Phase::Closing;
    if (opening.Running()) return Phase::Opening;
    // Pieces without a running routine count as open, even if switching the component off stopped
    // the opening halfway.
    return cracks.empty() ? Phase::Closed : Phase::Open;
}

void CrackControl::OnFrame() {
    const int frame = Frame();
    opening.Step(frame);
    closing.Step(frame);
}

bool CrackControl::LayOut() {
    if (!crackPrefab) {
        Extend::Error("CrackControl on " + GetGameObject().Path() + ": crackPrefab is not set, so the crack stays shut");
        return false;
    }
    const bt::Transform& self = GetTransform();
    const bt::Vector3 forward = self.Forward();
    const bt::Quaternion facing = bt::Quaternion::LookRotation(forward);
    // Halves go to the even neighbour.
    const float n = std::nearbyint(range);
    bt::Vector3 p = self.Position();
    ObjectPool* pools = ObjectPool::Instance();
    // Whole pieces are laid until the range is covered, so the last may reach past it: range 3
    // with pieces of length 2 lays two, 4 units in all.
    for (float e = 0.0f; e < n;) {
        Crack* piece = pools->Instantiate<Crack>(crackPrefab.asset, p, facing, &GetGameObject(), Space::World);
        if (!piece) break;  // the pool has said why
        // One look is enough, as all pieces come from the same prefab. It also has to come before
        // the advance below: a length of 0 would keep the loop from ever ending.
        if (cracks.empty()) {
            std::vector<bt::FieldProblem> problems;
            piece->Problems(problems);
            if (!problems.empty()) {
                ReportPiece(*piece, problems);
                // The piece is not in `cracks` yet, so GiveBack would not find it; it is returned
                // here and the line stays closed.
                pools->Destory(piece);
                return false;
            }
        }
        // A pooled piece may still carry the weights of its last use.
        for (int k = 0; k < piece->blendShapeCount; ++k) piece->SetBlendShape(k, 0.0f);
        cracks.emplace_back(piece);
        e += static_cast<float>(piece->length);
        p += forward * static_cast<float>(piece->length);
    }
    return !cracks.empty();
}

void CrackControl::Branch(size_t piece, int node) {
    bt::Random& random = bt::Random::Shared();
    // Only a draw below 0.5 goes on to a branch.
    if (!(random.Value() < 0.5f)) return;
    const Crack* crack = cracks[piece].Get();
    const bt::GameObject* corner =
        crack && static_cast<size_t>(node) < crack->corners.size() ? crack->corners[static_cast<size_t>(node)].Get() : nullptr;
    if (!corner) return;
    const bt::Transform& at = corner->GetTransform();
    // Turns the corner's own direction by up to 45 degrees to either side, about the up axis.
    const bt::Vector3 forward = bt::Quaternion::AngleAxis(random.Range(-45.0f, 45.0f), bt::Vector3::Up()) * at.Forward();
    CrackControl* side = ObjectPool::Instance()->Instantiate<CrackControl>(
        crackPath, at.Position(), bt::Quaternion::LookRotation(forward), &GetGameObject(), Space::World);
    if (!side) return;
    // These must be set before Open, which lays the pieces out at once using the range. With
    // openValue 100 the branch opens to somewhere between 25 and 50.
    side->openValue = random.Range(0.25f * openValue, 0.5f * openValue);
    side->range = static_cast<float>(random.Range(2, 4));
    side->Open(true);
    crackControls.emplace_back(side);
}

void CrackControl::GiveBack() {
    ObjectPool* pools = ObjectPool::Instance();
    for (const auto& handle : cracks)
        if (Crack* crack = handle.Get()) pools->Destory(crack);
    // Emptying the list is what makes GetPhase answer Closed once no routine runs.
    cracks.clear();
    for (const auto& handle : crackControls)
        if (CrackControl* side = handle.Get()) pools->Destory(side);
    crackControls.clear();
}

void CrackControl::StopRoutines() {
    opening.Stop();
    closing.Stop();
}

int CrackControl::Frame() const {
    return GetGameObject().GetWorld().GetClock().FrameCount();
}

float CrackControl::DeltaTime() const {
    return GetGameObject().GetWorld().GetClock().DeltaTime();
}

void CrackControl::ReportPiece(const Crack& piece, const std::vector<bt::FieldProblem>& problems) const {
    static bt::WorldScoped<std::set<std::string>> reported;
    // The insert fails for a path already in the set, which keeps later lines of the same template
    // quiet.
    if (!reported.Get().insert(crackPrefab.path).second) return;
    std::string text = crackPrefab.asset->file + ": " + piece.GetGameObject().Name() + ": ";
    for (size_t i = 0; i < problems.size(); ++i)
        text.append(i ? "; " : "").append("Crack.").append(problems[i].field).append(": ").append(problems[i].message);
    Extend::Error(text.append(" (the piece of CrackControl on ")
                      .append(GetGameObject().Path())
                      .append(", which stays shut like every line of this piece)"));
}
