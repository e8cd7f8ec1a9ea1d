// The fuzz targets' bodies, shared by the libFuzzer programs and by the test that replays the
// inputs they once failed on. Each takes any bytes; a fault aborts or trips a sanitizer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mffuzz {

// The option records from text fields (TaskOptionFields.h), through their parsers and their
// application to a fresh engine.
void FuzzTaskOptions(const uint8_t* data, size_t size);
// (name, value) field pairs through SetOption on a fresh engine.
void FuzzEngineOptions(const uint8_t* data, size_t size);
// The bytes as an input file: the probe, then a short conversion to one of three profiles.
void FuzzMedia(const uint8_t* data, size_t size);
// Captions in the option boxes of a profile, its job's assembly and completion, the job
// applied to an engine.
void FuzzProfileJobs(const uint8_t* data, size_t size);

}  // namespace mffuzz
