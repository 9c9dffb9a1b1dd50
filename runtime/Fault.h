// Processor faults on the main thread become throwables: a null dereference
// a NullPointerException, an arithmetic fault an ArithmeticException, stack
// exhaustion a StackOverflowError, anything else an InternalError. The
// message gives the fault code (the classic exception codes) and the
// faulting address in hexadecimal, as "c0000005 @<pc> [<kind> <address>]".
//
// A fault on another thread, or inside a library rather than the program's
// own code, cannot be recovered: it is reported on standard error and ends
// the process.
#pragma once

void jInstallFaultTranslator();
