// bus_soak: one program serving many callers at once for a while, one of them killed in the
// middle of a call every few seconds, then hostile callers one kind at a time. The program must
// stay up, answer every other call correctly, give back the memory of the callers that went
// and sleep when nobody calls. Measured from /proc of the program (gridwell-standin-server).
//
//   bus_soak [--seconds 30] [--callers 20] [--kill-every 3] [--sheet-program PATH]
//
// --sheet-program serves the sheet from another program (gridwell-sheet, run offscreen) in
// place of gridwell-standin-server --new-sheet.
//
// Exit status 0 when every check held; 1 with the failed checks on stderr. Prints what it
// measured. The test suite runs a short soak; a 30 s one is run by hand.
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/automation.h"
#include "platform/bus/program_client.h"
#include "platform/bus/protocol.h"
#include "tests/support/bus_wire.h"
#include "tests/support/hostile_inputs.h"
#include "tests/support/private_bus.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Settings {
  std::vector<std::string> program = {GW_STANDIN_SERVER, "--new-sheet"};
  int seconds = 30;
  int callers = 20;
  int killEvery = 3;
};

// What /proc says of a process: resident memory (kB) and processor time (clock ticks).
struct Usage {
  long rssKb = 0;
  long ticks = 0;
};

Usage usageOf(pid_t pid) {
  Usage u;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) u.rssKb = std::strtol(line.c_str() + 6, nullptr, 10);
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Fields after the command's closing parenthesis: state is field 3, utime 14, stime 15.
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 15 && rest >> field; ++i)
    if (i == 14 || i == 15) u.ticks += std::stol(field);
  return u;
}

const long kTicksPerSecond = sysconf(_SC_CLK_TCK);

// One caller, in a process of its own: writes numbers into its own row of the served sheet and
// reads each back until `end`; reports the calls made on `report`. Exit status 0, or 2 for a
// wrong answer, 3 for a failed call.
[[noreturn]] void callerProcess(int index, Clock::time_point end, int report) {
  long calls = 0;
  try {
    gw::bus::useSessionBus();
    const gw::Variant sheet = gw::getActiveObject("Excel.Application").get("ActiveSheet");
    for (long n = 0; Clock::now() < end; ++n) {
      const double value = index * 1'000'000.0 + static_cast<double>(n);
      const gw::Variant cell =
          sheet.get("Cells", {gw::Arg(std::int32_t{index + 1}), gw::Arg(std::int32_t(n % 10 + 1))});
      cell.put("Value", gw::Variant(value));
      const double back = cell.get("Value").toDouble();
      calls += 3;
      if (back != value) {
        std::fprintf(stderr, "caller %d: wrote %.0f, read back %.0f\n", index, value, back);
        _exit(2);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "caller %d: %s\n", index, e.what());
    _exit(3);
  }
  const std::string line = std::to_string(calls) + "\n";
  if (write(report, line.data(), line.size()) < 0) _exit(3);
  _exit(0);
}

class Callers {
 public:
  Callers(Clock::time_point end, int report) : end_(end), report_(report) {}
  void start(int index) {
    const pid_t pid = fork();
    if (pid == 0) callerProcess(index, end_, report_);
    if (pid > 0) running_[pid] = index;
  }
  // Kills a caller at random, most likely in the middle of a call, and starts another in its
  // place.
  void killOne(std::mt19937& random) {
    if (running_.empty()) return;
    auto it = running_.begin();
    std::advance(it, static_cast<long>(random() % running_.size()));
    const auto [pid, index] = *it;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    running_.erase(it);
    ++killed;
    start(index);
  }
  // Waits for every caller; counts those that did not end well.
  void waitAll() {
    for (const auto& [pid, index] : running_) {
      int status = 0;
      waitpid(pid, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    running_.clear();
  }
  int killed = 0;
  int failed = 0;

 private:
  Clock::time_point end_;
  int report_;
  std::map<pid_t, int> running_;
};

long sumOfReports(int readEnd) {
  long sum = 0;
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(readEnd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  std::istringstream lines(text);
  for (long v; lines >> v;) sum += v;
  return sum;
}

struct Phase {
  long calls = 0;
  int killed = 0;
  int failed = 0;
  long peakRssKb = 0;
  double peakCpu = 0;  // share of one processor, over 0.5 s spans
};

// `callers` callers for `seconds`, one killed every `killEvery` seconds (0: none).
Phase runCallers(pid_t server, int callers, int seconds, int killEvery) {
  int report[2];
  if (pipe(report) != 0) std::abort();
  const Clock::time_point start = Clock::now();
  const Clock::time_point end = start + std::chrono::seconds(seconds);
  Callers running(end, report[1]);
  for (int i = 0; i < callers; ++i) running.start(i);
  Phase phase;
  std::mt19937 random(31);
  Clock::time_point nextKill = start + std::chrono::seconds(killEvery);
  Usage last = usageOf(server);
  Clock::time_point lastAt = start;
  while (Clock::now() < end) {
    std::this_thread::sleep_for(100ms);
    const Usage now = usageOf(server);
    phase.peakRssKb = std::max(phase.peakRssKb, now.rssKb);
    const double span = std::chrono::duration<double>(Clock::now() - lastAt).count();
    if (span >= 0.5) {
      phase.peakCpu =
          std::max(phase.peakCpu, double(now.ticks - last.ticks) / double(kTicksPerSecond) / span);
      last = now;
      lastAt = Clock::now();
    }
    if (killEvery > 0 && Clock::now() >= nextKill && Clock::now() < end - 1s) {
      running.killOne(random);
      nextKill += std::chrono::seconds(killEvery);
    }
  }
  running.waitAll();
  close(report[1]);
  phase.calls = sumOfReports(report[0]);
  close(report[0]);
  phase.killed = running.killed;
  phase.failed = running.failed;
  return phase;
}

// The program's processor time over `span` while nobody calls, in ticks.
long idleTicks(pid_t server, std::chrono::milliseconds span) {
  const long before = usageOf(server).ticks;
  std::this_thread::sleep_for(span);
  return usageOf(server).ticks - before;
}

// Sends one hostile input on `count` connections at once, keeps them open a moment, closes.
void sendHostile(const std::filesystem::path& socketPath, const std::string& bytes, int count) {
  std::vector<int> fds;
  for (int i = 0; i < count; ++i) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(fd);
      continue;
    }
    if (send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) < 0) {
    }
    fds.push_back(fd);
  }
  std::this_thread::sleep_for(200ms);
  for (int fd : fds) close(fd);
}

std::filesystem::path privateSocketOf(const std::filesystem::path& runtime) {
  for (const auto& entry : std::filesystem::directory_iterator(runtime))
    if (entry.path().filename().string().rfind("gridwell-bus.", 0) == 0)
      return entry.path() / "automation";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const int value = std::atoi(argv[i + 1]);
    bool known = true;
    if (flag == "--sheet-program")
      settings.program = {argv[i + 1]};
    else if (flag == "--seconds")
      settings.seconds = value;
    else if (flag == "--callers")
      settings.callers = value;
    else if (flag == "--kill-every")
      settings.killEvery = value;
    else
      known = false;
    if (!known) settings.seconds = 0;  // refused below
  }
  if (argc % 2 == 0 || settings.seconds < 2 || settings.callers < 1 || settings.killEvery < 0) {
    std::fputs(
        "usage: bus_soak [--seconds N>=2] [--callers N] [--kill-every S] [--sheet-program "
        "PATH]\n",
        stderr);
    return 2;
  }
  std::printf("soak: serving program %s\n", settings.program.front().c_str());

  gw::testing::PrivateBus bus;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  gw::testing::ChildProgram server(settings.program, bus.folder());
  if (!gw::testing::waitUntil(
          [] { return gw::testing::nameHasOwner("org.gridwell.progid.excel.application"); },
          [] { std::this_thread::sleep_for(5ms); })) {
    std::fprintf(stderr, "bus_soak: the server did not start: %s\n", server.errorOutput().c_str());
    return 1;
  }
  const pid_t pid = server.pid();
  std::vector<std::string> failures;
  auto check = [&](bool ok, const std::string& what) {
    if (!ok) failures.push_back(what);
  };

  // Warm-up: the same load without kills, so that "before" holds what serving that many
  // callers takes (buffers, the cells written).
  const Phase warm = runCallers(pid, settings.callers, 3, 0);
  check(warm.failed == 0, std::to_string(warm.failed) + " callers failed in the warm-up");
  std::this_thread::sleep_for(500ms);
  const Usage before = usageOf(pid);

  const Phase soak = runCallers(pid, settings.callers, settings.seconds, settings.killEvery);
  std::this_thread::sleep_for(1s);  // the program notices the last callers leave
  const Usage after = usageOf(pid);
  const long idle = idleTicks(pid, 2s);

  std::printf("soak: %d callers for %d s, %d killed mid-call, %ld calls answered (%.0f a second)\n",
              settings.callers, settings.seconds, soak.killed, soak.calls,
              double(soak.calls) / settings.seconds);
  std::printf("soak: memory %ld kB before, %ld kB at most, %ld kB after (%+.1f %%)\n", before.rssKb,
              soak.peakRssKb, after.rssKb,
              100.0 * double(after.rssKb - before.rssKb) / double(before.rssKb));
  std::printf("soak: processor at most %.0f %% of one; idle afterwards %ld ticks in 2 s\n",
              100 * soak.peakCpu, idle);
  check(server.running(), "the server ended during the soak");
  check(soak.failed == 0,
        std::to_string(soak.failed) + " callers that were not killed failed or got a wrong answer");
  check(soak.calls > 0, "no call was answered");
  check(after.rssKb <= before.rssKb + before.rssKb / 10,
        "memory after the soak is more than 10 % above the memory before");
  check(idle <= 2 * kTicksPerSecond / 100, "the idle server used processor time");

  // Hostile callers, one kind at a time, 20 connections each.
  const std::filesystem::path socketPath = privateSocketOf(bus.folder());
  check(!socketPath.empty(), "no private socket of the server found");
  std::vector<gw::testing::HostileInput> inputs = gw::testing::hostileInputs(
      "Excel.Application", std::string(gw::bus::kProgramPath) + "/Application/1");
  {
    // A caller that sends calls and never reads the answers (4 KB each, 8 MB in all).
    gw::testing::WireWriter body;
    body.string(std::string(4096, 'x'));
    const std::string lookup = gw::testing::methodCall(
        {gw::bus::kProgramPath, gw::bus::kProgramInterface, "GetActiveObject", "s"}, body.bytes(),
        1);
    std::string stream = gw::testing::clientHandshake();
    for (int i = 0; i < 2000; ++i) stream += lookup;
    inputs.push_back({"calls whose answers are never read", std::move(stream), true});
  }
  for (const gw::testing::HostileInput& input : inputs) {
    const Usage start = usageOf(pid);
    long peakKb = start.rssKb;
    std::thread sender([&] { sendHostile(socketPath, input.bytes, 20); });
    const Clock::time_point sentBy = Clock::now() + 60s;
    std::atomic<bool> done = false;
    std::thread waiter([&] {
      sender.join();
      done = true;
    });
    while (!done && Clock::now() < sentBy) {
      peakKb = std::max(peakKb, usageOf(pid).rssKb);
      std::this_thread::sleep_for(10ms);
    }
    waiter.join();
    std::this_thread::sleep_for(300ms);
    const Usage sent = usageOf(pid);
    peakKb = std::max(peakKb, sent.rssKb);
    const long idleAfter = idleTicks(pid, 1s);
    std::printf(
        "hostile: %-40s memory at most %ld kB, after %ld kB; processor %ld ticks while "
        "sent, %ld idle in 1 s\n",
        input.what, peakKb, sent.rssKb, sent.ticks - start.ticks, idleAfter);
    check(server.running(), std::string("the server ended after ") + input.what);
    check(idleAfter <= kTicksPerSecond / 100, std::string("the server spins after ") + input.what);
  }
  const Phase last = runCallers(pid, 2, 2, 0);
  check(last.failed == 0 && last.calls > 0, "callers after the hostile ones were not served");

  for (const std::string& f : failures) std::fprintf(stderr, "bus_soak: %s\n", f.c_str());
  return failures.empty() ? 0 : 1;
}
