/*
 * Holds at most one live pairing code, draws it from the random source, and judges each device's
 * try against it while counting the consecutive misses that close pairing for a while.
 */
#include "table/pairing.h"

namespace tabrino::table {

// Every byte pair is XORed into one accumulator before the result is read, so the loop runs over
// the whole common size. Texts of different lengths fail at once.
bool sameSecret(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::string Pairing::issue(Role role, std::int64_t nowMs) {
    // Uniform over 000000..999999: draws above the last whole million of
    // the 32-bit range are drawn again.
    constexpr std::uint32_t kSpan = 1000000, kLimit = (0xFFFFFFFFu / kSpan) * kSpan;
    std::uint32_t v = 0;
    do {
        std::uint8_t b[4];
        random_.fill(b, sizeof b);
        v = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
            static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    } while (v >= kLimit);
    // kLimit is 4294000000, so a kept v reduces evenly. For example, v = 42 gives "42", which the
    // next line pads to "000042".
    std::string code = std::to_string(v % kSpan);
    code.insert(0, 6 - code.size(), '0');
    code_ = Offer{code, role, nowMs + kCodeLifeMs};
    return code;
}

std::optional<Pairing::Offer> Pairing::offer(std::int64_t nowMs) const {
    if (!code_ || nowMs >= code_->expiresMs) return std::nullopt;
    return code_;
}

Pairing::Attempt Pairing::attempt(const std::string& code, std::int64_t nowMs) {
    // While pairing is closed, a try is refused without counting towards the next closure.
    if (closed(nowMs)) return {Verdict::Closed};
    const auto live = offer(nowMs);
    if (live && sameSecret(code, live->code)) {
        wrongInARow_ = 0;
        code_.reset();
        return {Verdict::Accepted, live->role};
    }
    // A try made when no code is live also counts as wrong. The fifth wrong try in a row voids the
    // current code as well.
    if (++wrongInARow_ >= kWrongInARow) {
        wrongInARow_ = 0;
        closedUntil_ = nowMs + kClosedMs;
        code_.reset();
        return {Verdict::Closed};
    }
    return {Verdict::Wrong};
}

}  // namespace tabrino::table
