// State of the interface overlays read by the core.
#pragma once
#include <cstdint>

inline int32_t GuiSpriteAlpha = 0;  // 0 ... 95
inline uint8_t MenuBarShown = 0;
inline uint8_t DialogOpen = 0;
inline uint8_t MenuLoadFailed = 1;
inline int32_t PanelAlpha = 255;
inline int32_t PanelDim = 0;
inline uint8_t PickRequested = 0;
