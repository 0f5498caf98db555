#pragma once
// Unpredictable bytes from the machine (the operating system's generator),
// for secrets such as the officials' device tokens and pairing codes.
#include <cstddef>
#include <cstdint>

namespace tabrino {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void fill(std::uint8_t* out, std::size_t n) = 0;
};

}  // namespace tabrino
