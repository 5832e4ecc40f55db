// The tests' fixture of a simulator run (support/simulator_run.h): the working folder filled
// from the built run folder, the start-up done before each case, the engine shut down after.
#pragma once
#include <gtest/gtest.h>

#include "support/required.h"
#include "support/simulator_run.h"
#include "support/temp_workdir.h"

namespace testing_support {

class SimulatorRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(simulator_run::RunFolderBuilt(), "the build wrote no star or planet packs");
    simulator_run::FillWorkingFolder(dir_.path());
    SimulatorRun::StartUp();
  }
  void TearDown() override { plat::Shutdown(); }

  TempWorkdir dir_;
  SimulatorRun run_;
};

}  // namespace testing_support
