// "BildDefault.xml" of any content.
#include <cstdint>

#include "CDataDefault.h"
#include "FuzzSupport.h"

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CDataDefault defaults;
    QString problem;
    defaults.Read(fuzz::WriteInput(CDataDefault::kFileName, data, size), &problem);
    // Runs whatever Read made of the file, so the defaults must be writable after a failed read
    // too. The separate name leaves the input file as it was.
    defaults.Write(fuzz::WorkFolder() + QStringLiteral("/written.xml"));
    return 0;
}
