// Test plug-in for runs that are stopped or killed while they run, told by the first word of its
// input file what to do: "ok" (writes the output and ends with 0), "stoppable" (reports its start
// and asks whether to stop every 50 ms for up to two minutes; told so, it ends with 198) or "hang"
// (reports its start and never ends by itself). The output holds "done" and the file index.
#include "procbase/tusupervisorlink.h"

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

// The test's paths are ASCII.
std::string narrow(const char16_t* text) {
    std::string s;
    for (; *text; ++text)
        s += char(*text);
    return s;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
Execute_tslw(unsigned, void*, const char16_t*, const char16_t*,
             const char16_t*) __asm__("_Execute_tslw");
int Execute_tslw(unsigned index, void* window, const char16_t* input, const char16_t* output,
                 const char16_t*) {
    auto* link = static_cast<TUSupervisorLink*>(window);
    std::ifstream in(narrow(input));
    std::string verb;
    in >> verb;
    link->PostStatus(index, 0);
    if (verb == "hang")
        for (;;)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (verb == "stoppable")
        for (int k = 0; k < 2400; ++k) {
            if (link->QueryStop(index))
                return 198;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    std::ofstream(narrow(output)) << "done " << index << "\n";
    return 0;
}
