#include "tests/app/office/office_desktop.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace gw::testing {

namespace {

namespace fs = std::filesystem;

void sleepBriefly() {
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// The process group gridwell-office names in its line "… ready on pipe P (process group N)".
pid_t officeGroup(const std::string& readyLine) {
  const std::string marker = "(process group ";
  const std::size_t at = readyLine.rfind(marker);
  if (at == std::string::npos) return -1;
  return static_cast<pid_t>(std::atol(readyLine.c_str() + at + marker.size()));
}

}  // namespace

OfficeDesktop::OfficeDesktop(OfficePrograms programs, const fs::path& logs)
    : programs_(std::move(programs)), logs_(logs), documents_(bus_.folder() / "office") {
  fs::create_directories(logs_);
  fs::create_directories(documents_);
  xvfb_ = std::make_unique<ChildProgram>(
      std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"},
      bus_.folder());
  waitUntil([&] { return !xvfb_->output().empty() || !xvfb_->running(); }, sleepBriefly);
  const std::string display = xvfb_->output().substr(0, xvfb_->output().find('\n'));
  if (display.empty()) throw std::runtime_error("Xvfb did not start: " + xvfb_->errorOutput());

  // What gridwell-office, LibreOffice and this program's office bridge go by from here on: the
  // display, the plain X11 look (no desktop's own) and a pipe no other LibreOffice accepts on.
  ::setenv("DISPLAY", (":" + display).c_str(), 1);
  ::setenv("SAL_USE_VCLPLUGIN", "gen", 1);
  ::setenv("GRIDWELL_OFFICE_PIPE", ("gw-office-window-" + std::to_string(::getpid())).c_str(), 1);

  office_ = std::make_unique<ChildProgram>(
      std::vector<std::string>{programs_.office, "--profile", (documents_ / "profile").string()},
      logs_);
  // A new profile is made by a start of its own first: the slowest start there is.
  waitUntil(
      [&] { return office_->output().find("ready") != std::string::npos || !office_->running(); },
      sleepBriefly, std::chrono::seconds(120));
  const pid_t group = officeGroup(office_->output());
  if (group <= 0) {
    end();
    throw std::runtime_error("gridwell-office did not start LibreOffice: " + office_->output() +
                             office_->errorOutput());
  }
  officeGroup_ = std::make_unique<GroupGuard>(group);
}

OfficeDesktop::~OfficeDesktop() {
  end();
}

void OfficeDesktop::end() {
  if (office_) {
    // Told to end, gridwell-office ends LibreOffice's process group; the guard then kills
    // whatever of it is left.
    office_->kill(SIGTERM);
    office_->wait(std::chrono::seconds(20));
  }
  officeGroup_.reset();
  office_.reset();
  xvfb_.reset();
}

fs::path OfficeDesktop::copyOf(const std::string& name) {
  const fs::path copy = documents_ / name;
  fs::copy_file(fs::path(programs_.fixtures) / name, copy, fs::copy_options::skip_existing);
  return copy;
}

std::optional<std::string> OfficeDesktop::open(const std::string& name,
                                               std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {programs_.office, copyOf(name).string()});
  ChildProgram opening(std::move(arguments), logs_);
  if (opening.wait(std::chrono::seconds(60)) == 0) return std::nullopt;
  return "gridwell-office " + name + ": " + opening.output() + opening.errorOutput();
}

}  // namespace gw::testing
