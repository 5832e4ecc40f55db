// The star selector's two pages, in the menu program and in the star selector program:
// Form10 (type, variability, planets, one star by name) and Form11 (constellation, size,
// distance, alpha, variable period and factor, multiplicity).
#pragma once
#include "platform/forms/forms.h"

// Defines Form10, Form11 and the name-list holders, with every handler.
void DefineStarSelectorPages();
void DefineStarSelectorPage1();
void DefineStarSelectorPage2();
// The first page's Load and Activate, which the star selector program runs after its own
// first steps.
void Form10_Load(forms::Event& e);
void Form10_Activate(forms::Event& e);
