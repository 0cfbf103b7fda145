#include "enginecheck/enginetable.h"
#include "tva3/tuexec_tva3.h"

#include <gtest/gtest.h>

// Windows at the start, inside, reaching the end, and one cut at the end of the trace.
TEST(Engines, Tva3) {
    CompareEngines(EngineRunner<TUExec_tva3>(), {"1:1-10;50:20-40;100:290-*;*:250-*"});
}
