/*
 * Registers the camera components with the global TypeRegistry, pairing each field's name with its
 * member pointer.
 */
#include "platform/camera/CameraTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/VirtualCamera.h"

void RegisterCameraTypes() {
    using namespace bt;
    TypeRegistry& types = TypeRegistry::Global();
    // The names are separate strings, so renaming a member does not rename its registered field.
    types.Add<Camera>()
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth);
    types.Add<VirtualCamera>()
        .Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("lookAt", &VirtualCamera::lookAt);
    // blendEase is not registered here, so it keeps its InOutSine default until code assigns it.
    types.Add<CameraRig>().Field("blendTime", &CameraRig::blendTime);
}
