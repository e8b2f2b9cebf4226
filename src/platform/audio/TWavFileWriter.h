// Writes 16-bit stereo PCM WAV files from float frames, fixing the header when closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace zan {

class TWavFileWriter {
public:
    // Throws std::runtime_error "Cannot open file %s" when the file cannot be created.
    TWavFileWriter(const std::string& path, int sampleRate);
    ~TWavFileWriter();
    TWavFileWriter(const TWavFileWriter&) = delete;
    TWavFileWriter& operator=(const TWavFileWriter&) = delete;

    void Write(const float* stereo, std::size_t frames);
    void Close();

private:
    void WriteHeader();

    std::ofstream file_;
    int sampleRate_;
    std::uint64_t dataBytes_ = 0;
};

}  // namespace zan
