/*
 * Hands the plotter processed trace samples, either one trace at a time through Provide or for a
 * whole frame through ProvideTrace. At a frame's first trace, PrepareFrame fixes the read window
 * through StartFrame and gives each output trace a slot in m_frame. It then runs the whole job on
 * the calling thread, or starts workers that share it through WorkStep under m_jobMutex: traces
 * are read strictly in order, one at a time, while read traces are processed in parallel outside
 * the lock. AwaitTrace waits for a trace and helps meanwhile. Finish joins the workers before the
 * reader or cache go back to the caller.
 */
#include "viewcore/tctracesupplier.h"

#include "plotcore/tcseisplotter1.h"
#include "plotcore/tcsviewopts.h"
#include "trcfile/tcsegyreaderex.h"
#include "trcfile/trcerrors.h"
#include "viewcore/tcframecasheb.h"
#include "viewcore/tcviewerparams.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <new>
#include <thread>

bool TCTraceSupplier::Reserve(int samples) {
    // Grows only. If either resize fails, both buffers are freed, so Capacity drops to 0 and the
    // two never differ in size.
    if (samples <= Capacity())
        return true;
    try {
        m_input.resize(size_t(samples));
        m_work.resize(size_t(samples));
    } catch (const std::bad_alloc&) {
        Release();
        return false;
    }
    return true;
}

void TCTraceSupplier::Release() {
    // Swapping with an empty vector gives the memory back, which clear would keep.
    std::vector<float>().swap(m_input);
    std::vector<float>().swap(m_work);
}

namespace {

// A pause inside a busy wait that keeps the processor: yielding it would hand the rest of the
// time slice to any other program that is ready to run.
inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

} // namespace

TCTraceSupplier::~TCTraceSupplier() {
    // Workers use this object's members, so they are joined before those members are destroyed.
    Finish();
}

const float* TCTraceSupplier::ProvideTrace(const TCSeisPlotter1& plotter, int trace) {
    const QRect f = plotter.GetFrameRect();
    const int step = plotter.Options() != nullptr ? std::max<int>(1, plotter.Options()->tStep) : 1;
    // Plotter rows count from 1 and samples from 0: rows 101..200 become samples 100..199.
    const int first = f.top() - 1, last = f.bottom() - 1;
    if (trace == f.left())
        PrepareFrame(f.left(), f.right(), step, first, last);
    // A frame that PrepareFrame could not set up (m_frameFirst left 0) or a changed step falls
    // back to the one-by-one path.
    if (m_frameFirst != f.left() || m_frameStep != step)
        return Provide(trace, f.left(), step, first, last);
    // For example, trace 10 of a frame starting at 4 with step 2 is slot k = 3.
    const qint64 k = (qint64(trace) - f.left()) / step;
    if (k < 0 || k >= m_job.count || first < m_winStart || last > m_winEnd)
        return nullptr;
    return AwaitTrace(int(k), first);
}

void TCTraceSupplier::PrepareFrame(int firstTrace, int lastTrace, int step, int first, int last) {
    Finish();
    // Reset before any early return, so a frame that fails here is served by Provide.
    m_frameFirst = 0;
    m_job = FrameJob();
    if (m_reader == nullptr || m_params == nullptr || m_cache == nullptr || last < first ||
        lastTrace < firstTrace)
        return;
    StartFrame(firstTrace, step, first, last);
    const int n = m_winEnd - m_winStart + 1;
    const qint64 count = (qint64(lastTrace) - firstTrace) / step + 1;
    if (n <= 0 || first < m_winStart || last > m_winEnd)
        return;
    try {
        // One contiguous slot of n floats per output trace, addressed by FrameTrace.
        m_frame.resize(size_t(count) * size_t(n));
        m_frameMax.resize(size_t(count));
        m_scratch.resize(size_t(n));
        m_job.done = std::make_unique<std::atomic<bool>[]>(size_t(count));
    } catch (const std::bad_alloc&) {
        return; // the plotter's traces then go one by one through Provide
    }
    m_job.first = firstTrace;
    m_job.step = step;
    m_job.count = int(count);
    m_frameFirst = firstTrace;
    m_frameStep = step;
    // Threads pay off only for frames of some size; a small frame is done here and now.
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
    // For example, 20 traces of 140 samples make 2800 floats, so the job runs inline. WorkStep
    // then alternates: it reads a trace, processes it, and ends once all are claimed.
    if (threads == 1 || count * n < 100000) {
        std::unique_lock<std::mutex> lock(m_jobMutex);
        while (WorkStep(lock, m_scratch.data())) {
        }
        return;
    }
    // The calling thread draws and helps when it has to wait, so one thread fewer than cores.
    for (int i = 1; i < threads; ++i)
        m_pool.emplace_back(&TCTraceSupplier::Worker, this);
}

bool TCTraceSupplier::WorkStep(std::unique_lock<std::mutex>& lock, float* scratch) {
    FrameJob& j = m_job;
    const int n = m_winEnd - m_winStart + 1;
    // Processing a trace already read comes before reading another.
    if (j.claimed < j.read) {
        // Claiming under the lock gives each trace to exactly one thread, and the processing
        // itself runs unlocked.
        const int k = j.claimed++;
        lock.unlock();
        Process(j.first + k * j.step, FrameTrace(k), n, m_frameMax[size_t(k)], scratch);
        lock.lock();
        // The release store pairs with AwaitTrace's acquire loads, so the processed samples are
        // visible to it without the lock.
        j.done[size_t(k)].store(true, std::memory_order_release);
        m_jobCv.notify_all();
        return true;
    }
    if (j.ended || j.reading)
        return false;
    // The reader holds one current trace, so traces are read one at a time and in order.
    j.reading = true;
    const int k = j.read;
    lock.unlock();
    const bool ok = ReadTrace(j.first + k * j.step, FrameTrace(k), n, &m_frameMax[size_t(k)]);
    lock.lock();
    j.reading = false;
    if (ok)
        ++j.read;
    // After a failed read, traces from k on are never marked done, and AwaitTrace returns nullptr
    // for them.
    if (!ok || j.read == j.count)
        j.ended = true;
    m_jobCv.notify_all();
    return true;
}

void TCTraceSupplier::Worker() {
    // Each worker has its own scratch; m_scratch belongs to the calling thread.
    std::vector<float> scratch(size_t(m_winEnd - m_winStart + 1));
    std::unique_lock<std::mutex> lock(m_jobMutex);
    for (;;) {
        if (WorkStep(lock, scratch.data()))
            continue;
        // A worker leaves only when nothing more will be read and every read trace is claimed; a
        // trace still in flight is finished by the thread that claimed it.
        if (m_job.ended && !m_job.reading && m_job.claimed >= m_job.read)
            return;
        m_jobCv.wait(lock);
    }
}

const float* TCTraceSupplier::AwaitTrace(int k, int first) {
    std::atomic<bool>& done = m_job.done[size_t(k)];
    bool ok = done.load(std::memory_order_acquire);
    if (!ok) {
        std::unique_lock<std::mutex> lock(m_jobMutex);
        for (;;) {
            ok = done.load(std::memory_order_acquire);
            // Trace k lies at or beyond the end of reading, and no read is pending, so it will
            // never be done.
            if (ok || (k >= m_job.read && m_job.ended && !m_job.reading))
                break;
            if (WorkStep(lock, m_scratch.data()))
                continue;
            // The trace is being processed: a trace takes tens of microseconds, about what
            // a sleep and a wake-up cost, so watch it a little before sleeping.
            lock.unlock();
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
            while (!done.load(std::memory_order_acquire) &&
                   std::chrono::steady_clock::now() < until)
                CpuRelax();
            lock.lock();
            // The notify may have come while the lock was released, so the wait is bounded to 1 ms
            // instead of waiting indefinitely.
            if (!done.load(std::memory_order_acquire) && !WorkStep(lock, m_scratch.data()))
                m_jobCv.wait_for(lock, std::chrono::milliseconds(1));
        }
    }
    // At the last trace or a failure, the workers are joined so the reader and cache are the
    // caller's again.
    if (!ok || k == m_job.count - 1)
        Finish();
    // With window 80..219 and first 100, the frame's samples start 20 floats into the slot.
    return ok ? FrameTrace(k) + (first - m_winStart) : nullptr;
}

void TCTraceSupplier::Finish() {
    if (m_pool.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(m_jobMutex);
        // Setting ended stops new reads. Workers still process every trace already read before
        // they return, so the join waits for them.
        m_job.ended = true;
    }
    m_jobCv.notify_all();
    for (std::thread& t : m_pool)
        t.join();
    m_pool.clear();
}

void TCTraceSupplier::StartFrame(int frameFirst, int traceStep, int first, int last) {
    TCSignal& sig = m_params->signal;
    // With margin 20, frame samples 100..199 read window 80..219.
    const int margin = sig.GetContextSmp();
    const int samples = m_reader->GetInt(7);
    m_winStart = std::max(0, first - margin);
    // Clipped to the trace: samples 450..499 with margin 40 give 410..499.
    m_winEnd = std::min(samples - 1, last + margin);
    if (sig.filtOn)
        sig.BuildBandPassFilter(m_dt);
    // Emptied and defined before any ReadTrace of the frame adds to it.
    m_cache->Clear();
    m_cache->DefineFrame(frameFirst, traceStep);
}

int TCTraceSupplier::DistanceArg(int trace) const {
    if (m_params->signal.offsetByTrace)
        return trace;
    // The absolute header offset is capped at INT_MAX, so a value of INT64_MIN cannot overflow.
    const int64_t offset = m_reader->HdrWord('T', 11);
    const int64_t a = offset < 0 ? -offset : offset;
    return int(std::min<int64_t>(a, std::numeric_limits<int>::max()));
}

bool TCTraceSupplier::ReadTrace(int trace, float* data, int n, float* maxAbs) {
    try {
        m_reader->SetTrace(trace);
    } catch (const ESegyFiler& e) {
        m_failTrace = trace;
        m_failCode = e.Code();
        return false;
    }
    const int delay = m_params->signal.GetTotalDelaySmp(DistanceArg(trace), float(m_dt));
    m_cache->Add(m_reader->TraceTime(), delay);
    // A delay that puts the window wholly outside the trace reads zeros; clamping keeps the sum
    // inside int.
    const int64_t start =
        std::clamp<int64_t>(int64_t(m_winStart) + delay, -int64_t(n), m_reader->GetInt(7));
    m_reader->SamplesAsFloat(data, int(start), n);
    // The peak of the scaled samples is passed on to the signal processing.
    float m = 0.0f;
    for (int i = 0; i < n; ++i) {
        data[i] *= m_scale;
        m = std::max(m, std::fabs(data[i]));
    }
    *maxAbs = m;
    return true;
}

void TCTraceSupplier::Process(int trace, float* data, int n, float maxAbs, float* work) const {
    if (m_params->AgaMode())
        m_params->ProcessTraceSegment(trace, data, n, work);
    else
        m_params->signal.ProcessTraceSegment(data, n, maxAbs, work);
}

const float* TCTraceSupplier::Provide(int trace, int frameFirst, int traceStep, int first,
                                      int last) {
    // This path uses the reader and cache itself, so any frame threads must stop first.
    Finish();
    if (m_reader == nullptr || m_params == nullptr || m_cache == nullptr || last < first)
        return nullptr;
    if (trace == frameFirst)
        StartFrame(frameFirst, traceStep, first, last);
    const int n = m_winEnd - m_winStart + 1;
    // The window must cover the frame; a frame outside the trace has nothing to show.
    if (n <= 0 || first < m_winStart || last > m_winEnd || !Reserve(n))
        return nullptr;
    float maxAbs = 0.0f;
    if (!ReadTrace(trace, m_input.data(), n, &maxAbs))
        return nullptr;
    Process(trace, m_input.data(), n, maxAbs, m_work.data());
    // Points into m_input, valid until the next Provide or Reserve.
    return m_input.data() + (first - m_winStart);
}
