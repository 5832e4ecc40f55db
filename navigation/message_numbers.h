// The MessageTexts entries the navigation and command code posts.
#pragma once

inline constexpr int kMessageOrbitalCamera = 0;   // "Orbital camera"
inline constexpr int kMessageFreeCamera = 1;      // "Free camera"
inline constexpr int kMessageTravelling = 9;      // "Travelling"
inline constexpr int kMessageRandomTravelOn = 70;
inline constexpr int kMessageRandomTravelOff = 71;
inline constexpr int kMessageNextType = 72;       // "Next type of object"
inline constexpr int kMessageSequentialTravelOn = 87;
inline constexpr int kMessageSequentialTravelOff = 88;
inline constexpr int kMessageAutoZoomOn = 89;
inline constexpr int kMessageAutoZoomOff = 90;
inline constexpr int kMessageAutoOrbitOn = 104;
inline constexpr int kMessageAutoOrbitOff = 105;
inline constexpr int kMessageNormal = 121;        // "Normal"
inline constexpr int kMessageFieldOfView = 133;   // "Camera Field of View (FOV): "
inline constexpr int kMessageCameraSpeed = 134;   // "Camera Speed: "
inline constexpr int kMessageFast = 135;
inline constexpr int kMessageSlow = 136;
inline constexpr int kMessageLocked = 137;        // "(locked)"
inline constexpr int kMessageControlMode = 170;   // "Control Mode: ", the spaceship's speed
inline constexpr int kMessageCinematicOn = 210;  // the spaceship's cinematic camera
inline constexpr int kMessageCinematicOff = 211;
inline constexpr int kMessageNamesOn = 56;
inline constexpr int kMessageNamesAndData = 57;
inline constexpr int kMessageNamesOff = 58;
inline constexpr int kMessageOrbitsOn = 59;
inline constexpr int kMessageOrbitsOff = 60;
inline constexpr int kMessageConstellationsOn = 63;
inline constexpr int kMessageConstellationsAndBoundaries = 64;
inline constexpr int kMessageConstellationsOff = 65;
inline constexpr int kMessageScientificOn = 108;
inline constexpr int kMessageScientificOff = 109;
inline constexpr int kMessageGridOn = 124;
inline constexpr int kMessageGridOff = 125;
