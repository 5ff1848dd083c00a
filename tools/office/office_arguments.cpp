#include "tools/office/office_arguments.h"

#include <charconv>

namespace gw::officeprogram {

namespace {

bool whole(std::string_view text, long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* const kOfficeHelp =
    "gridwell-office [FILE [--force]] [--select RANGE|START:END] [--profile DIR]\n"
    "\n"
    "Starts LibreOffice so that Gridwell reaches it as the running spreadsheet (Calc) and word\n"
    "processor (Writer), opens FILE in it and selects. LibreOffice accepts Gridwell on the pipe\n"
    "named by GRIDWELL_OFFICE_PIPE (default gridwell-office). gridwell-office runs until\n"
    "LibreOffice ends; ended itself (Ctrl-C, a termination), it ends LibreOffice too. When a\n"
    "LibreOffice already accepts on the pipe, FILE is opened in that one and gridwell-office\n"
    "ends at once.\n"
    "\n"
    "  --select RANGE      a workbook: select RANGE of its active sheet (B2:D7, B:D, 3:5)\n"
    "  --select START:END  a text: select characters START up to END (counted from 0)\n"
    "  --profile DIR       LibreOffice's user profile folder (default: the user's own)\n"
    "  --force             open FILE even when a LibreOffice lock file (.~lock.FILE#) says\n"
    "                      another LibreOffice has it open, or one that was killed did; the\n"
    "                      lock file is removed (without --force: an error naming it)\n"
    "  --help              this text\n"
    "\n"
    "Exit status: 0 LibreOffice ended (or the file was opened in a running one); 1 it could not\n"
    "be started, or the file not opened or selected in; 2 a usage error.\n";

OfficeArguments parseOfficeArguments(const std::vector<std::string>& args) {
  OfficeArguments out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
      return args[++i];
    };
    if (a == "--select") {
      out.select = value();
      if (out.select->empty()) throw UsageError("--select needs a range or START:END");
    } else if (a == "--profile") {
      out.profile = value();
      if (out.profile->empty()) throw UsageError("--profile needs a folder");
    } else if (a == "--force") {
      out.force = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (!a.empty() && a.front() == '-') {
      throw UsageError("unknown argument '" + a + "'");
    } else if (out.file) {
      throw UsageError("one file at a time: '" + *out.file + "' and '" + a + "'");
    } else {
      out.file = a;
    }
  }
  if (out.select && !out.file && !out.help) throw UsageError("--select needs a FILE to select in");
  if (out.force && !out.file && !out.help) throw UsageError("--force needs a FILE to open");
  return out;
}

std::optional<std::pair<long, long>> characterSpan(const std::string& text) {
  const std::size_t colon = text.find(':');
  long start = 0, end = 0;
  if (colon == std::string::npos || !whole(std::string_view(text).substr(0, colon), start) ||
      !whole(std::string_view(text).substr(colon + 1), end) || start < 0 || end < start)
    return std::nullopt;
  return std::make_pair(start, end);
}

}  // namespace gw::officeprogram
