// The project's engine layer: numbered resources, the frame, input, files and maths, with
// the operation names the simulator calls.
#pragma once
#include "platform/engine/camera.h"
#include "platform/engine/d3d.h"
#include "platform/engine/display.h"
#include "platform/engine/error.h"
#include "platform/engine/files.h"
#include "platform/engine/frame.h"
#include "platform/engine/input.h"
#include "platform/engine/objects.h"
#include "platform/engine/runtime.h"
#include "platform/engine/sound.h"
#include "platform/engine/sprites.h"
#include "platform/engine/text.h"
#include "platform/engine/timing.h"
#include "platform/engine/vecmat.h"
