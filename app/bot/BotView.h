#pragma once
// What the bot sees of the game in one frame, as a player would see it on the screen: where the
// worker, the mounds and their loose chunks, the pads, the roads (and how much of each is still
// sand), the cash pads and the repair shop are, what the worker carries and whether its back is
// full, the money, the prices on the upgrade buttons and which panel is up.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace bt {
class World;
}

struct BotPad {
    bt::Vector3 position;
    int pieces = 0;  // on its tray
};

struct BotRoad {
    std::string name;
    bool paved = false;
    bt::Vector3 centre, forward, right;  // forward runs along the road
    float halfLength = 0.0f, halfWidth = 0.0f;
    // Along-road offsets (from the centre) of the stretches still mostly sand, and their half-length.
    std::vector<float> sandStretches;
    float stretchHalfLength = 0.0f;
};

struct BotOffer {
    std::string name;  // the upgrade, as its button is named
    int cost = 0;
    bool clickable = false;
};

struct BotView {
    float time = 0.0f;
    int level = 0;
    int money = 0;
    bool playing = false;

    bool hasWorker = false;
    bt::Vector3 worker;
    int sand = 0, stone = 0, asphalt = 0;  // pieces on the back
    bool sandFull = false, stoneFull = false, asphaltFull = false;
    int asphaltRoomLeft = 0;  // pieces of asphalt the back still takes, as its gauge shows

    std::optional<bt::Vector3> sandMound, stoneMound;
    std::vector<bt::Vector3> looseSand, looseStone;
    std::optional<BotPad> sandPad, stonePad, asphaltPad;
    std::vector<BotPad> cashPads;
    // Pieces of each side still on the way through the factory line, on its belts and trays.
    int sandInLine = 0, stoneInLine = 0;
    std::optional<bt::Vector3> shop;
    std::vector<BotRoad> roads;
    std::vector<BotOffer> offers;

    bool formOpen = false, upgradePanel = false, completePanel = false;

    bool AllPaved() const;
};

// Reads the view from the world; the objects are found the way the level lays them out.
BotView LookAt(bt::World& world);
