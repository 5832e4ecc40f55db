// The form toolkit of the family's small programs: forms and controls with their events,
// the window calls they make, and the loop that runs them.
#pragma once
#include "platform/forms/calls.h"
#include "platform/forms/controls.h"
#include "platform/forms/errors.h"
#include "platform/forms/files.h"
#include "platform/forms/form.h"
#include "platform/forms/input.h"
#include "platform/forms/numbers.h"
#include "platform/forms/picture.h"
#include "platform/forms/program.h"
#include "platform/forms/winapi.h"
