// gridwell-cli run in the test's process: a fresh folder per test, the run's output streams
// caught in files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tools/cli/cli_run.h"
#include "tools/cli/interrupt.h"

namespace gw::cli::test {

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir =
        std::filesystem::temp_directory_path() /
        ("gw_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    streamsDir = dir;
    streamsDir += ".streams";
    for (const auto& folder : {dir, streamsDir}) {
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
    }
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(streamsDir);
  }

  // Runs the command line with its output streams going to files; returns the exit status.
  int run(const std::vector<std::string>& args) {
    std::FILE* out = std::fopen((streamsDir / "stdout").c_str(), "w+");
    std::FILE* err = std::fopen((streamsDir / "stderr").c_str(), "w+");
    Streams streams;
    streams.out = out;
    streams.err = err;
    streams.onPhase = onPhase;
    streams.callCounts = callCounts;
    int status = runCommandLine(args, streams);
    std::fclose(out);
    std::fclose(err);
    errors = contents(streamsDir / "stderr");
    return status;
  }

  static std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  }
  // The names in the test's folder, hidden ones included.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  std::filesystem::path dir;
  std::filesystem::path streamsDir;  // beside dir: where the run's stdout and stderr go
  std::string errors;
  std::function<void(RunPhase)> onPhase;
  std::vector<ApplicationCalls>* callCounts = nullptr;  // where a run with --stats puts its counts
  const std::string documents = GW_TEST_DOCUMENTS;
  const std::string sheet = documents + "/materials.xlsx";
  const std::vector<std::string> picks = {"--pick", "0,100", "--pick", "200,0"};
};

}  // namespace gw::cli::test
