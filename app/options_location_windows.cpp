// Where the Windows build keeps its options file: beside the executable, as a copy run from
// any folder of the user's does; installed under Program Files, whose folder the user cannot
// write, in the user's roaming application data (%APPDATA%\Gridwell\).
#include <windows.h>
// after windows.h, which it needs
#include <shlobj.h>

#include <string>

#include "app/options_store.h"

namespace gw::app {

namespace {

// Whether this process may make files in `folder`: a file made there and gone at once (the
// folder's access list is what counts, which an attribute read would not tell).
bool folderIsWritable(const std::filesystem::path& folder) {
  const std::filesystem::path probe =
      folder / (L"gridwell-write-test-" + std::to_wstring(GetCurrentProcessId()) + L".tmp");
  HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::filesystem::path roamingAppData() {
  PWSTR roaming = nullptr;
  std::filesystem::path folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming)))
    folder = roaming;
  CoTaskMemFree(roaming);
  return folder;
}

}  // namespace

bool isInstalledProgram(const std::filesystem::path& executable) {
  return !folderIsWritable(executable.parent_path());
}

std::filesystem::path optionsFileName(const std::filesystem::path& executable) {
  std::filesystem::path name = executable;
  name.replace_extension(".opt");
  if (!isInstalledProgram(executable)) return name;
  const std::filesystem::path appData = roamingAppData();
  if (appData.empty()) return name;  // the save then reports the folder it could not write
  return appData / L"Gridwell" / name.filename();
}

}  // namespace gw::app
