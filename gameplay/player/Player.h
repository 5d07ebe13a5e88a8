#pragma once
// The worker, the one character the player steers. It holds its back, notices the roads it walks
// on, spends asphalt while it paints them, slows down while painting, and can be frozen. Every
// other part reaches it through Active().
#include <vector>

#include "framework/Changeable.h"
#include "gameplay/containers/ContainerController.h"
#include "gameplay/player/AsphaltBehaviour.h"
#include "gameplay/player/PlayerMoveBehaviour.h"
#include "gameplay/player/PlayerRoad.h"
#include "platform/anim/LiquidGauge.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Statics.h"

class Player : public bt::Component {
public:
    // The worker of the running level: set at its creation, nullptr once it is destroyed.
    static Player* Active() { return active.Get().Get(); }

    // On this object, found at creation.
    bt::Handle<PlayerMoveBehaviour> moveBehaviour;
    // Its back, found among its descendants at creation.
    bt::Handle<ContainerController> container;
    // The tank gauge; the asphalt label writes its level.
    bt::Handle<bt::LiquidGauge> volume;
    // The brush, shown while the worker paints.
    bt::Handle<bt::GameObject> asphaltPaint;
    // Halves the walking speed while true; doubles it back when it turns false.
    Changeable<bool> isHalfSpeed{false};
    // On this object, found at creation.
    bt::Handle<AsphaltBehaviour> asphaltBehaviour;
    // Units already spent from the piece being used up.
    int asphaltCostCount = 0;
    // Whether that piece has already left the back.
    bool hasSubAsphalt = false;
    // The roads whose volumes the worker stands in, in order of entry.
    std::vector<bt::Handle<PlayerRoad>> roads;

    // The stick is held and there is asphalt to paint with: on the back or a started piece.
    bool AsphaltAvailable() const;
    // Stops measuring the road and forgets it.
    void RemoveRoad(PlayerRoad& road);
    // Shows or hides the joystick and lets the worker walk or stops it.
    void ActiveMove(bool enable);
    // One tick of the spending clock: the piece in use leaves the back at its first unit, and the
    // next one is started after `room` units (the asphalt template's).
    void CalcualteAsphaltCostCount();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroying() override;
    void OnTriggerEntered(bt::Collider& other) override;
    void OnTriggerExited(bt::Collider& other) override;

private:
    void OnHalfSpeedChanged(bool before, bool after);
    void OnAsphaltRoomChanged(int room, int maxRoom);
    // The debug key's gift: one new piece on the back of the live worker.
    void AddAsphalt();
    void ShowBrush(bool show);
    // Half speed on the first sand road in entry order, then every road's coverage test.
    void Paint();

    static inline bt::WorldScoped<bt::Handle<Player>> active;
};
