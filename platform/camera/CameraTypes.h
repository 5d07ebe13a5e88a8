#pragma once
// The camera components and their fields, for templates.
void RegisterCameraTypes();
