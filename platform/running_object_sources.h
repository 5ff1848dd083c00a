// Where getActiveObject looks for a running object beyond this process's own table: programs
// reached through another process (on the session bus), and later the office suite's bridge or
// the platform's own table of running objects elsewhere. A source joins the list once at start;
// the list is asked in the order of the sources' ranks, after the process's own table.
#pragma once

#include <memory>
#include <string_view>

#include "platform/variant.h"

namespace gw {

class RunningObjectSource {
 public:
  virtual ~RunningObjectSource() = default;
  // The running object registered as `progId` (case-insensitive), or nullptr when this source
  // knows none. Raises AutomationError when one exists but cannot be reached.
  virtual ObjectRef find(std::string_view progId) = 0;
};

// The order in which the sources are asked, after this process's table: our own programs on
// the session bus first (they are what the user started for Gridwell), then an office suite
// through its own bridge, then the platform's table of running objects.
enum class SourceRank : int { SessionBus = 10, OfficeBridge = 20, PlatformTable = 30 };

// Adds a source at its rank (a source of the same rank as an earlier one comes after it).
void addRunningObjectSource(SourceRank rank, std::shared_ptr<RunningObjectSource> source);

// The first object any source finds for `progId`, or nullptr.
ObjectRef findInRunningObjectSources(std::string_view progId);

}  // namespace gw
