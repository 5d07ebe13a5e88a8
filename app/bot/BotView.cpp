/*
 * Takes a snapshot of the running game as plain values, which the bot's plan and steering then
 * read instead of the game's objects. LookAt starts from a fresh view and passes it through the
 * helpers, which add the worker, the level's pads, line, shop and mounds, the roads, loose pieces,
 * upgrade offers and open panels. Whatever is not found keeps its default, so readers must check
 * the optional places before using them.
 */
#include "app/bot/BotView.h"

#include <algorithm>
#include <cstdlib>

#include "framework/Manager/GameManager.h"
#include "framework/Manager/LevelManager.h"
#include "framework/Manager/MoneyManager.h"
#include "gameplay/containers/ContainerController.h"
#include "gameplay/dig/GenerateArea.h"
#include "gameplay/dig/SandArea.h"
#include "gameplay/dig/StoneArea.h"
#include "gameplay/machines/FactoryLine.h"
#include "gameplay/machines/StoreMachine.h"
#include "gameplay/pieces/CollectableObjectBase.h"
#include "gameplay/pieces/StackObjectManager.h"
#include "gameplay/player/Player.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ui/panels/PanelsReport.h"
#include "world/level/LevelPrefab.h"
#include "world/level/SceneManager.h"
#include "world/locks/RepairShop.h"

namespace {

// A stretch of road counts as paved well before its counter's finish, so the bot does not walk a
// whole lane for the last few cells.
constexpr float kStretchDone = 0.06f;

// Depth first, parent before children. An inactive object ends the walk for its whole subtree, so
// what is switched off in the level stays out of the view. The visitor is taken by non-const
// reference, so callers need a named lambda.
template <typename Visit>
void EachActive(bt::Transform& node, Visit& visit) {
    bt::GameObject& object = node.Owner();
    if (!object.ActiveInHierarchy()) return;
    visit(object);
    for (bt::Transform* child : node.Children()) EachActive(*child, visit);
}

bool IsSandSide(StackObjectType type) { return type == StackObjectType::SandBig || type == StackObjectType::Sand; }
bool IsStoneSide(StackObjectType type) {
    return type == StackObjectType::StoneMiddle || type == StackObjectType::StoneSmall;
}

void SeeWorker(BotView& view) {
    Player* worker = Player::Active();
    // Without a worker hasWorker stays unset, and BotPlan::Next then returns an idle goal.
    if (!worker) return;
    view.hasWorker = true;
    view.worker = worker->GetTransform().Position();
    ContainerController* back = worker->container.Get();
    if (!back) return;
    view.sand = back->GetRoom(StackObjectType::SandBig);
    view.stone = back->GetRoom(StackObjectType::StoneMiddle);
    view.asphalt = back->GetRoom(StackObjectType::Asphalt);
    view.sandFull = back->ReachMaxRoom(StackObjectType::SandBig);
    view.stoneFull = back->ReachMaxRoom(StackObjectType::StoneMiddle);
    view.asphaltFull = back->ReachMaxRoom(StackObjectType::Asphalt);
    // The asphalt load is measured in room, but asphaltRoomLeft in whole pieces, so that it
    // compares with the pieces on the pad. With a maximum of 12, a load of 4 and pieces that cost
    // 2, (12 - 4) / 2 leaves 4 pieces. The check keeps a zero cost out of the division.
    const int pieceRoom = StackObjectManager::Instance()->GetCollectableObjectCostRoom(StackObjectType::Asphalt);
    if (pieceRoom > 0)
        view.asphaltRoomLeft = (back->GetMaxRoom(StackObjectType::Asphalt) - view.asphalt) / pieceRoom;
}

void SeePad(BotView& view, StoreMachine& pad) {
    const ContainerObject* tray = pad.container.Get();
    if (!tray) return;
    const BotPad seen{pad.GetTransform().Position(), tray->container.Room()};
    const StackObjectType type = tray->stackObjectType;
    // Set pads take what the worker carries and Get pads hand things out, so the type alone does
    // not tell a pad's role. Sand, stone and asphalt have one slot each, where a later match
    // replaces an earlier one.
    if (pad.storeType == StoreType::Set && type == StackObjectType::SandBig) view.sandPad = seen;
    if (pad.storeType == StoreType::Set && type == StackObjectType::StoneMiddle) view.stonePad = seen;
    if (pad.storeType == StoreType::Get && type == StackObjectType::Asphalt) view.asphaltPad = seen;
    // Cash pads are told by the recycle flag, not by the type of piece, and a level may have
    // several, so they go into a list.
    if (pad.storeType == StoreType::Get && pad.immediatelyRecycle) view.cashPads.push_back(seen);
}

void SeeFactoryLine(BotView& view, bt::GameObject& line) {
    auto count = [&](bt::GameObject& object) {
        std::vector<ContainerObject*> found;
        object.GetComponents<ContainerObject>(found);
        // One object may carry several containers, so all of them are added up. The plan takes the
        // smaller side as the asphalt still to come: 5 sand and 3 stone make 3.
        for (const ContainerObject* container : found) {
            if (IsSandSide(container->stackObjectType)) view.sandInLine += container->container.Room();
            if (IsStoneSide(container->stackObjectType)) view.stoneInLine += container->container.Room();
        }
    };
    EachActive(line.GetTransform(), count);
}

BotRoad SeeRoad(const Road& road) {
    const bt::Transform& transform = road.GetTransform();
    BotRoad seen;
    seen.name = road.GetGameObject().Name();
    seen.paved = road.roadType.Value() == RoadType::AsphaltRoad;
    seen.centre = transform.Position();
    seen.forward = transform.Forward();
    seen.right = transform.Right();
    if (const bt::BoxCollider* box = road.selfCollider.Get()) {
        seen.halfLength = box->size.z * 0.5f;
        seen.halfWidth = box->size.x * 0.5f;
    }
    // Counters share the road's length evenly: a half length of 10 with 4 counters gives stretches
    // of half length 2.5. At least 1 is used, so a road without counters does not divide by zero.
    const size_t stretches = std::max<size_t>(road.changeCounters.size(), 1);
    seen.stretchHalfLength = seen.halfLength / static_cast<float>(stretches);
    for (const auto& handle : road.changeCounters) {
        const bt::PaintCoverageCounter* counter = handle.Get();
        // The ratio is the share still sand. If every stretch is skipped while the road is not yet
        // paved, the list stays empty and BotPlan::LayLanes covers the full length.
        if (!counter || counter->Ratio() <= kStretchDone) continue;
        const bt::Vector3 offset = counter->GetTransform().Position() - seen.centre;
        // Stored as a signed distance from the centre along the road, the measure LayLanes uses to
        // place its lane ends.
        seen.sandStretches.push_back(bt::Vector3::Dot(offset, seen.forward));
    }
    return seen;
}

void SeeLevel(BotView& view, bt::GameObject& root) {
    auto visit = [&](bt::GameObject& object) {
        if (auto* pad = object.GetComponent<StoreMachine>()) SeePad(view, *pad);
        if (object.GetComponent<FactoryLine>()) SeeFactoryLine(view, object);
        // The waiting spot is preferred over the shop's own position, since this is where the plan
        // sends the worker to stand.
        if (auto* shop = object.GetComponent<RepairShop>())
            view.shop = shop->waitTrans ? shop->waitTrans->GetTransform().Position() : shop->GetTransform().Position();
        if (auto* mound = object.GetComponent<GenerateArea>()) {
            const BreakObjectBase* area = mound->curArea.Get();
            // A mound counts only while its current area is active. Otherwise its place stays
            // empty, which BotPlan::DigFor reads as used up, falling back on where it last saw the
            // mound.
            if (area && area->GetGameObject().ActiveInHierarchy()) {
                if (dynamic_cast<const SandArea*>(area)) view.sandMound = mound->GetTransform().Position();
                if (dynamic_cast<const StoneArea*>(area)) view.stoneMound = mound->GetTransform().Position();
            }
        }
    };
    EachActive(root.GetTransform(), visit);
}

void SeeLoosePieces(BotView& view, bt::World& world) {
    auto visit = [&](bt::GameObject& object) {
        const auto* piece = object.GetComponent<CollectableObjectBase>();
        // Pieces held by a container have an index other than -1 and are not there to be picked
        // up.
        if (!piece || piece->inContainer.Value() != -1) return;
        if (piece->stackObjectType == StackObjectType::SandBig) view.looseSand.push_back(object.GetTransform().Position());
        if (piece->stackObjectType == StackObjectType::StoneMiddle)
            view.looseStone.push_back(object.GetTransform().Position());
    };
    // Searches from the world's roots, not just the level, so pieces lying outside the level's own
    // tree are found too.
    for (bt::Transform* root : world.RootTransforms()) EachActive(*root, visit);
}

// The prices as the upgrade buttons show them; the player has seen them at the shop.
void SeeOffers(BotView& view, bt::World& world) {
    bt::GameObject* buttons = world.FindByPath("[UI]/Upgrade/Buttons");
    if (!buttons) return;
    for (bt::Transform* child : buttons->GetTransform().Children()) {
        bt::GameObject& button = child->Owner();
        // ActiveSelf ignores the parents, so prices can be read while the panel around the buttons
        // is hidden; the plan needs them to decide on a shop visit.
        if (!button.ActiveSelf()) continue;
        BotOffer offer{button.Name()};
        if (const auto* clickable = button.GetComponent<bt::Button>()) offer.clickable = clickable->IsInteractable();
        for (bt::Transform* part : child->Children())
            if (part->Owner().Name() == "Cost")
                for (bt::Transform* text : part->Children())
                    if (const auto* label = text->Owner().GetComponent<bt::TextLabel>())
                        offer.cost = std::atoi(label->text.c_str());
        view.offers.push_back(offer);
    }
}

}  // namespace

bool BotView::AllPaved() const {
    // all_of is true for an empty list, so without the first test a view with no roads would count
    // as finished and production would never start.
    return !roads.empty() && std::all_of(roads.begin(), roads.end(), [](const BotRoad& road) { return road.paved; });
}

BotView LookAt(bt::World& world) {
    using namespace ZOLVEK::Manager;
    BotView view;
    view.time = world.GetClock().Time();
    view.level = LevelManager::Instance()->Level();
    view.money = MoneyManager::Instance()->Money();
    // Existing may give null, so the bot can look before there is a game manager or a scene
    // manager; it then sees no play and no level.
    const GameManager* game = GameManager::Existing();
    view.playing = game && game->state == GameState::Playing;
    SeeWorker(view);
    const SceneManager* scenes = SceneManager::Existing();
    if (LevelPrefab* level = scenes ? scenes->curLevel() : nullptr) {
        SeeLevel(view, level->GetGameObject());
        for (const auto& handle : level->roads)
            if (const Road* road = handle.Get()) view.roads.push_back(SeeRoad(*road));
    }
    SeeLoosePieces(view, world);
    SeeOffers(view, world);
    const nlohmann::json panels = PanelsReport();
    for (const auto& name : panels.value("panels", nlohmann::json::array())) {
        // The flags are or-ed because a later name in the list must not clear what an earlier one
        // set.
        view.upgradePanel = view.upgradePanel || name == "UpgradePanel";
        view.completePanel = view.completePanel || name == "CompletePanel";
    }
    view.formOpen = panels.value("form", "") == "open";
    return view;
}
