// The resources linked into Vellumo.exe: its icon and the pictures it shows by itself.
#pragma once

inline constexpr int kIconResource = 1;
inline constexpr int kDefaultPageResource = 2;  // the page picture before any lesson
inline constexpr int kCoverResource = 3;        // page 1 of a lesson without pictures
