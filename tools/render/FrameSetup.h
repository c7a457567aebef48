// Where the picture is seen from: the viewer's camera placed in its own terms, a
// map image straight down over the ground, or a model framed by its box.
#pragma once

#include "tools/render/RenderOptions.h"
#include "viewer/camera/Camera.h"
#include "viewer/map/Ground.h"
#include "viewer/model/RsmModel.h"

// The viewer's camera at place, turned as the mouse would turn it (pitch first,
// about the camera's right, then yaw about the vertical); the default place is
// exactly the viewer's starting camera. Perspective as the viewer's window sets it.
void SetViewerCamera(Camera& camera, const CameraPlace& place, int width, int height);

// The picture size of a map image: cells times pixels per cell (smaller, in shape, past MaxPictureSide).
// False for a ground without cells.
bool TopViewSize(const Ground& ground, int pixelsPerCell, int& width, int& height);
// Straight down over the whole ground, orthographic, rows running up the picture
// and columns to the right, as the viewer's starting camera looks along them.
void SetTopView(Camera& camera, const Ground& ground);

// Looks at the model from in front, a little above and to the side, close enough
// that its whole box fills the picture.
void FrameModel(Camera& camera, const RsmModel& model, int width, int height);
