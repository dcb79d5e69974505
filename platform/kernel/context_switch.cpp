#include "platform/kernel/context_switch.h"

#include <cstdint>
#include <cstdlib>

#if defined(__x86_64__) && defined(__linux__)
#include <linux/futex.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#define FYX_CTX_X86_64 1
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define FYX_CTX_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define FYX_CTX_SANITIZED 1
#endif
#endif

#if defined(FYX_CTX_X86_64)

// fyx_ctx_switch(save, to): pushes the callee-saved registers, the x87 and
// SSE control words and the FS base (the thread pointer) on the current
// stack, stores the stack pointer at *save, and pops the same from `to`.
// fyx_ctx_start: the first return of a made context lands here, with the
// entry in r13 and its argument in r12.
asm(R"(
  .text
  .globl fyx_ctx_switch
  .hidden fyx_ctx_switch
  .type fyx_ctx_switch,@function
fyx_ctx_switch:
  .cfi_startproc
  pushq %rbp
  pushq %rbx
  pushq %r12
  pushq %r13
  pushq %r14
  pushq %r15
  subq $16, %rsp
  stmxcsr 8(%rsp)
  fnstcw 12(%rsp)
  rdfsbase %rax
  movq %rax, (%rsp)
  movq %rsp, (%rdi)
  movq %rsi, %rsp
  movq (%rsp), %rax
  wrfsbase %rax
  ldmxcsr 8(%rsp)
  fldcw 12(%rsp)
  addq $16, %rsp
  popq %r15
  popq %r14
  popq %r13
  popq %r12
  popq %rbx
  popq %rbp
  ret
  .cfi_endproc
  .size fyx_ctx_switch, .-fyx_ctx_switch

  .globl fyx_ctx_start
  .hidden fyx_ctx_start
  .type fyx_ctx_start,@function
fyx_ctx_start:
  .cfi_startproc
  .cfi_undefined rip
  movq %r12, %rdi
  callq *%r13
  ud2
  .cfi_endproc
  .size fyx_ctx_start, .-fyx_ctx_start
)");

extern "C" void fyx_ctx_switch(void** save, void* to);
extern "C" void fyx_ctx_start();

#endif

namespace fyx::kernel::ctx {

bool Available() {
#if defined(FYX_CTX_X86_64) && !defined(FYX_CTX_SANITIZED)
  // HWCAP2_FSGSBASE: the kernel lets user space read and write the FS base.
  static const bool ok = (getauxval(AT_HWCAP2) & 2) != 0 && std::getenv("FYX_KERNEL_THREAD_HANDOVER") == nullptr;
  return ok;
#else
  return false;
#endif
}

#if defined(FYX_CTX_X86_64)

void Switch(void** save, void* to) { fyx_ctx_switch(save, to); }

void* MakeContext(void* stack, std::size_t size, void (*entry)(void*), void* arg) {
  auto top = (reinterpret_cast<std::uintptr_t>(stack) + size) & ~std::uintptr_t{15};
  // Nine words that fyx_ctx_switch pops; the stack is 16-aligned once the
  // return address is taken, as a call expects.
  auto* frame = reinterpret_cast<std::uint64_t*>(top - 9 * 8 - 8);
  std::uint64_t fs = 0;
  std::uint32_t mxcsr = 0;
  std::uint16_t fcw = 0;
  asm volatile("rdfsbase %0" : "=r"(fs));
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  asm volatile("fnstcw %0" : "=m"(fcw));
  frame[0] = fs;
  frame[1] = std::uint64_t{mxcsr} | (std::uint64_t{fcw} << 32);
  frame[2] = 0;                                          // r15
  frame[3] = 0;                                          // r14
  frame[4] = reinterpret_cast<std::uint64_t>(entry);     // r13
  frame[5] = reinterpret_cast<std::uint64_t>(arg);       // r12
  frame[6] = 0;                                          // rbx
  frame[7] = 0;                                          // rbp
  frame[8] = reinterpret_cast<std::uint64_t>(&fyx_ctx_start);
  return frame;
}

void* NewStack(std::size_t size) {
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (p == MAP_FAILED) std::abort();
  return p;
}

void FreeStack(void* stack, std::size_t size) { munmap(stack, size); }

namespace {
long RawFutex(std::atomic<int>* word, long op, long value) {
  long ret;
  // r10 is the time-out: none.
  asm volatile("xorl %%r10d, %%r10d\n\tsyscall"
               : "=a"(ret)
               : "0"(static_cast<long>(SYS_futex)), "D"(word), "S"(op), "d"(value)
               : "rcx", "r10", "r11", "memory");
  return ret;
}
}  // namespace

void FutexWait(std::atomic<int>* word, int expected) { RawFutex(word, FUTEX_WAIT_PRIVATE, expected); }
void FutexWake(std::atomic<int>* word) { RawFutex(word, FUTEX_WAKE_PRIVATE, 1); }

#else

void Switch(void**, void*) { std::abort(); }
void* MakeContext(void*, std::size_t, void (*)(void*), void*) { std::abort(); }
void* NewStack(std::size_t) { std::abort(); }
void FreeStack(void*, std::size_t) { std::abort(); }
void FutexWait(std::atomic<int>*, int) { std::abort(); }
void FutexWake(std::atomic<int>*) { std::abort(); }

#endif

}  // namespace fyx::kernel::ctx
