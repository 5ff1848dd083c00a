// The single-instance lock on Windows: the lock file opened with no sharing, which no second
// open can get while the first holder lives, and which the system closes when the process
// ends, however it ends.
#include <windows.h>
// after windows.h, which it needs
#include <shlobj.h>

#include "app/single_instance.h"

namespace gw::app {

std::filesystem::path userLockFolder() {
  PWSTR local = nullptr;
  std::filesystem::path folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &local)))
    folder = std::filesystem::path(local) / L"Gridwell";
  CoTaskMemFree(local);
  if (folder.empty()) return {};
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path();
}

SingleInstance::SingleInstance(const std::string& name) : SingleInstance(name, userLockFolder()) {}

SingleInstance::SingleInstance(const std::string& name, const std::filesystem::path& folder) {
  if (folder.empty()) return;
  const std::filesystem::path file = folder / name;
  HANDLE lock = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (lock == INVALID_HANDLE_VALUE) {
    alreadyExisted_ = GetLastError() == ERROR_SHARING_VIOLATION;
    return;
  }
  handle_ = lock;
}

SingleInstance::~SingleInstance() {
  if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
}

}  // namespace gw::app
