// The viewer's own scene: set up as the last step of every window opening, and
// drawn once per idle pass of the main loop with what lies over it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "viewer/frame/FrameContext.h"
#include "viewer/map/DrawingBudget.h"
#include "viewer/overlay/OverlayLayer.h"

// A drawing budget for the viewer's next scene, of the size this machine allows
// (asked of the system once, kept in the viewer's state).
std::shared_ptr<DrawingBudget> NewSceneBudget();

// Reads the viewer's scene and sets GL state. False when the file to show can't
// be shown (problem then says why) or when the user left the load
// (viewer.loadPoll.left; problem is then empty). True with a problem when the
// scene is shown without a part of it the user is told of in a box (a world's
// ground); the notice of missing files goes to viewer.notice.
bool SetUpScene(std::string& problem);
// The viewer's frame as the state stands: its rule, look, clock and fog.
FrameContext ViewerFrameContext();
// The scene's frame, then what lies over it (the notice, the key list), a picture
// saved if F12 asked, and the swap.
bool DrawFrame();
// F9's line when given, the notice while its time lasts, the key list when H shows
// it, and the labels at their places, over the picture.
void DrawOverlay(const std::string& whereLine = {}, const std::vector<PlacedText>& labels = {});
