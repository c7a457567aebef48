#include "tests/support/TempDir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

// Paths are kept in UTF-8 on both systems: u8path reads them so on Windows too.
TempDir::TempDir() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "morvic-test-%08x", static_cast<unsigned>(random()));
    fs::path candidate = fs::temp_directory_path() / name;
    std::error_code error;
    if (fs::create_directory(candidate, error)) {
      path = candidate.u8string();
      return;
    }
  }
  throw std::runtime_error("no temporary folder could be made");
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::remove_all(fs::u8path(path), ignored);
}

void TempDir::Write(const std::string& relative, const std::string& bytes) const {
  fs::path file = fs::u8path(path) / fs::u8path(relative);
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempDir::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  Write(relative, std::string(bytes.begin(), bytes.end()));
}

std::string TempDir::Read(const std::string& relative) const {
  std::ifstream in(fs::u8path(path) / fs::u8path(relative), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& path) : previous(fs::current_path().u8string()) {
  fs::current_path(fs::u8path(path));
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
  std::error_code ignored;
  fs::current_path(fs::u8path(previous), ignored);
}
