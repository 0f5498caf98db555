#pragma once
// The pairing code the operator shows a new device: six digits, good for
// two minutes and one device. Five wrong codes in a row close pairing for
// a minute (and void the code they were aimed at), so guessing a code
// takes far longer than it lives.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/random_source.h"
#include "table/roles.h"

namespace tabrino::table {

class Pairing {
public:
    static constexpr std::int64_t kCodeLifeMs = 2 * 60 * 1000;
    static constexpr int kWrongInARow = 5;
    static constexpr std::int64_t kClosedMs = 60 * 1000;

    explicit Pairing(RandomSource& random) : random_(random) {}

    // A new code for a device of `role`; the previous one is void.
    std::string issue(Role role, std::int64_t nowMs);
    // The code on offer now, if any.
    struct Offer {
        std::string code;
        Role role;
        std::int64_t expiresMs;
    };
    std::optional<Offer> offer(std::int64_t nowMs) const;
    void withdraw() { code_.reset(); }

    enum class Verdict { Accepted, Wrong, Closed };
    struct Attempt {
        Verdict verdict;
        Role role = Role::Full;  // when accepted
    };
    // A device's try: an accepted code is used up.
    Attempt attempt(const std::string& code, std::int64_t nowMs);

    bool closed(std::int64_t nowMs) const { return nowMs < closedUntil_; }
    std::int64_t closedUntil() const { return closedUntil_; }

private:
    RandomSource& random_;
    std::optional<Offer> code_;
    int wrongInARow_ = 0;
    std::int64_t closedUntil_ = 0;
};

// Equal texts, in a time that does not depend on where they differ.
bool sameSecret(const std::string& a, const std::string& b);

}  // namespace tabrino::table
