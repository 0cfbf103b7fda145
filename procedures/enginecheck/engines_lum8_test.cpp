/*
 * Checks that lum8's single job gives identical buffered and mapped outputs.
 */
#include "enginecheck/enginetable.h"
#include "lum8/tuexec_lum8.h"

#include <gtest/gtest.h>

TEST(Engines, Lum8) {
    CompareEngines(EngineRunner<TUExec_lum8>(), {"*:1000,25,2000,0,150"});
}
