// Ctrl-C in gridwell-cli. While documents are read or the output is written, the program ends
// at once with exit status 3: nothing has been written, as the output stays an unnamed (or
// removed) temporary file until its last step, which runs with Ctrl-C held back. While the
// conversion runs, Ctrl-C sets the run's cancel flag, as the window's Cancel button does, and
// the run ends with status 3 at the conversion's next poll.
#pragma once

#ifndef _WIN32
#include <signal.h>
#endif

#include <filesystem>

namespace gw::cli {

enum class RunPhase {
  Idle,        // nothing to stop: parsing the command line, or the output is written
  Loading,     // reading the options file and the documents
  Converting,  // the conversion runs
  Saving,      // writing the output, up to the step that replaces it
};

// The message and exit status of a run that Ctrl-C ended.
inline constexpr const char* kInterruptedReason = "cancelled (Ctrl-C)";

// Makes SIGINT (on Windows the console's Ctrl-C and Ctrl-Break) act as above.
void installInterruptHandler();

void enterPhase(RunPhase phase);
RunPhase currentPhase();

// Whether Ctrl-C was pressed since the run began; cleared at the start of every run.
bool interruptRequested();
void clearInterrupt();

// A named temporary file that the handler removes before it ends the program (the output's,
// where the file system has no unnamed files); an empty path for none.
void setTemporaryToRemove(const std::filesystem::path& path);

// Holds Ctrl-C back for its lifetime: a press is handled when it ends.
class InterruptsHeld {
 public:
  InterruptsHeld();
  ~InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

 private:
#ifndef _WIN32
  sigset_t previous_;
#endif
};

}  // namespace gw::cli
