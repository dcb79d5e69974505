// Switching one system thread from the stack of one platform thread to
// another's, in user space (deterministic mode, wait.cpp). A saved context
// is the callee-saved registers, the stack and the thread pointer: a thread
// resumed on another system thread keeps its own thread-locals (errno, the
// runtime's, the platform's and the module's), so it cannot tell where it
// runs. Where the processor or the build cannot do this (another
// architecture, no user-space access to the thread pointer, a sanitizer
// build whose runtime tracks stacks by system thread), Available() is false
// and the kernel hands the turn over between system threads instead.
#pragma once

#include <atomic>
#include <cstddef>

namespace fyx::kernel::ctx {

bool Available();

// Saves the caller's context at *save and resumes the one saved at `to`;
// returns when another switch resumes the caller.
void Switch(void** save, void* to);

// A context that, once switched to, calls entry(arg) on `stack` with the
// caller's thread pointer. entry must never return.
void* MakeContext(void* stack, std::size_t size, void (*entry)(void*), void* arg);

// Stacks for MakeContext; they touch no thread-local state.
void* NewStack(std::size_t size);
void FreeStack(void* stack, std::size_t size);

// Waits while *word == expected (a wake may be spurious); wakes one waiter.
// Direct system calls, so that they leave errno alone: a parked system
// thread's thread pointer belongs to a thread that may run elsewhere.
void FutexWait(std::atomic<int>* word, int expected);
void FutexWake(std::atomic<int>* word);

}  // namespace fyx::kernel::ctx
