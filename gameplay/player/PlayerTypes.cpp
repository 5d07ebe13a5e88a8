/*
 * Makes the player components, the camera components and the camera follow mode known to the
 * registries by name. Each listed field pairs a text name with a member, so renaming the member
 * alone leaves the registered name as it was.
 */
#include "gameplay/player/PlayerTypes.h"

#include "gameplay/player/AsphaltBehaviour.h"
#include "gameplay/player/CameraFollow.h"
#include "gameplay/player/CameraFollowDriver.h"
#include "gameplay/player/CameraFollowMode.h"
#include "gameplay/player/Player.h"
#include "gameplay/player/PlayerMoveBehaviour.h"
#include "gameplay/player/PlayerRoad.h"
#include "platform/assets/EnumInfo.h"
#include "platform/assets/TypeRegistry.h"

void RegisterPlayerTypes() {
    using Mode = CameraFollowMode;
    bt::EnumInfo<Mode>::Register(
        "CameraFollowMode",
        {{"Update", Mode::Update}, {"FixedUpdate", Mode::FixedUpdate}, {"LateUpdate", Mode::LateUpdate}});

    bt::TypeRegistry& types = bt::TypeRegistry::Global();
    // An abstract class, so no object can be made from this entry itself.
    types.Add<PlayerRoad>();
    types.Add<AsphaltBehaviour>()
        .Field("asphaltCost", &AsphaltBehaviour::asphaltCost)
        .Field("interval", &AsphaltBehaviour::interval);
    // Direction, animation speed and animator are worked out while running and so are not listed.
    types.Add<PlayerMoveBehaviour>().Field("speed", &PlayerMoveBehaviour::speed);
    // These are the two handles that OnCreated does not look up; the back, the move behaviour and
    // the asphalt behaviour are found there.
    types.Add<Player>().Field("volume", &Player::volume).Field("asphaltPaint", &Player::asphaltPaint);
    types.Add<CameraFollow>()
        .Field("mode", &CameraFollow::mode)
        .Field("target", &CameraFollow::target)
        .Field("lerpSpeed", &CameraFollow::lerpSpeed)
        .Field("follow", &CameraFollow::follow);
    types.Add<CameraFollowDriver>()
        .Field("followMode", &CameraFollowDriver::followMode)
        .Field("cameraTrans", &CameraFollowDriver::cameraTrans)
        .Field("followTarget", &CameraFollowDriver::followTarget)
        .Field("followOffset", &CameraFollowDriver::followOffset)
        .Field("followSpeed", &CameraFollowDriver::followSpeed);
}
