// Lock annotations for clang's -Wthread-safety analysis: the compiler checks
// that state marked GUARDED_BY(lock) is touched only while that lock is held
// and that functions marked REQUIRES(lock) are called with it held. Other
// compilers see empty macros.
//
// The platform's critical sections are recursive, the analysis is not: a
// second Enter of a lock the thread already holds is reported. A function
// that is entered both with and without the lock takes it itself and says
// EXCLUDES, or its callers take it and it says REQUIRES.
#pragma once

#if defined(__clang__)
#define FYX_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define FYX_THREAD_ANNOTATION(x)
#endif

// A type whose objects are locks.
#define CAPABILITY(name) FYX_THREAD_ANNOTATION(capability(name))
// A type whose objects hold a lock for their scope.
#define SCOPED_CAPABILITY FYX_THREAD_ANNOTATION(scoped_lockable)
// Data read and written only with the lock held.
#define GUARDED_BY(x) FYX_THREAD_ANNOTATION(guarded_by(x))
// Data reached through the pointer only with the lock held.
#define PT_GUARDED_BY(x) FYX_THREAD_ANNOTATION(pt_guarded_by(x))
// The caller holds the locks.
#define REQUIRES(...) FYX_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
// The function takes the locks and returns with them held (no argument: the
// object itself).
#define ACQUIRE(...) FYX_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
// The function releases locks the caller held.
#define RELEASE(...) FYX_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
// The function takes the locks when it returns the given value.
#define TRY_ACQUIRE(...) FYX_THREAD_ANNOTATION(try_acquire_capability(__VA_ARGS__))
// The caller must not hold the locks (the function takes them itself).
#define EXCLUDES(...) FYX_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
// The function returns a reference to the lock.
#define RETURN_CAPABILITY(x) FYX_THREAD_ANNOTATION(lock_returned(x))
// The function is not checked: the lock types themselves, and code whose
// locking the analysis cannot follow.
#define NO_THREAD_SAFETY_ANALYSIS FYX_THREAD_ANNOTATION(no_thread_safety_analysis)
