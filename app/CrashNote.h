#pragma once
// CrashNote: the lines a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) writes on standard
// error before the process dies: which signal, and a note of what was running set by the main
// thread (the autoplay bot keeps it at its current level and the command that plays it again).
//
// The handler only calls write(2), then gives the signal back to the handler that was there
// before (a sanitizer's report, or the default: the process ends with the signal). Its state is
// static because a signal handler can reach nothing else; Set writes the buffer the handler is
// not reading, then switches to it, so a signal during Set reads a whole note. Main thread only,
// except the handler.
#include <string_view>

class CrashNote {
public:
    /// Installs the handler for the fatal signals, once; later calls do nothing.
    static void Install();
    /// The note written after the signal's name (cut to 1,000 bytes); empty for none.
    static void Set(std::string_view note);
};
