// The collector's header, as the whole system sees it. Every target is
// compiled with GC_THREADS (cmake/Layers.cmake): threads started through
// java_lang_Thread are then known to the collector, which stops them for a
// collection and scans their stacks and registers. The audio device thread
// relinks the mixers' voices while it runs; a collection that did not stop
// it could read a list head, miss the voices the thread moves behind it and
// sweep them while they are still linked.
//
// The collector stops threads with SIGPWR and resumes them with SIGXCPU;
// the fault translator takes SIGSEGV, SIGBUS, SIGFPE and SIGILL, and the
// single-instance hand-over SIGUSR1, so none of them meet.
#pragma once

#ifndef GC_THREADS
#error "GC_THREADS must be defined for every target (tarnwick_apply_flags in cmake/Layers.cmake)"
#endif
#include <gc/gc.h>
