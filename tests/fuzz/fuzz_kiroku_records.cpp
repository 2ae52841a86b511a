// A study-record file as the submission tool copies it into Souhu952.dat:
// the first byte picks the record length (30 or 32), the rest is the file.

#include "fuzz_support.h"

#include "kiroku/core/submission_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::emptyScratch();
    if (size == 0) {
        return 0;
    }
    const std::size_t length = data[0] % 2 ? 32 : 30;
    const std::string_view file = fuzz::bytesOf(data + 1, size - 1);
    fuzz::writeFile(fuzz::scratchFile("Kiroku30.dat"), file);

    int errors = 0;
    kiroku::writeSubmissionFiles(fuzz::scratchDir(), {}, "Kiroku30.dat", length,
                                 [&](const kiroku::FileError &) { ++errors; });
    FUZZ_CHECK(errors == 0);
    // Every whole record, unchanged and in order; a cut-off last one is left out.
    const std::size_t whole = file.size() / length * length;
    FUZZ_CHECK(fuzz::readFile(fuzz::scratchFile(kiroku::studyCopyFile)) == file.substr(0, whole));
    return 0;
}
