#include "runtime/Fault.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "runtime/Collector.h"
#include "runtime/J.h"

// Bounds of the program's own code, provided by the linker.
extern "C" char __executable_start[];
extern "C" char etext[];

namespace {

// The classic exception codes the messages report.
constexpr uint32_t kAccessViolation = 0xC0000005;
constexpr uint32_t kInPageError = 0xC0000006;
constexpr uint32_t kIllegalInstruction = 0xC000001D;
constexpr uint32_t kFloatDivideByZero = 0xC000008E;
constexpr uint32_t kFloatInexact = 0xC000008F;
constexpr uint32_t kFloatInvalid = 0xC0000090;
constexpr uint32_t kFloatOverflow = 0xC0000091;
constexpr uint32_t kFloatUnderflow = 0xC0000093;
constexpr uint32_t kIntDivideByZero = 0xC0000094;
constexpr uint32_t kIntOverflow = 0xC0000095;
constexpr uint32_t kStackOverflow = 0xC00000FD;

constexpr size_t kAltStackSize = 256 * 1024;
alignas(16) char altStack[kAltStackSize];
pid_t mainThreadId;
uintptr_t stackTop;     // highest address of the main thread's stack
uintptr_t stackLimit;   // lowest address it may grow to

struct Fault {
  uint32_t code;
  uintptr_t pc;
  int paramCount;
  uintptr_t params[2];
};

bool isMainThread() { return pid_t(syscall(SYS_gettid)) == mainThreadId; }

bool inProgramCode(uintptr_t pc) {
  return pc >= reinterpret_cast<uintptr_t>(__executable_start) && pc < reinterpret_cast<uintptr_t>(etext);
}

bool isStackAddress(uintptr_t address) {
  return address < stackTop && address + 1024 * 1024 >= stackLimit;
}

uint32_t arithmeticCode(int siCode) {
  switch (siCode) {
    case FPE_INTDIV: return kIntDivideByZero;
    case FPE_INTOVF: return kIntOverflow;
    case FPE_FLTDIV: return kFloatDivideByZero;
    case FPE_FLTOVF: return kFloatOverflow;
    case FPE_FLTUND: return kFloatUnderflow;
    case FPE_FLTRES: return kFloatInexact;
    default: return kFloatInvalid;
  }
}

Fault describe(int sig, siginfo_t* info, ucontext_t* context) {
  Fault fault{};
  fault.pc = uintptr_t(context->uc_mcontext.gregs[REG_RIP]);
  uintptr_t address = reinterpret_cast<uintptr_t>(info->si_addr);
  bool isWrite = (context->uc_mcontext.gregs[REG_ERR] & 2) != 0;
  switch (sig) {
    case SIGSEGV:
      fault.code = isStackAddress(address) ? kStackOverflow : kAccessViolation;
      fault.paramCount = 2;
      fault.params[0] = isWrite ? 1 : 0;
      fault.params[1] = address;
      break;
    case SIGBUS:
      fault.code = kInPageError;
      fault.paramCount = 2;
      fault.params[0] = isWrite ? 1 : 0;
      fault.params[1] = address;
      break;
    case SIGFPE: fault.code = arithmeticCode(info->si_code); break;
    default: fault.code = kIllegalInstruction; break;
  }
  return fault;
}

// "<code> @<pc> " and, when there are parameters, "[<p0> <p1>]".
java_lang_String* messageOf(const Fault& fault) {
  auto* text = jnew<java_lang_StringBuffer>();
  text->append(jUnsignedToString(fault.code, 4))->append(" @")->append(jUnsignedToString(fault.pc, 4));
  text->append(jchar(' '));
  if (fault.paramCount > 0) {
    text->append(jchar('['));
    for (int i = 0; i < fault.paramCount; i++) {
      if (i > 0) text->append(jchar(' '));
      text->append(jUnsignedToString(fault.params[i], 4));
    }
    text->append(jchar(']'));
  }
  return text->toString();
}

java_lang_Throwable* throwableFor(const Fault& fault) {
  java_lang_String* message = messageOf(fault);
  if (fault.code == kAccessViolation) return jnew<java_lang_NullPointerException>(message);
  if (fault.code >= 0xC000008D && fault.code <= 0xC0000095) return jnew<java_lang_ArithmeticException>(message);
  if (fault.code == kStackOverflow) return jnew<java_lang_StackOverflowError>(message);
  return jnew<java_lang_InternalError>(message);
}

[[noreturn]] void dieOfFault(int sig, uintptr_t pc) {
  char line[96];
  int n = snprintf(line, sizeof line, "fatal signal %d at %#lx outside the main thread's program code\n", sig,
                   static_cast<unsigned long>(pc));
  if (write(2, line, size_t(n)) < 0) {
  }
  _exit(3);
}

void onFault(int sig, siginfo_t* info, void* rawContext) {
  auto* context = static_cast<ucontext_t*>(rawContext);
  uintptr_t pc = uintptr_t(context->uc_mcontext.gregs[REG_RIP]);
  if (!isMainThread() || !inProgramCode(pc)) dieOfFault(sig, pc);
  Fault fault = describe(sig, info, context);
  // This runs on the alternate stack, where the collector could not find
  // the main stack's roots: allocate without collecting.
  GC_disable();
  java_lang_Throwable* throwable = throwableFor(fault);
  GC_enable();
  throwable->throwSelf();
}

void findMainStack() {
  GC_stack_base base{};
  GC_get_stack_base(&base);
  stackTop = reinterpret_cast<uintptr_t>(base.mem_base);
  rlimit limit{};
  rlim_t size = 8 * 1024 * 1024;
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) size = limit.rlim_cur;
  stackLimit = stackTop > size ? stackTop - size : 0;
}

}  // namespace

void jInstallFaultTranslator() {
  mainThreadId = pid_t(syscall(SYS_gettid));
  findMainStack();
  stack_t alt{};
  alt.ss_sp = altStack;
  alt.ss_size = kAltStackSize;
  sigaltstack(&alt, nullptr);
  struct sigaction action {};
  action.sa_sigaction = onFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(sig, &action, nullptr);
}
