#include "enginecheck/enginetable.h"
#include "qos5/tuexec_qos5.h"

#include <gtest/gtest.h>

// Padded to the longer traces; cut to the shorter ones, the numbers kept, one trace alone.
TEST(Engines, Qos5) {
    CompareEngines(EngineRunner<TUExec_qos5>(),
                   {"1;1:*;2:3-7{names}", "+0;2:*;1:10-20;1:1-1{names}"});
}
