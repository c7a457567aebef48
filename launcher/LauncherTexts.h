// Texts both launcher windows show: the folder a fresh install points at and
// the title every message box is captioned with.
#pragma once

inline constexpr const char* kDefaultGameFolder = "C:\\Program Files\\Gravity\\RagnarokOnline\\";
inline constexpr const char* kLauncherTitle = "MorvicGUI";
// The filter box under the list: its grey text while empty, and its tool tip.
inline constexpr const char* kFilterCue = "Filter: type part of a name";
inline constexpr const char* kFilterTip =
    "Lists only the files whose names hold this text, in any case; empty lists them all";
