// The libFuzzer entry of one target, chosen when built: -DNITRO_FUZZ_TARGET=TableReader.

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzTargets::NITRO_FUZZ_TARGET(data, size);
}
