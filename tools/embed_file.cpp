// Turns a file into a C++ source that holds its bytes:
//   embed_file INPUT OUTPUT.cpp NAME
// defines std::span<const std::uint8_t> ostrel::NAME().

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

// Loads the whole input before opening the output, so an unreadable input leaves an existing
// output untouched.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: embed_file INPUT OUTPUT.cpp NAME\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "embed_file: cannot read %s\n", argv[1]);
    return 1;
  }
  // Stream buffer iterators take every byte as it is, whitespace included; the empty braces are
  // the end iterator.
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::FILE* out = std::fopen(argv[2], "w");
  if (out == nullptr) {
    std::fprintf(stderr, "embed_file: cannot write %s\n", argv[2]);
    return 1;
  }
  std::fprintf(out, "#include <cstdint>\n#include <span>\nnamespace ostrel {\nnamespace {\n");
  std::fprintf(out, "const std::uint8_t kBytes[] = {");
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // A line break precedes bytes 0, 24, 48 and so on; the comma after the last byte is legal in
    // an initializer.
    std::fprintf(out, "%s%u,", i % 24 == 0 ? "\n" : "", static_cast<unsigned>(bytes[i]));
  }
  std::fprintf(out, "\n};\n}  // namespace\n");
  // NAME is pasted in unchanged, so it must be a valid C++ identifier.
  std::fprintf(out,
               "std::span<const std::uint8_t> %s() { return kBytes; }\n}  // namespace ostrel\n",
               argv[3]);
  // Closing flushes buffered text, so a write that fails here still gives exit code 1.
  return std::fclose(out) == 0 ? 0 : 1;
}
