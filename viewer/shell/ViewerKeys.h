// Every key the viewer answers, as H lists them over the picture. One table, so
// the list on screen and any other that names the keys (the launcher's About
// text) can be checked against it.
#pragma once

struct ViewerKey {
  const char* keys;    // as printed on the keyboard
  const char* action;  // what it does
};

inline constexpr ViewerKey ViewerKeys[] = {
    {"Mouse", "turn the view"},
    {"W S A D, arrow keys", "move forward, back, left, right"},
    {"+ and -, keypad or main keys", "thicker or thinner fog"},
    {"F1", "window or full screen"},
    {"F2", "fog on or off"},
    {"F3", "camera back to the start"},
    {"Home", "the whole model or ground in view"},
    {"F4", "ground lightmaps on or off"},
    {"F5", "sun light on or off, with the map's own fog from the game's table"},
    {"F6", "water on or off"},
    {"F7", "walkable cells on or off: green walkable, red blocked, orange blocked but shootable across, "
           "blue water, magenta other types"},
    {"F8", "the map's lights, sounds and effects; then with the models' points; then off"},
    {"F9", "the line of where you are: the cell under the centre, the camera's cell, the frame rate"},
    {"F12", "save the picture in the Screenshots folder"},
    {"H", "show or hide this list"},
    {"Escape", "quit"},
};

#include <string>
#include <vector>

// The table as the lines H draws: "<keys>: <action>".
std::vector<std::string> KeyListLines();
