/*
 * Does base-10 arithmetic on a signed 128-bit integer and a count of decimals, so 12.50 is held as
 * 1250 with scale 2. Parsing, unpacking, rounding and arithmetic build their results through one
 * constructor, which enforces the 96-bit limit on the magnitude. Sums, differences and comparisons
 * first bring both operands to the larger scale.
 */
#include "services/analytics/Decimal.h"

#include <stdexcept>

namespace orvani {

namespace {

__extension__ typedef __int128 Int128;

Int128 Pow10(int n)
{
    Int128 value = 1;
    for (int i = 0; i < n; ++i)
        value *= 10;
    return value;
}

// 2^96: the magnitude must stay below it.
const Int128 kLimit = static_cast<Int128>(1) << 96;

Int128 Abs(Int128 v)
{
    return v < 0 ? -v : v;
}

} // namespace

// Each pass cuts off the last decimal without rounding. A value still too large at scale 0 has no
// decimals left to give up and throws.
Decimal::Decimal(Int128 mantissa, int scale)
    : mantissa_(mantissa)
    , scale_(scale)
{
    // Drop decimals that no longer fit, as the runtime's decimal does for long results.
    while (Abs(mantissa_) >= kLimit && scale_ > 0) {
        mantissa_ /= 10;
        --scale_;
    }
    if (Abs(mantissa_) >= kLimit)
        throw std::overflow_error("decimal value out of range");
}

Decimal Decimal::Parse(std::string_view text)
{
    // The digits build up as a positive number, and the sign is applied only at the end: "-12.50"
    // becomes -1250 with scale 2. Trailing zeros count towards the scale.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    Int128 mantissa = 0;
    int scale = 0;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            throw std::invalid_argument("not a decimal number: \"" + std::string(text) + "\"");
        mantissa = mantissa * 10 + (c - '0');
        ++digits;
        if (point)
            ++scale;
        // Checked after each digit, so mantissa is below 2^96 before the next multiplication and
        // cannot overflow 128 bits, however long the text is.
        if (mantissa >= kLimit || scale > MaxScale)
            throw std::overflow_error("decimal value out of range: \"" + std::string(text) + "\"");
    }
    // Catches an empty text, a lone sign and a lone point, which pass the loop without an error.
    if (digits == 0)
        throw std::invalid_argument("not a decimal number: \"" + std::string(text) + "\"");
    return Decimal(negative ? -mantissa : mantissa, scale);
}

Decimal Decimal::FromBits(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, std::uint32_t flags)
{
    const int scale = static_cast<int>((flags >> 16) & 0xFF);
    if (scale > MaxScale)
        throw std::invalid_argument("decimal scale out of range");
    // The words are widened before the shift, since shifting a 32-bit value by 32 or 64 bits is
    // undefined.
    Int128 magnitude = (static_cast<Int128>(hi) << 64) | (static_cast<Int128>(mid) << 32) | lo;
    return Decimal((flags & 0x80000000u) ? -magnitude : magnitude, scale);
}

void Decimal::GetBits(std::uint32_t& lo, std::uint32_t& mid, std::uint32_t& hi, std::uint32_t& flags) const
{
    // The sign goes only into the flags word. Zero is not negative, so its sign bit stays clear.
    const Int128 magnitude = Abs(mantissa_);
    lo = static_cast<std::uint32_t>(magnitude);
    mid = static_cast<std::uint32_t>(magnitude >> 32);
    hi = static_cast<std::uint32_t>(magnitude >> 64);
    flags = (static_cast<std::uint32_t>(scale_) << 16) | (mantissa_ < 0 ? 0x80000000u : 0u);
}

// Changes the scale and keeps the value when going up: 1.5 at scale 3 becomes 1500. Going down
// cuts digits towards zero, so Floor and ToFixed do their own division.
Decimal Decimal::Rescaled(int scale) const
{
    if (scale >= scale_)
        return Decimal(mantissa_ * Pow10(scale - scale_), scale);
    return Decimal(mantissa_ / Pow10(scale_ - scale), scale);
}

Decimal Decimal::Floor(int decimals) const
{
    if (decimals >= scale_)
        return *this;
    const Int128 divisor = Pow10(scale_ - decimals);
    Int128 q = mantissa_ / divisor;
    // Integer division cuts towards zero, which is already down for positive values. A negative
    // one with a remainder needs one step more: -1.25 to one decimal gives -12, then -13, so -1.3.
    if (mantissa_ % divisor != 0 && mantissa_ < 0)
        --q;
    return Decimal(q, decimals);
}

std::string Decimal::ToString() const
{
    Int128 magnitude = Abs(mantissa_);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    if (scale_ > 0) {
        // Pads until one digit stands before the point: mantissa 4 with scale 6 becomes "0000004",
        // then "0.000004".
        if (static_cast<int>(digits.size()) <= scale_)
            digits.insert(0, static_cast<std::size_t>(scale_ + 1 - static_cast<int>(digits.size())), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(scale_), ".");
    }
    return (mantissa_ < 0 ? "-" : "") + digits;
}

std::string Decimal::ToFixed(int decimals) const
{
    Decimal value = *this;
    if (decimals < scale_) {
        const Int128 divisor = Pow10(scale_ - decimals);
        Int128 q = mantissa_ / divisor;
        const Int128 rest = Abs(mantissa_ % divisor);
        // Half or more of the divisor moves the quotient away from zero: 1.25 to one decimal gives
        // 12 with rest 5, then 13, so "1.3"; -1.25 gives "-1.3".
        if (rest * 2 >= divisor)
            q += mantissa_ < 0 ? -1 : 1;
        value = Decimal(q, decimals);
    } else {
        value = Rescaled(decimals);
    }
    auto text = value.ToString();
    // A value rounded to zero is written without a sign.
    if (value.mantissa_ == 0 && !text.empty() && text[0] == '-')
        text.erase(0, 1);
    return text;
}

double Decimal::ToDouble() const
{
    // The result is a binary approximation, so the exact text comes from ToString.
    return static_cast<double>(mantissa_) / static_cast<double>(Pow10(scale_));
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    const int scale = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    return Decimal(a.Rescaled(scale).mantissa_ + b.Rescaled(scale).mantissa_, scale);
}

Decimal operator-(const Decimal& a, const Decimal& b)
{
    const int scale = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    return Decimal(a.Rescaled(scale).mantissa_ - b.Rescaled(scale).mantissa_, scale);
}

bool operator==(const Decimal& a, const Decimal& b)
{
    const int scale = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    // Compares values, not forms: 1.5 and 1.50 are equal though their scales differ.
    return a.Rescaled(scale).mantissa_ == b.Rescaled(scale).mantissa_;
}

} // namespace orvani
