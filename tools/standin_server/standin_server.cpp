// gridwell-standin-server: the stand-in applications served on the session bus without
// windows (see serverUsage() below).
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>

#include "platform/automation_object.h"
#include "platform/bus/bus_names.h"
#include "platform/bus/program_server.h"
#include "platform/prog_ids.h"
#include "platform/running_objects.h"
#include "standins/cad/application.h"
#include "standins/sheet/standin_sheet.h"
#include "standins/sheet/xlsx/workbook_file.h"
#include "standins/word/word_application.h"
#include "tools/standin_server/served_standins.h"
#include "tools/standin_server/server_arguments.h"

namespace gw::standin_server {
namespace {

constexpr const char* kProgram = "gridwell-standin-server";
constexpr const char* kControlProgId = "Gridwell.StandinServer";

// The servers' options, each with a ProgID no bus name can be made of refused.
const ServerOptionSet kOptions = {
    .validProgId = [](const std::string& id) { return bus::busNameOf(id).has_value(); }};

// kOptions leaves busy false, so this help lists --prog-id but not --busy, and this server refuses
// --busy as an unknown argument.
std::string serverUsage() {
  return serverHelp(kOptions, kProgram,
                    "the stand-in applications without windows, served on the\n"
                    "session bus to Gridwell and gridwell-cli, for tests and scripts.",
                    "It also serves Gridwell.StandinServer, whose SaveWorkbook(PATH) saves the "
                    "workbook as XLSX\n"
                    "(a drawing is saved through AutoCAD.Application's ActiveDocument.SaveAs). It "
                    "runs until it is\n"
                    "interrupted or terminated.");
}

// Gridwell.StandinServer: what the stand-in spreadsheet cannot do through automation yet.
class Control : public AutoObject<Control> {
 public:
  static constexpr std::string_view kClassName = "StandinServer";
  // The constructor is private, so a Control exists only behind a shared_ptr, the form the running
  // object table registers. workbook_ is not owned: it points into the ServedStandins that serve()
  // keeps until after the registration is revoked, and it is null when no workbook is served.
  static std::shared_ptr<Control> create(sheet::xlsx::WorkbookFile* workbook) {
    return std::shared_ptr<Control>(new Control(workbook));
  }
  static const MemberTable<Control>& members() {
    static const MemberTable<Control> table = [] {
      MemberTable<Control> t;
      t.method("SaveWorkbook",
               [](Control& c, const CallArgs& a) { return saveServedWorkbook(c.workbook_, a); });
      return t;
    }();
    return table;
  }

 private:
  explicit Control(sheet::xlsx::WorkbookFile* workbook)
      : AutoObject(std::make_shared<CallHooks>()), workbook_(workbook) {}
  sheet::xlsx::WorkbookFile* workbook_;
};

// SIGINT and SIGTERM end the serving loop (and the program, cleanly).
class Interrupts : public bus::EventSource {
 public:
  // Blocking SIGINT and SIGTERM in this thread keeps them from ending the program at once. They
  // stay pending and are read from the signalfd instead, which the event loop polls.
  Interrupts() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  }
  ~Interrupts() override { close(fd_); }
  int fd() const override { return fd_; }
  int events() override { return POLLIN; }
  std::uint64_t deadline() override { return bus::kNoDeadline; }
  // The fd is non-blocking, so this reads every queued signal and stops when read fails; any one
  // of them sets stop.
  void process() override {
    signalfd_siginfo info{};
    while (read(fd_, &info, sizeof info) == sizeof info) stop = true;
  }
  bool stop = false;

 private:
  int fd_ = -1;
};

// Moves every ProgID that belongs to `progId` out of `unclaimed` and returns them. The prefix
// match ignores ASCII case: for progId "A.B" the prefix is "a.b.", so "A.b.16" is taken. Taken ids
// are erased, so each goes to the first application that claims it, in the order serve() asks:
// CAD, then spreadsheet, then word processor.
std::vector<std::string> aliasesOf(const std::string& progId, std::vector<std::string>& unclaimed) {
  std::vector<std::string> aliases;
  const std::string prefix = lowerAscii(progId) + ".";
  for (auto it = unclaimed.begin(); it != unclaimed.end();) {
    // A version of the application, or a compatible program's ProgID it answers to as well.
    if (lowerAscii(*it).rfind(prefix, 0) == 0 || applicationProgIdOf(*it) == progId) {
      aliases.push_back(*it);
      it = unclaimed.erase(it);
    } else {
      ++it;
    }
  }
  return aliases;
}

// Registers each served application in the running object table under its ProgID and keeps the
// cookies. It tells the bus server which ProgIDs and aliases it answers, and a --prog-id that no
// application claims raises UsageError. It then serves until SIGINT or SIGTERM and revokes the
// registrations at the end.
int serve(const ServerArguments& arguments) {
  std::vector<RunningObjectTable::Cookie> cookies;
  std::vector<std::string> unclaimed = arguments.progIds;
  bus::ServerSetup setup;
  setup.programName = kProgram;

  ServedStandins standins = openServedStandins(arguments, kProgram);
  if (standins.cad) {
    cookies.push_back(cad::registerRunning(standins.cad, kCadProgId));
    setup.served.push_back({kCadProgId, aliasesOf(kCadProgId, unclaimed)});
  }
  if (standins.excel) {
    cookies.push_back(standins.excel->registerAs(kSpreadsheetProgId));
    setup.served.push_back({kSpreadsheetProgId, aliasesOf(kSpreadsheetProgId, unclaimed)});
  }
  if (standins.word) {
    cookies.push_back(standins.word->registerAs(kWordProcessorProgId));
    setup.served.push_back({kWordProcessorProgId, aliasesOf(kWordProcessorProgId, unclaimed)});
  }
  if (!unclaimed.empty())
    throw UsageError("--prog-id " + unclaimed.front() + " belongs to no served application");

  auto control = Control::create(standins.workbook ? &*standins.workbook : nullptr);
  cookies.push_back(runningObjects().registerObject(kControlProgId, control));
  setup.served.push_back({kControlProgId, {}});

  auto interrupts = std::make_shared<Interrupts>();
  const std::shared_ptr<bus::EventLoop>& loop = bus::EventLoop::forThisThread();
  loop->add(interrupts);
  {
    // The server lives only within this block, so it is destroyed before the cookies are revoked
    // below.
    bus::ProgramServer server(setup);
    std::string names;
    // Joins the ProgIDs with ", ", with the control's ProgID last.
    for (const bus::ServedProgId& s : setup.served) names += (names.empty() ? "" : ", ") + s.progId;
    std::printf("%s: serving %s\n", kProgram, names.c_str());
    std::fflush(stdout);
    // turn waits with no deadline, so stop is checked again only after some event has been
    // handled, such as a signal read by Interrupts.
    while (!interrupts->stop) {
      loop->turn(bus::kNoDeadline);
      loop->linger();
    }
  }
  for (auto cookie : cookies) runningObjects().revoke(cookie);
  return 0;
}

}  // namespace
}  // namespace gw::standin_server

int main(int argc, char** argv) {
  using namespace gw::standin_server;
  ServerArguments arguments;
  try {
    // Exit codes: 0 after help or a served run, 2 for a usage error with a hint to --help, and 1
    // for any other exception. UsageError must be caught first because it is a std::exception too.
    arguments = parseServerArguments(std::vector<std::string>(argv + 1, argv + argc), kOptions);
    if (arguments.help) {
      std::fputs(serverUsage().c_str(), stdout);
      return 0;
    }
    return serve(arguments);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "%s: %s\nTry %s --help.\n", kProgram, e.what(), kProgram);
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    return 1;
  }
}
