#pragma once
// CPU time of the calling thread, for timing frames: unlike a wall clock it leaves out the time other
// processes held the core, so a frame's figure is the frame's own work even on a busy machine.
namespace engine {

// Milliseconds of CPU time the calling thread has used; only differences mean anything. Where the
// system has no per-thread clock this is the monotonic wall clock.
double ThreadCpuMs();

}  // namespace engine
