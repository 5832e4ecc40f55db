// The deep-sky selector pages, one design for every catalogue: the nebula selector Form30, the
// star-cluster selector Form40 and the galaxy selector Form50, each with its name and
// constellation panes, searches and criteria groups, in the menu program and in their
// selector programs.
#pragma once
#include "platform/forms/forms.h"

// Defines Form30, Form40 and Form50 (or only the page named) and the name-list holders, with
// every handler.
void DefineDeepSkySelectorPages(const char* only = nullptr);
// A page's Load and Activate, which a selector program runs after its own first steps.
void DeepSkyPage_Load(forms::Event& e);
void DeepSkyPage_Activate(forms::Event& e);
