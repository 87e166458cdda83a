/*
 * Returns the first CameraManager found, by a fresh scene search.
 */
#include "flight/CameraManager.h"
#include "frame/Constant.h"
CameraManager* Constant::GetCameraManager() { return eng::FindObjectOfType<CameraManager>(); }
