/*
 * Converts between Windows-1251 bytes and UTF-8 through iconv, and copies pure ASCII unchanged
 * because both encodings agree there. Each direction keeps one converter per thread, opened on its
 * first non-ASCII call, and fills a 1024-byte buffer at a time. A sequence iconv refuses becomes a
 * replacement and is stepped over by a length the caller picks.
 */
#include "platform/ini/cp1251.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace tessarine {

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            // iconv_open returns (iconv_t)-1 for an unknown pair; the thread_local converter then
            // fails to construct and the exception reaches the caller.
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input; on a sequence that cannot be converted it
    // appends `replacement` and skips what `skipLength` says.
    template <typename SkipLength>
    std::string Convert(std::string_view input, std::string_view replacement, SkipLength skipLength) {
        std::string output;
        output.reserve(input.size() * 2 + 16);
        char buffer[1024];
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        // Resets the shift state, so each call starts fresh whatever an earlier call on this
        // thread left.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
            output.append(buffer, static_cast<size_t>(out - buffer));
            if (result != static_cast<size_t>(-1)) {
                continue;
            }
            // E2BIG only means the buffer filled; its bytes are already appended, so the loop goes
            // round again with an empty buffer.
            if (errno == E2BIG) {
                continue;
            }
            // EILSEQ or EINVAL: an unconvertible or incomplete sequence.
            output.append(replacement);
            // Capped at what is left, so the lead byte of a sequence cut off at the end cannot
            // step past the input.
            const size_t skip = std::min(inLeft, skipLength(static_cast<unsigned char>(*in)));
            in += skip;
            inLeft -= skip;
        }
        return output;
    }

private:
    iconv_t handle_;
};

size_t OneByte(unsigned char) { return 1; }

// Example: 0xD0 gives 2 and 0xE2 gives 3. 0xF8 and above, 0xC0, 0xC1 and continuation bytes 0x80
// to 0xBF give 1, so each stray byte gets its own "?".
size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view bytes) {
    if (IsAscii(bytes)) {
        return std::string(bytes);
    }
    // Opening a converter costs more than most conversions: one per thread.
    thread_local Converter converter("UTF-8", "CP1251");
    return converter.Convert(bytes, "\xEF\xBF\xBD", OneByte);
}

std::string Utf8ToCp1251(std::string_view text) {
    if (IsAscii(text)) {
        return std::string(text);
    }
    thread_local Converter converter("CP1251", "UTF-8");
    return converter.Convert(text, "?", Utf8SequenceLength);
}

}  // namespace tessarine
