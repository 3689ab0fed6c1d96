#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvani {

// A base-10 number of up to 28 significant digits with its scale kept, so money sums carry no
// binary rounding and "0.000004" stays "0.000004" when written back.
class Decimal {
public:
    static constexpr int MaxScale = 28;

    Decimal() = default;
    Decimal(std::int64_t value)
        : mantissa_(value)
    { }

    // Invariant-culture text: optional sign, digits, optional "." and digits. Throws
    // std::invalid_argument for anything else and std::overflow_error past 28 digits.
    static Decimal Parse(std::string_view text);

    // The 16-byte form: the 96-bit magnitude as low, middle and high words, then the flags word with
    // the scale in bits 16 to 23 and the sign in bit 31.
    static Decimal FromBits(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, std::uint32_t flags);
    void GetBits(std::uint32_t& lo, std::uint32_t& mid, std::uint32_t& hi, std::uint32_t& flags) const;

    int Scale() const { return scale_; }

    // Rounded down to the given number of decimals (toward negative infinity).
    Decimal Floor(int decimals) const;

    // Every digit of the scale: "0.000010" for 0.00001 at scale 6.
    std::string ToString() const;
    // Exactly the given number of decimals, rounded half away from zero: the pattern "0.00000".
    std::string ToFixed(int decimals) const;
    double ToDouble() const;

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b);

private:
    __extension__ typedef __int128 Int128;

    Decimal(Int128 mantissa, int scale);
    Decimal Rescaled(int scale) const;

    Int128 mantissa_ = 0;
    int scale_ = 0;
};

} // namespace orvani
