#include "tools/standin_server/server_arguments.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace gw::standinserver {

namespace {

bool number(std::string_view text, double& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() &&
         std::isfinite(out);
}

bool whole(std::string_view text, long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

ServerArguments parseServerArguments(const std::vector<std::string>& args,
                                     const ServerOptionSet& options) {
  ServerArguments out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
      return args[++i];
    };
    if (a == "--sheet") {
      out.sheet = true;
      out.workbook = value();
    } else if (a == "--new-sheet") {
      out.sheet = true;
    } else if (a == "--range") {
      out.range = value();
    } else if (a == "--text" || a == "--word") {
      out.text = value();
    } else if (a == "--select") {
      const std::string& v = value();
      const std::size_t colon = v.find(':');
      long start = 0, end = 0;
      if (colon == std::string::npos || !whole(std::string_view(v).substr(0, colon), start) ||
          !whole(std::string_view(v).substr(colon + 1), end) || start < 0 || end < start)
        throw UsageError("--select takes START:END with 0 <= START <= END, not '" + v + "'");
      out.selectSpan = {start, end};
    } else if (a == "--cad") {
      out.cad = true;
      // The drawing is optional: a new one when the next argument is another option.
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) out.drawing = args[++i];
    } else if (a == "--drawing") {
      out.cad = true;
      out.drawing = value();
    } else if (a == "--pick") {
      const std::string& v = value();
      const std::size_t comma = v.find(',');
      double x = 0, y = 0;
      if (comma == std::string::npos || !number(std::string_view(v).substr(0, comma), x) ||
          !number(std::string_view(v).substr(comma + 1), y))
        throw UsageError("--pick takes X,Y, not '" + v + "'");
      out.picks.emplace_back(x, y);
    } else if (a == "--prog-id" && options.validProgId) {
      const std::string& v = value();
      if (!options.validProgId(v)) throw UsageError("--prog-id takes a ProgID, not '" + v + "'");
      out.progIds.push_back(v);
    } else if (a == "--busy" && options.busy) {
      const std::string& v = value();
      long n = 0;
      if (!whole(v, n) || n < 0 || n > 1000000)
        throw UsageError("--busy takes a number of calls, not '" + v + "'");
      out.busyCalls = static_cast<unsigned>(n);
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else {
      throw UsageError("unknown argument '" + a + "'");
    }
  }
  if (out.help) return out;
  if (!out.sheet && !out.text && !out.cad)
    throw UsageError("nothing to serve: give --sheet, --new-sheet, --text or --cad");
  if (out.range && !out.sheet) throw UsageError("--range belongs to --sheet");
  if (out.selectSpan && !out.text) throw UsageError("--select belongs to --text");
  if (!out.picks.empty() && !out.cad) throw UsageError("--pick belongs to --cad or --drawing");
  return out;
}

}  // namespace gw::standinserver
