#include "CrashNote.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

constexpr size_t NOTE_CAPACITY = 1000;
constexpr std::array<int, 5> FATAL_SIGNALS = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

struct Note {
    std::array<char, NOTE_CAPACITY + 1> text{};
    size_t length = 0;
};

// The handler's whole state: two note buffers, the one to read, and the handlers found before.
Note notes[2];
std::atomic<int> current{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads it");
struct sigaction previous[FATAL_SIGNALS.size()];
bool installed = false;

void WriteAll(const char* text, size_t length) {
    while (length > 0) {
        const ssize_t written = write(STDERR_FILENO, text, length);
        if (written <= 0) {
            return;
        }
        text += written;
        length -= static_cast<size_t>(written);
    }
}

const char* SignalName(int signal) {
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGBUS:
        return "SIGBUS";
    default:
        return "a fatal signal";
    }
}

extern "C" void OnFatalSignal(int signal, siginfo_t* info, void* /*context*/) {
    const char* name = SignalName(signal);
    WriteAll("vornly: ", 8);
    WriteAll(name, std::strlen(name));
    const Note& note = notes[current.load()];
    if (note.length > 0) {
        WriteAll(" during ", 8);
        WriteAll(note.text.data(), note.length);
    }
    WriteAll("\n", 1);
    // Back to the handler found before. A fault returns to the faulting instruction, which faults
    // again into that handler with the true details; a signal that was sent is sent again.
    for (size_t i = 0; i < FATAL_SIGNALS.size(); ++i) {
        if (FATAL_SIGNALS[i] == signal) {
            sigaction(signal, &previous[i], nullptr);
        }
    }
    if (info == nullptr || info->si_code <= 0) {
        raise(signal);
    }
}

} // namespace

void CrashNote::Install() {
    if (installed) {
        return;
    }
    installed = true;
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < FATAL_SIGNALS.size(); ++i) {
        sigaction(FATAL_SIGNALS[i], &action, &previous[i]);
    }
}

void CrashNote::Set(std::string_view note) {
    const int next = 1 - current.load();
    Note& target = notes[next];
    target.length = std::min(note.size(), NOTE_CAPACITY);
    std::memcpy(target.text.data(), note.data(), target.length);
    current.store(next);
}
