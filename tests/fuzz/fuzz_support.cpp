/*
 * Gives a fuzz process one scratch directory, made on first use under TMPDIR, or /tmp when TMPDIR
 * is unset or empty. The directory is removed at exit. Helpers empty it, build paths inside it,
 * and write or read whole files as raw bytes. A failure to make the directory or write a file, and
 * a broken property, each print to stderr and abort, so the fuzzer records a crash.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fuzz {

namespace fs = std::filesystem;

namespace {

std::string makeScratchDir()
{
    const char *tmp = std::getenv("TMPDIR");
    const std::string base = tmp && *tmp ? tmp : "/tmp";
    std::string dir = base + "/numaro-fuzz-XXXXXX";
    // mkdtemp replaces the XXXXXX in the buffer itself, which is why it is given dir.data().
    if (!mkdtemp(dir.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    return dir;
}

struct Scratch
{
    std::string dir = makeScratchDir();
    // Only the process that made the directory removes it.
    pid_t owner = getpid();
    ~Scratch()
    {
        if (getpid() == owner) {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    }
};

} // namespace

const std::string &scratchDir()
{
    // The directory is made on the first call and removed when the program exits.
    static Scratch scratch;
    return scratch.dir;
}

void emptyScratch()
{
    std::error_code ec;
    // Errors are ignored, so an unreadable or missing entry is simply left alone.
    for (const fs::directory_entry &entry : fs::directory_iterator(scratchDir(), ec)) {
        std::error_code removeError;
        fs::remove_all(entry.path(), removeError);
    }
}

std::string scratchFile(std::string_view name)
{
    return scratchDir() + "/" + std::string(name);
}

void writeFile(const std::string &path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void fail(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::abort();
}

} // namespace fuzz
