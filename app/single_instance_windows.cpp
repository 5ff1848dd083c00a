// The single-instance lock on Windows: the named mutex "TABULIXCLIENT"; the user's lock folder
// holds the pipe a second copy calls the first one's window to the front through.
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

// The system's named mutex of that name, made without security attributes and not owned: the
// system tells whether it existed already, and drops it when its last holder ends, however it
// ends. The folder is the Linux lock's; the mutex needs none.
SingleInstance::SingleInstance(const std::string& name, const std::filesystem::path&) {
  const std::wstring wide(name.begin(), name.end());  // the names are ASCII
  HANDLE mutex = CreateMutexW(nullptr, FALSE, wide.c_str());
  if (!mutex) return;
  alreadyExisted_ = GetLastError() == ERROR_ALREADY_EXISTS;
  handle_ = mutex;
}

SingleInstance::~SingleInstance() {
  if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
}

}  // namespace gw::app
