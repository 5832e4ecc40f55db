// Internal: the resets of the engine's modules that keep state of their own, called by
// plat::ResetPlatformState.
#pragma once

namespace plat {

void ResetFiles();            // every open engine file closed
void ResetVectorRegisters();  // vectors and matrices
void ResetAudio();            // every sound and music deleted, the listener as at start
void ResetInputState();       // input state, scripted input, the mouse shown
void ResetInputTaps();        // the latched quick taps of keys and buttons
void ResetControllers();      // the game controller closed, its SDL parts stopped
void ResetFrameState();       // sync rate and mask, frame counters, the read-back frame
void ResetFrameAccount();     // the frame accounting off, its figures cleared
void ResetTextState();        // the engine text's font, size, style, ink and cursor
void ResetRandom();           // the random sequence as at start
void ResetDirect3DDevice();   // the device's render states, transforms and viewport

}  // namespace plat
