#pragma once
// Runs a procedure in process through the gathered engine (the input mapped) and through the
// buffered one, over every sample format and both byte orders of inputs with extended textual
// blocks, and checks that the two outputs are the same bytes.

#include "procbase/tuexec_base.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// An executor that notes, before the run lets the input go, which engine moved its traces.
template <class Exec> struct TNotingExec : Exec {
    TNotingExec() : Exec(0, nullptr) {}
    bool mapped = false;
    void DoCleanup() override {
        mapped = this->InputMapped();
        Exec::DoCleanup();
    }
};

struct TEngineRun {
    int result = -1;
    bool mapped = false;
};
using TEngineRunner = std::function<TEngineRun(bool mapped, const std::string& in,
                                               const std::string& out, const std::string& job)>;

template <class Exec> TEngineRunner EngineRunner() {
    return [](bool mapped, const std::string& in, const std::string& out, const std::string& job) {
        TNotingExec<Exec> e;
        e.SetMappedInput(mapped);
        TEngineRun r;
        r.result = e.Execute(in, out, job);
        r.mapped = e.mapped;
        return r;
    };
}

// The inputs are GRAVIK_HOME/a.sgy (300 samples per trace) and b.sgy (200), 120 traces each.
// `job` may hold "{names}", which becomes "|<folder>|a.sgy|b.sgy" (the run-time text of a
// merge). Every case runs each job of the list.
void CompareEngines(const TEngineRunner& run, const std::vector<std::string>& jobs);
// Runs `job` on `in` through both engines and checks that each succeeded through the engine
// asked for and that the outputs are the same bytes; returns the gathered engine's output.
std::string BothEngines(const TEngineRunner& run, const std::string& in, const std::string& job);
