// Navigation services, filled when navigation and commands are built.
#include "navigation/command_frame.h"
#include "navigation/navigation.h"

