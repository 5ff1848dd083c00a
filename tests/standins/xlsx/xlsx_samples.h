// Small workbook packages for the XLSX tests, put together part by part the way other programs
// write them, and ways to look inside what we write.
#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gw::sheet::xlsx::test {

struct SampleBook {
  // Sheet names and the children of each <worksheet> (sheetViews, sheetData, mergeCells...).
  std::vector<std::pair<std::string, std::string>> sheets = {{"Sheet1", "<sheetData/>"}};
  // The whole style sheet; empty for a package without one.
  std::string styles;
  // The children of each <si>; no table at all when empty and `withStrings` is off.
  std::vector<std::string> sharedStrings;
  bool withStrings = false;
  // The sst's attributes, e.g. count="3" uniqueCount="2".
  std::string sharedStringCounts;
  // Children of <workbook> before <sheets> (workbookPr, bookViews).
  std::string workbookHead;
  std::string theme;      // the whole theme part, or none
  std::string calcChain;  // the whole calcChain part, or none
  // Parts we never interpret (docProps, customXml), kept as given.
  std::map<std::string, std::string> extraParts;
  // Entries stored without compression.
  bool stored = false;
};

// The package bytes.
std::string build(const SampleBook& book);

// The usual style sheet: Calibri 11, one thin border, one bold font and a few formats.
std::string usualStyles(const std::string& extraXfs = "", const std::string& extraFonts = "",
                        const std::string& extraBorders = "", const std::string& numFmts = "");

// Two sheets: "Data" with a cell of every type (shared, rich, inline, number, boolean, error,
// formula string, ISO date), rows and cells with and without "r", column spans, row heights,
// a merge and a selection in the active pane of a frozen view; "Second" empty and active.
SampleBook everyKindOfCell();

// A zip archive of the entries, in order, deflated or stored.
std::string zipOf(const std::vector<std::pair<std::string, std::string>>& entries,
                  bool stored = false);

// An entry as the archive stores it: method, sizes, checksum and the bytes (compressed).
struct RawEntry {
  std::uint16_t method = 0;
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
  std::string data;
  bool operator==(const RawEntry&) const = default;
};
std::map<std::string, RawEntry> rawEntries(const std::string& package);
std::vector<std::string> entryNames(const std::string& package);
// The modification time of each entry, in order, as libzip reads it (local time).
std::vector<std::time_t> entryTimes(const std::string& package);
// A part inflated.
std::string part(const std::string& package, const std::string& name);
// How often `needle` occurs in `text`.
std::size_t occurrences(const std::string& text, const std::string& needle);

}  // namespace gw::sheet::xlsx::test
