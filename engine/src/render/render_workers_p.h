// The threads a multi-threaded SoftwareRenderer draws its bands of rows on: started the first
// time a frame needs them and kept for the whole process, so each frame wakes threads that
// sleep instead of starting new ones. Starting a thread costs more than waking one, and on a
// busy processor a new thread queues behind the threads already running there, while a thread
// woken from sleep is run at once: a frame on two cores then waits for its second band.
//
// Contract
// - runOnRenderWorkers(count, job, context) calls job(context, t) once for every t in
//   0..count-1 and returns when all have returned: t = 0 on the calling thread, each other on
//   whichever thread takes it first, one of count - 1 pool threads or the caller once its own
//   is done (so a pool thread the system gives no core in time holds nothing up). count <= 1
//   runs job(context, 0) alone, starting no thread.
// - One run at a time: a second caller (another renderer on another thread) waits for the first
//   run to end. A job must not start a run itself.
// - The threads sleep between runs and are ended and joined when the process exits.
#pragma once

namespace engine::render {

using WorkerJob = void (*)(void* context, int index);

void runOnRenderWorkers(int count, WorkerJob job, void* context);

// Calls f(t) for t in 0..count-1 as runOnRenderWorkers does.
template <class F> void runOnRenderWorkers(int count, F& f) {
    runOnRenderWorkers(
        count, [](void* context, int index) { (*static_cast<F*>(context))(index); }, &f);
}

} // namespace engine::render
