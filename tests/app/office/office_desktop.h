// LibreOffice Calc and Writer for a whole test program: an Xvfb display, a private session bus
// and LibreOffice started on them by gridwell-office, with a user profile and a pipe of its own
// and copies of the fixtures it opens (it leaves lock files beside what it opens). Ended with
// its whole process group when it goes, or when the test program ends in any other way.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/office/group_guard.h"
#include "tests/support/private_bus.h"

namespace gw::testing {

struct OfficePrograms {
  std::string office;    // gridwell-office
  std::string fixtures;  // the folder of the documents it opens copies of
};

class OfficeDesktop {
 public:
  // Starts everything, LibreOffice's own messages going to files in `logs`; raises
  // std::runtime_error when something does not start.
  OfficeDesktop(OfficePrograms programs, const std::filesystem::path& logs);
  ~OfficeDesktop();
  OfficeDesktop(const OfficeDesktop&) = delete;
  OfficeDesktop& operator=(const OfficeDesktop&) = delete;

  // Opens the copy of fixture `name` in LibreOffice, with gridwell-office's further arguments
  // (--select); the error output of gridwell-office when it fails.
  std::optional<std::string> open(const std::string& name, std::vector<std::string> arguments);

 private:
  // The copy of fixture `name` LibreOffice works on, made on first use.
  std::filesystem::path copyOf(const std::string& name);
  void end();

  OfficePrograms programs_;
  std::filesystem::path logs_;
  PrivateBus bus_;
  std::filesystem::path documents_;
  std::unique_ptr<ChildProgram> xvfb_;
  std::unique_ptr<ChildProgram> office_;
  std::unique_ptr<GroupGuard> officeGroup_;
};

}  // namespace gw::testing
