// Replays a fuzz target's corpus without libFuzzer: every file named on the
// command line (a folder stands for the files in it, in name order) goes
// once through LLVMFuzzerTestOneInput. Built into the ordinary and the
// sanitizer builds, so that CTest replays every corpus with the compiler
// the tests use; finding new inputs still takes the clang fuzz build.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& arg) {
  if (!std::filesystem::is_directory(arg)) return {arg};
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(arg))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    auto more = inputsOf(argv[i]);
    inputs.insert(inputs.end(), more.begin(), more.end());
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "no inputs: name the corpus folder or its files\n");
    return 2;
  }
  for (const auto& path : inputs) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      return 2;
    }
    // The input in a buffer of exactly its size, so that a read past its
    // end lands in the sanitizer's red zone.
    const auto size = static_cast<size_t>(in.tellg());
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.get()), static_cast<std::streamsize>(size));
    std::printf("%s\n", path.filename().c_str());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(bytes.get(), size);
  }
  std::printf("%zu inputs ran clean\n", inputs.size());
  return 0;
}
