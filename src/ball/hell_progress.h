#pragma once
// Progress through a hell stage in whole percent.

namespace ball {

// index * 100 / (layerCount - 1) in integer division, at least 1 and at most
// 100; a tower of one layer or none reads 0.
int HellPercent(int index, int layerCount);

}  // namespace ball
