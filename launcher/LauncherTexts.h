// Texts both launcher windows show: the folder a fresh install points at and
// the title every message box is captioned with.
#pragma once

inline constexpr const char* kDefaultGameFolder = "C:\\Program Files\\Gravity\\RagnarokOnline\\";
inline constexpr const char* kLauncherTitle = "MorvicGUI";
