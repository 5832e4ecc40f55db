// The launcher "Orvex Solar System", the program the user starts: it brings the time-zone
// records and the daylight-saving table up to date and offers Start (the simulator),
// Controls, Configuration and Credits.
#pragma once

// Defines Form1, the main window, with its handlers; the pages it opens (Form2 controls help,
// Form3 options, Form4 credits) are those the program defines.
void DefineLauncherMainWindow();
// The program's start, Main: the common controls, then Form1 shown.
void LauncherMain();
// Form2, the controls help, and its pages as the launcher runs them: ordinary windows.
void DefineLauncherControlsHelp();
// Form4, the credits picture window, and Form4b, the text keyed in front of it.
void DefineLauncherCredits();
