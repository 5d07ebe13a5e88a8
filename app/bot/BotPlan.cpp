#include "app/bot/BotPlan.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

constexpr const char* kRoadNames[] = {"Quarry Road", "Harbour Road", "Mill Lane", "Station Street",
                                      "Orchard Way", "Bridge Road", "Market Street", "Kiln Lane"};
// Waiting at the asphalt pad for longer than this with nothing arriving means the line is dry.
constexpr float kAsphaltPatience = 6.0f;
// What the first shovel holds, and so one round of digging makes.
constexpr int kFirstShovel = 6;
// How long a chunk the worker could not get to is left alone.
constexpr float kOutOfReachSeconds = 30.0f;
// What a coin adds to the money, as the money label shows.
constexpr int kCoinValue = 20;
constexpr int kCoinsWorthAWalk = 30;
// A cash pad this near with coins on it is worth the few steps.
constexpr float kCashOnTheWay = 7.0f;
// How far from a mound its loose chunks are still worth picking up.
constexpr float kChunkReach = 7.0f;

BotGoal Goal(BotGoal::Kind kind, std::string what) {
    BotGoal goal;
    goal.kind = kind;
    goal.what = std::move(what);
    return goal;
}
BotGoal Walk(std::string what, bt::Vector3 target) {
    BotGoal goal = Goal(BotGoal::Kind::Walk, std::move(what));
    goal.target = target;
    return goal;
}
BotGoal Stand(std::string what, bt::Vector3 target, float radius = 0.5f) {
    BotGoal goal = Goal(BotGoal::Kind::Stand, std::move(what));
    goal.target = target;
    goal.radius = radius;
    return goal;
}
BotGoal Tap(std::string what, std::string control) {
    BotGoal goal = Goal(BotGoal::Kind::Tap, std::move(what));
    goal.control = std::move(control);
    return goal;
}

const BotPad* RichestCashPad(const BotView& view) {
    const BotPad* best = nullptr;
    for (const BotPad& pad : view.cashPads)
        if (pad.pieces > 0 && (!best || pad.pieces > best->pieces)) best = &pad;
    return best;
}

int CheapestPrice(const BotView& view) {
    int cheapest = 0;
    for (const BotOffer& offer : view.offers)
        if (offer.cost > 0 && (cheapest == 0 || offer.cost < cheapest)) cheapest = offer.cost;
    return cheapest;
}

// Coins are fetched when they buy the next upgrade, when enough have piled up to be worth the walk,
// or when a pad with coins is close by.
const BotPad* CashWorthAWalk(const BotView& view) {
    if (view.sand > 0 || view.stone > 0) return nullptr;
    int coins = 0;
    const BotPad* near = nullptr;
    for (const BotPad& pad : view.cashPads) {
        coins += pad.pieces;
        if (pad.pieces > 0 && bt::Vector3::Distance(pad.position, view.worker) < kCashOnTheWay) near = &pad;
    }
    if (near) return near;
    const int price = CheapestPrice(view);
    if (coins >= kCoinsWorthAWalk || (price > view.money && view.money + coins * kCoinValue >= price))
        return RichestCashPad(view);
    return nullptr;
}

template <typename Usable>
const bt::Vector3* Nearest(const std::vector<bt::Vector3>& points, bt::Vector3 from, bt::Vector3 around, Usable usable) {
    const bt::Vector3* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const bt::Vector3& point : points) {
        if (bt::Vector3::Distance(point, around) > kChunkReach || !usable(point)) continue;
        const float distance = bt::Vector3::Distance(point, from);
        if (distance < bestDistance) bestDistance = distance, best = &point;
    }
    return best;
}

}  // namespace

void BotPlan::Stalled(const BotGoal& goal, float time) {
    if (goal.what.rfind("pick up", 0) == 0) outOfReach.push_back({goal.target, time + kOutOfReachSeconds});
}

bool BotPlan::Reachable(bt::Vector3 point, float time) const {
    for (const OutOfReach& spot : outOfReach)
        if (time < spot.until && bt::Vector3::Distance(spot.where, point) < 0.6f) return false;
    return true;
}

BotGoal BotPlan::Next(const BotView& view) {
    std::erase_if(outOfReach, [&](const OutOfReach& spot) { return view.time >= spot.until; });
    if (!view.hasWorker) return {};
    BotGoal buttons = Buttons(view);
    if (buttons.kind != BotGoal::Kind::Idle) return buttons;
    if (!view.playing) return {};

    const BotOffer* cheapest = nullptr;
    for (const BotOffer& offer : view.offers)
        if (offer.cost > 0 && (!cheapest || offer.cost < cheapest->cost)) cheapest = &offer;
    if (view.money > shopVisitedWith && cheapest && cheapest->cost <= view.money && view.shop) {
        atShop = true;
        return Stand("buy an upgrade", *view.shop, 0.6f);
    }
    if (atShop) {  // the panel did not come up, or it had nothing more to sell
        atShop = false;
        shopVisitedWith = view.money;
    }
    if (view.AllPaved()) {
        if (const BotPad* cash = RichestCashPad(view)) return Stand("collect coins", cash->position, 0.4f);
        return {};
    }
    return Production(view);
}

BotGoal BotPlan::Buttons(const BotView& view) {
    if (view.completePanel) return Tap("claim the reward", "[UI]/Complete/CompleteBtn");
    if (view.formOpen) {
        BotGoal goal = Goal(BotGoal::Kind::NameRoad, "name the road");
        goal.control = kRoadNames[namedRoads++ % std::size(kRoadNames)];
        return goal;
    }
    if (view.upgradePanel) {
        // The cheaper first, so both grow.
        const BotOffer* best = nullptr;
        for (const BotOffer& offer : view.offers)
            if (offer.clickable && offer.cost <= view.money && (!best || offer.cost < best->cost)) best = &offer;
        if (best) return Tap("buy " + best->name, "[UI]/Upgrade/Buttons/" + best->name);
        atShop = false;
        shopVisitedWith = view.money;
    }
    return {};
}

bool BotPlan::AsphaltComing(const BotView& view) const {
    return (view.asphaltPad && view.asphaltPad->pieces > 0) || std::min(view.sandInLine, view.stoneInLine) > 0;
}

BotGoal BotPlan::Production(const BotView& view) {
    if (view.asphalt == 0) paintingRoad.clear();
    // A road once begun is painted for as long as there is asphalt on the back.
    if (view.asphalt > 0 && (!paintingRoad.empty() || view.asphaltFull || !AsphaltComing(view))) return Paint(view);

    if (const BotPad* cash = CashWorthAWalk(view)) return Stand("collect coins", cash->position, 0.4f);

    // Keep on digging until the shovel is full.
    if (digging == Dig::Sand && !view.sandFull) return DigFor(view, Dig::Sand);
    if (digging == Dig::Stone && !view.stoneFull) return DigFor(view, Dig::Stone);
    digging = Dig::None;
    if ((view.sand > 0 && view.sandPad) || (view.stone > 0 && view.stonePad)) {
        gaveUpWaiting = false;  // what goes in now comes out as asphalt again
        return view.sand > 0 && view.sandPad ? Stand("unload sand", view.sandPad->position, 0.4f)
                                             : Stand("unload stone", view.stonePad->position, 0.4f);
    }

    // A tank bigger than what one round of digging makes: while the line has less to give than the
    // back takes, another round fills it.
    const int coming = (view.asphaltPad ? view.asphaltPad->pieces : 0) + std::min(view.sandInLine, view.stoneInLine);
    if (view.asphalt == 0 && view.asphaltRoomLeft > kFirstShovel && coming < view.asphaltRoomLeft && view.sandMound &&
        view.stoneMound)
        return DigFor(view, view.sandInLine <= view.stoneInLine ? Dig::Sand : Dig::Stone);
    if (!gaveUpWaiting && AsphaltComing(view) && !view.asphaltFull && view.asphaltPad) {
        if (view.asphalt != lastAsphalt || waitingForAsphaltSince < 0) waitingForAsphaltSince = view.time;
        lastAsphalt = view.asphalt;
        if (view.time - waitingForAsphaltSince < kAsphaltPatience) return Stand("load asphalt", view.asphaltPad->position, 0.4f);
        gaveUpWaiting = true;
    }
    waitingForAsphaltSince = -1.0f;
    if (view.asphalt > 0) return Paint(view);
    // The mixer takes one of each: feed the side that is behind.
    return DigFor(view, view.sandInLine <= view.stoneInLine ? Dig::Sand : Dig::Stone);
}

BotGoal BotPlan::DigFor(const BotView& view, Dig kind) {
    const bool sand = kind == Dig::Sand;
    const std::optional<bt::Vector3>& mound = sand ? view.sandMound : view.stoneMound;
    const std::vector<bt::Vector3>& loose = sand ? view.looseSand : view.looseStone;
    std::optional<bt::Vector3>& seen = sand ? lastSandMound : lastStoneMound;
    if (mound) seen = mound;
    const bt::Vector3 around = mound ? *mound : seen.value_or(view.worker);
    digging = kind;
    auto reachable = [&](bt::Vector3 point) { return Reachable(point, view.time); };
    if (const bt::Vector3* chunk = Nearest(loose, view.worker, around, reachable))
        return Walk(sand ? "pick up sand" : "pick up stone", *chunk);
    if (mound) return Walk(sand ? "dig sand" : "dig stone", *mound);
    // Used up: the mound grows back after a while; whatever is on the back goes to the line meanwhile.
    digging = Dig::None;
    if (view.sand > 0 && view.sandPad) return Stand("unload sand", view.sandPad->position, 0.4f);
    if (view.stone > 0 && view.stonePad) return Stand("unload stone", view.stonePad->position, 0.4f);
    // It only grows back while the worker is off it: the other mound meanwhile, or wait by the pad.
    const std::optional<bt::Vector3>& other = sand ? view.stoneMound : view.sandMound;
    if (other && !(sand ? view.stoneFull : view.sandFull)) return DigFor(view, sand ? Dig::Stone : Dig::Sand);
    const std::optional<BotPad>& pad = sand ? view.sandPad : view.stonePad;
    return Stand(sand ? "wait for the sand mound" : "wait for the stone mound", pad ? pad->position : view.worker, 0.8f);
}

const BotRoad* BotPlan::RoadToPaint(const BotView& view) const {
    const BotRoad* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const BotRoad& road : view.roads) {
        if (road.paved) continue;
        if (road.name == paintingRoad) return &road;
        const float distance = bt::Vector3::Distance(road.centre, view.worker);
        if (distance < bestDistance) bestDistance = distance, best = &road;
    }
    return best;
}

void BotPlan::LayLanes(const BotView& view, const BotRoad& road) {
    lanes.clear();
    lane = 0;
    float from = -road.halfLength, to = road.halfLength;
    if (!road.sandStretches.empty()) {
        const auto [low, high] = std::minmax_element(road.sandStretches.begin(), road.sandStretches.end());
        from = *low - road.stretchHalfLength;
        to = *high + road.stretchHalfLength;
    }
    const float margin = 0.4f;
    from = std::max(from, -road.halfLength + margin);
    to = std::min(to, road.halfLength - margin);
    // Start from the end nearer the worker.
    if (bt::Vector3::Dot(view.worker - road.centre, road.forward) > 0) std::swap(from, to);
    // Each lap runs its lanes a little further out or in, so the edges and the middle get their turn.
    constexpr float kLaneShares[] = {0.5f, 0.8f, 0.2f};
    const float side = road.halfWidth * kLaneShares[laps++ % std::size(kLaneShares)];
    for (const auto& [offset, along] :
         {std::pair{-side, from}, std::pair{-side, to}, std::pair{side, to}, std::pair{side, from}})
        lanes.push_back(road.centre + road.right * offset + road.forward * along);
}

BotGoal BotPlan::Paint(const BotView& view) {
    const BotRoad* road = RoadToPaint(view);
    if (!road) return {};
    if (road->name != paintingRoad || lane >= lanes.size()) {
        paintingRoad = road->name;
        LayLanes(view, *road);
    }
    bt::Vector3 flat = view.worker - lanes[lane];
    flat.y = 0;
    if (flat.Magnitude() < 0.5f && ++lane >= lanes.size()) LayLanes(view, *road);
    BotGoal goal = Walk("paint " + road->name, lanes[lane]);
    goal.straight = lane > 0;  // on the road: follow the lane itself
    return goal;
}
