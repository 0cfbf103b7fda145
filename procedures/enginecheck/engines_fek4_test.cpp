/*
 * Checks that fek4's single job gives identical buffered and mapped outputs.
 */
#include "enginecheck/enginetable.h"
#include "fek4/tuexec_fek4.h"

#include <gtest/gtest.h>

TEST(Engines, Fek4) {
    CompareEngines(EngineRunner<TUExec_fek4>(), {"*:2024-01-01-00-00-00,1"});
}
