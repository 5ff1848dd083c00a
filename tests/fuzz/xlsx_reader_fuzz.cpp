// libFuzzer target: any bytes as a workbook file. Opening either succeeds or raises XlsxError;
// a workbook that opens saves into a file that opens again. Input that is no zip archive is
// one part's XML: its first byte picks a part of the sample workbook, the rest replaces it.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "standins/sheet/xlsx/workbook_file.h"
#include "zip_entries.h"

using namespace gw::sheet::xlsx;

namespace {

const gw::fuzz::Entries& sampleParts() {
  static const gw::fuzz::Entries parts = [] {
    std::ifstream in(GW_FUZZ_SAMPLE_WORKBOOK, std::ios::binary);
    auto entries = gw::fuzz::entriesOf(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    if (entries.empty()) std::abort();
    return entries;
  }();
  return parts;
}

std::string packageOf(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.empty() || gw::fuzz::looksLikeZip(bytes)) return bytes;
  gw::fuzz::Entries parts = sampleParts();
  parts[static_cast<unsigned char>(bytes[0]) % parts.size()].second = bytes.substr(1);
  return gw::fuzz::storedZip(parts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Limits small enough for the fuzzer's memory, the same checks as the real ones.
  const PackageLimits limits{16u << 20, 32u << 20, 1u << 20, 16u << 20};
  std::string saved;
  try {
    WorkbookFile file = WorkbookFile::fromBytes(packageOf(data, size), "fuzz.xlsx", u"f", limits);
    file.workbook()->sheet(0)->setValue({1, 1}, 1.0);
    saved = file.toBytes();
  } catch (const XlsxError&) {
    return 0;  // a damaged or foreign file: a clear error is the answer
  }
  try {
    WorkbookFile::fromBytes(std::move(saved), "saved.xlsx", u"saved");
  } catch (const XlsxError&) {
    std::abort();  // a workbook we saved ourselves must open
  }
  return 0;
}
