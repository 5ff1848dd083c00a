/*
 * Keeps one process-wide list of sources, sorted by rank under a mutex. A search copies the list
 * under the lock, then asks each source in order without holding it and returns the first object
 * found.
 */
#include "platform/running_object_sources.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace gw {

namespace {

struct RankedSource {
  SourceRank rank;
  std::shared_ptr<RunningObjectSource> source;
};

// Sources are added at start, possibly by several threads' first attach; asked from any thread.
struct SourceList {
  std::mutex mutex;
  std::vector<RankedSource> sources;
};

SourceList& sourceList() {
  static SourceList list;
  return list;
}

}  // namespace

void addRunningObjectSource(SourceRank rank, std::shared_ptr<RunningObjectSource> source) {
  SourceList& list = sourceList();
  std::lock_guard lock(list.mutex);
  // upper_bound places the new source after every source of lower or equal rank, so sources of
  // equal rank keep the order in which they were added.
  auto after = std::upper_bound(list.sources.begin(), list.sources.end(), rank,
                                [](SourceRank r, const RankedSource& s) {
                                  return static_cast<int>(r) < static_cast<int>(s.rank);
                                });
  list.sources.insert(after, RankedSource{rank, std::move(source)});
}

ObjectRef findInRunningObjectSources(std::string_view progId) {
  std::vector<RankedSource> sources;
  {
    SourceList& list = sourceList();
    std::lock_guard lock(list.mutex);
    sources = list.sources;
  }
  // An AutomationError raised by a source's find is not caught here, so it ends the search.
  for (const RankedSource& s : sources)
    if (ObjectRef found = s.source->find(progId)) return found;
  return nullptr;
}

}  // namespace gw
