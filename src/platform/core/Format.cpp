/*
 * Expands composite text with "{index,width:format}" placeholders, following .NET conventions for
 * numbers. FormatComposite scans the text and hands each argument to FormatArgValue, which picks
 * the default text, a standard letter format or a custom pattern. The fixed-point and pattern
 * paths work on the magnitude and add the sign last, so a value that rounds to zero can lose its
 * minus. A malformed placeholder is logged and copied through, and a format that does not apply is
 * logged and replaced by the default text.
 */
#include "platform/core/Format.h"

#include "platform/core/Log.h"

#include <cmath>
#include <optional>
#include <vector>

namespace engine::detail {

namespace {

// Puts a comma wherever the number of digits left is a multiple of three: "1234567" gets them
// before indices 1 and 4, giving "1,234,567". The input must be bare digits, without sign or
// point.
std::string Grouped(std::string_view digits)
{
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

bool IsNumber(const FormatArg& arg)
{
    using K = FormatArg::Kind;
    return arg.kind == K::Int || arg.kind == K::UInt || arg.kind == K::Float || arg.kind == K::Double;
}

bool IsInteger(const FormatArg& arg)
{
    return arg.kind == FormatArg::Kind::Int || arg.kind == FormatArg::Kind::UInt;
}

// signbit also reports -0.0 as negative; WithSign drops that minus again because the digits are
// all zero.
bool IsNegative(const FormatArg& arg)
{
    return arg.kind == FormatArg::Kind::Int ? arg.i < 0 : (!IsInteger(arg) && std::signbit(arg.d));
}

// Expects an integer argument. Negating in unsigned arithmetic is defined even for the most
// negative value, where -arg.i would overflow.
std::uint64_t Magnitude(const FormatArg& arg)
{
    if (arg.kind == FormatArg::Kind::UInt)
        return arg.u;
    return arg.i < 0 ? 0 - static_cast<std::uint64_t>(arg.i) : static_cast<std::uint64_t>(arg.i);
}

double AsDouble(const FormatArg& arg)
{
    switch (arg.kind) {
    case FormatArg::Kind::Int:
        return static_cast<double>(arg.i);
    case FormatArg::Kind::UInt:
        return static_cast<double>(arg.u);
    default:
        return arg.d;
    }
}

// Skips everything except 1 to 9, so "0.00", "0,000" and an empty string all count as zero.
bool AllZero(std::string_view digits)
{
    for (char c : digits)
        if (c >= '1' && c <= '9')
            return false;
    return true;
}

// The test runs on the rounded text, so -0.004 with two decimals gives "0.00" and not "-0.00".
std::string WithSign(bool negative, std::string body)
{
    return negative && !AllZero(body) ? "-" + body : body;
}

// |value| with exactly `decimals` fraction digits, a midpoint of the exact binary value rounding away
// from zero as the invariant culture does ("{0:0}" of 2.5 is "3").
std::string RoundedFixed(double magnitude, int decimals)
{
    // The extra digits expose the value's binary expansion, so the cut below decides the rounding
    // instead of fmt, which would take 2.5 to "2". 1.005 is stored slightly low and prints as
    // "1.00499...", so two decimals give "1.00". They also guarantee that a point is present.
    std::string text = fmt::format("{:.{}f}", magnitude, decimals + 20);
    const auto point = text.find('.');
    // With no decimals the cut falls on the point itself and removes it.
    const std::size_t cut = decimals > 0 ? point + 1 + static_cast<std::size_t>(decimals) : point;
    const bool up = text[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
    text.resize(cut);
    if (up) {
        // Carries the increment leftward across nines and over the point. 9.99 with one decimal is
        // cut to "9.9"; both nines turn to zero and a leading 1 is inserted, giving "10.0".
        std::size_t i = text.size();
        while (i > 0) {
            --i;
            if (text[i] == '.')
                continue;
            if (text[i] != '9') {
                ++text[i];
                break;
            }
            text[i] = '0';
            if (i == 0)
                text.insert(0, 1, '1');
        }
    }
    return text;
}

// |value| with exactly `decimals` fraction digits.
std::string FixedAbs(const FormatArg& arg, int decimals)
{
    // Integers bypass double, so values above 2^53 keep every digit.
    if (IsInteger(arg)) {
        std::string digits = std::to_string(Magnitude(arg));
        if (decimals > 0)
            digits += '.' + std::string(static_cast<std::size_t>(decimals), '0');
        return digits;
    }
    return RoundedFixed(std::fabs(arg.d), decimals);
}

std::string GroupFixed(std::string fixed)
{
    // When there is no point, npos as the length makes substr take the whole text as the integer
    // part.
    const auto point = fixed.find('.');
    std::string integer = fixed.substr(0, point);
    std::string rest = point == std::string::npos ? "" : fixed.substr(point);
    return Grouped(integer) + rest;
}

std::string NonFinite(double value)
{
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// The shortest text that reads back as the same value: fixed for exponents in [-4, 15), else "1E+15".
std::string Shortest(const FormatArg& arg)
{
    const double value = arg.d;
    if (!std::isfinite(value))
        return NonFinite(value);
    if (value == 0)
        return "0";
    // A float has to be formatted as float: widened to double, 0.1f would print as
    // 0.10000000149011612.
    std::string text
        = arg.kind == FormatArg::Kind::Float ? fmt::format("{}", static_cast<float>(value)) : fmt::format("{}", value);
    // fmt gives the shortest round trip as "-1234.5", "0.00012" or "1.2345e+20": split it into its
    // significant digits and the decimal exponent of the first one.
    const bool negative = text[0] == '-';
    if (negative)
        text.erase(0, 1);
    int exponent = 0;
    if (const auto e = text.find('e'); e != std::string::npos) {
        exponent = std::stoi(text.substr(e + 1));
        text.resize(e);
    }
    auto point = text.find('.');
    if (point == std::string::npos)
        point = text.size();
    else
        text.erase(point, 1);
    // A digit from 1 to 9 exists because zero returned earlier. For "0.00012" the text is now
    // "000012" with point 1 and first 4, so the exponent is 1 - 1 - 4 = -4; "1234.5" has point 4
    // and first 0, giving 3.
    const auto first = text.find_first_not_of('0');
    exponent += static_cast<int>(point) - 1 - static_cast<int>(first);
    std::string digits = text.substr(first);
    // Trailing zeros carry no precision here; the layout below puts back those that an integer
    // such as 1200 needs.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string body;
    if (exponent >= 15 || exponent < -4) {
        body = digits.substr(0, 1);
        if (digits.size() > 1)
            body += '.' + digits.substr(1);
        body += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    } else if (exponent < 0) {
        // Digits "12" with exponent -4 take three zeros after the point: "0.00012".
        body = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<int>(digits.size()) <= exponent + 1) {
        // Digits "12" with exponent 3 need four places, so two zeros are appended: "1200".
        body = digits + std::string(static_cast<std::size_t>(exponent + 1) - digits.size(), '0');
    } else {
        body = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + '.'
            + digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return negative ? "-" + body : body;
}

std::string Default(const FormatArg& arg)
{
    switch (arg.kind) {
    case FormatArg::Kind::Int:
        return std::to_string(arg.i);
    case FormatArg::Kind::UInt:
        return std::to_string(arg.u);
    case FormatArg::Kind::Float:
    case FormatArg::Kind::Double:
        return Shortest(arg);
    case FormatArg::Kind::Bool:
        return arg.i ? "True" : "False";
    case FormatArg::Kind::Char:
    case FormatArg::Kind::Text:
        return arg.text;
    }
    return arg.text;
}

// Returns nothing for an unknown letter, or for D and X on a non-integer; FormatArgValue then logs
// and falls back. The meaning of precision depends on the letter: fraction digits for N, F, P and
// E, minimum digit count for D and X, significant digits for G.
std::optional<std::string> Standard(const FormatArg& arg, char letter, std::optional<int> precision)
{
    const bool negative = IsNegative(arg);
    // Infinity and NaN must leave here, since RoundedFixed relies on finding a point in the text.
    if (!IsInteger(arg) && !std::isfinite(arg.d))
        return NonFinite(arg.d);
    switch (letter) {
    case 'N':
    case 'n':
        return WithSign(negative, GroupFixed(FixedAbs(arg, precision.value_or(2))));
    case 'F':
    case 'f':
        return WithSign(negative, FixedAbs(arg, precision.value_or(2)));
    case 'D':
    case 'd': {
        if (!IsInteger(arg))
            return std::nullopt;
        std::string digits = std::to_string(Magnitude(arg));
        // Padding comes before the sign, so D5 of -42 is "-00042".
        if (precision && static_cast<int>(digits.size()) < *precision)
            digits.insert(0, static_cast<std::size_t>(*precision) - digits.size(), '0');
        return negative ? "-" + digits : digits;
    }
    case 'X':
    case 'x': {
        if (!IsInteger(arg))
            return std::nullopt;
        // A negative Int shows its 64-bit two's complement, so -1 with X gives sixteen F digits.
        const std::uint64_t bits = arg.kind == FormatArg::Kind::UInt ? arg.u : static_cast<std::uint64_t>(arg.i);
        std::string digits = letter == 'X' ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
        if (precision && static_cast<int>(digits.size()) < *precision)
            digits.insert(0, static_cast<std::size_t>(*precision) - digits.size(), '0');
        return digits;
    }
    case 'P':
    case 'p': {
        // The scaled value goes through the same fixed-point path, so 0.1234 gives "12.34 %".
        // FixedAbs discards the sign, and WithSign restores it from the original argument.
        FormatArg scaled { FormatArg::Kind::Double, 0, 0, AsDouble(arg) * 100.0, {} };
        return WithSign(negative, GroupFixed(FixedAbs(scaled, precision.value_or(2)))) + " %";
    }
    case 'E':
    case 'e': {
        std::string text = fmt::format("{:.{}e}", std::fabs(AsDouble(arg)), precision.value_or(6));
        // fmt writes at least two exponent digits, so the exponent is rebuilt with at least three:
        // 1234.5 with E2 goes from "1.23e+03" to "1.23E+003".
        const auto e = text.find('e');
        const int exponent = std::stoi(text.substr(e + 1));
        text = text.substr(0, e) + letter + (exponent < 0 ? '-' : '+') + fmt::format("{:03}", std::abs(exponent));
        return WithSign(negative, text);
    }
    case 'G':
    case 'g':
    case 'R':
    case 'r':
        // G without a precision, G0 and R in general use the shortest round-trip text; a precision
        // after R is ignored.
        if (!precision || *precision == 0 || letter == 'R' || letter == 'r')
            return Default(arg);
        // The format string is chosen at run time, so fmt::runtime is needed to bypass
        // compile-time checking.
        return fmt::format(fmt::runtime(letter == 'G' ? "{:.{}G}" : "{:.{}g}"), AsDouble(arg), *precision);
    default:
        return std::nullopt;
    }
}

// A custom pattern such as "#,##0.00", "0%" or "0.0;(0.0);zero".
struct Pattern {
    struct Token {
        enum class Kind { Digit, Point, Literal } kind;
        char digit = '0';
        std::string text;
    };
    std::vector<Token> tokens;
    // Counts the slots before the point, '0' and '#' alike.
    int integerPlaces = 0;
    // Counts slots from the first '0' onward, including any later '#': "#0#" requires two digits.
    int minInteger = 0;
    int minFraction = 0;
    int maxFraction = 0;
    bool grouping = false;
    // Commas directly before the point or the end of the section; each divides the value by 1000.
    int thousandsScale = 0;
    // Each '%' multiplies the value by 100 and is also printed as a literal.
    int percent = 0;
};

// Splits at semicolons outside quotes and escapes. Quotes and backslashes are kept because
// ParsePattern interprets them later. At least one section is returned, even for empty input, and
// Custom relies on that when it reads sections[0].
std::vector<std::string> Sections(std::string_view format)
{
    std::vector<std::string> sections(1);
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            sections.back() += c;
        } else if (c == '\\' && i + 1 < format.size()) {
            sections.back() += c;
            sections.back() += format[++i];
        } else if (c == '\'' || c == '"') {
            quote = c;
            sections.back() += c;
        } else if (c == ';') {
            sections.emplace_back();
        } else {
            sections.back() += c;
        }
    }
    return sections;
}

Pattern ParsePattern(std::string_view section)
{
    Pattern pattern;
    bool afterPoint = false;
    bool seenZero = false;
    // A comma's meaning depends on what follows it, so commas are held until then. A later digit
    // slot turns them into grouping, as in "#,##0"; the point or the end turns them into scaling,
    // as in "0,,". Commas ahead of the first slot have no effect once a slot follows.
    int pendingCommas = 0;
    auto literal = [&](std::string text) {
        if (!pattern.tokens.empty() && pattern.tokens.back().kind == Pattern::Token::Kind::Literal)
            pattern.tokens.back().text += text;
        else
            pattern.tokens.push_back({ Pattern::Token::Kind::Literal, 0, std::move(text) });
    };
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '0' || c == '#') {
            if (!afterPoint) {
                if (pendingCommas > 0 && pattern.integerPlaces > 0)
                    pattern.grouping = true;
                pendingCommas = 0;
                ++pattern.integerPlaces;
                if (c == '0')
                    seenZero = true;
                if (seenZero)
                    ++pattern.minInteger;
            } else {
                ++pattern.maxFraction;
                // A '0' makes the places before it mandatory as well, so "0.#0" sets a minimum of
                // two.
                if (c == '0')
                    pattern.minFraction = pattern.maxFraction;
            }
            pattern.tokens.push_back({ Pattern::Token::Kind::Digit, c, {} });
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            pattern.thousandsScale = pendingCommas;
            pendingCommas = 0;
            pattern.tokens.push_back({ Pattern::Token::Kind::Point, 0, {} });
        } else if (c == ',') {
            if (!afterPoint)
                ++pendingCommas;
        } else if (c == '%') {
            ++pattern.percent;
            literal("%");
        } else if (c == '\\' && i + 1 < section.size()) {
            literal(std::string(1, section[++i]));
        } else if (c == '\'' || c == '"') {
            // An unclosed quote takes the rest of the section as literal text, and moving i to the
            // end then stops the loop.
            const auto end = section.find(c, i + 1);
            literal(std::string(section.substr(i + 1, end == std::string_view::npos ? end : end - i - 1)));
            i = end == std::string_view::npos ? section.size() : end;
        } else {
            literal(std::string(1, c));
        }
    }
    if (!afterPoint)
        pattern.thousandsScale = pendingCommas;
    return pattern;
}

// |value| rendered through the pattern, and whether that rendering shows any non-zero digit.
std::string ApplyPattern(const Pattern& pattern, double magnitude)
{
    // For 1234567 and "0,,.0" the scale is 2, so the value becomes 1.234567 and prints as "1.2".
    double scaled = magnitude * std::pow(100.0, pattern.percent) / std::pow(1000.0, pattern.thousandsScale);
    std::string fixed = RoundedFixed(scaled, pattern.maxFraction);
    const auto point = fixed.find('.');
    std::string integer = fixed.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : fixed.substr(point + 1);
    // Only optional places are trimmed: 1.5 through "0.0##" is first "1.500" and then "1.5".
    while (static_cast<int>(fraction.size()) > pattern.minFraction && fraction.back() == '0')
        fraction.pop_back();
    // Without a '0' before the point a lone zero is hidden, so 0.5 through "#.0" gives ".5".
    if (integer == "0" && pattern.minInteger == 0)
        integer.clear();
    if (static_cast<int>(integer.size()) < pattern.minInteger)
        integer.insert(0, static_cast<std::size_t>(pattern.minInteger) - integer.size(), '0');

    std::string out;
    int integerSlot = 0;
    int fractionSlot = 0;
    bool afterPoint = false;
    // Positive when the leftmost slots stay blank, negative when there are more digits than slots.
    // 12345 through "0-00" gives -2: the first slot prints "123", the other two "4" and "5", for
    // "123-45".
    const int lead = pattern.integerPlaces - static_cast<int>(integer.size());
    for (const auto& token : pattern.tokens) {
        switch (token.kind) {
        case Pattern::Token::Kind::Literal:
            out += token.text;
            break;
        case Pattern::Token::Kind::Point:
            afterPoint = true;
            // The point is printed only when fraction digits survived trimming, so 3 through
            // "0.##" is "3".
            if (!fraction.empty())
                out += '.';
            break;
        case Pattern::Token::Kind::Digit:
            if (afterPoint) {
                if (fractionSlot < static_cast<int>(fraction.size()))
                    out += fraction[static_cast<std::size_t>(fractionSlot)];
                ++fractionSlot;
            } else if (pattern.grouping) {
                // The first integer slot prints the whole grouped number and the later ones print
                // nothing, so a literal between slots lands after the full integer.
                if (integerSlot++ == 0)
                    out += Grouped(integer);
            } else {
                // The first slot takes every digit the pattern has no room for.
                const int slot = integerSlot++;
                if (slot == 0 && lead < 0)
                    out += integer.substr(0, static_cast<std::size_t>(-lead + 1));
                else if (slot - lead >= 0 && slot - lead < static_cast<int>(integer.size()))
                    out += integer[static_cast<std::size_t>(slot - lead)];
            }
            break;
        }
    }
    return out;
}

// Renders the first section before choosing, because the choice depends on the rounded result.
// With "0.0;(0.0);zero", -2.5 gives "(2.5)", while -0.04 rounds to "0.0" and gives "zero".
std::string Custom(const FormatArg& arg, std::string_view format)
{
    const double value = AsDouble(arg);
    if (!std::isfinite(value))
        return NonFinite(value);
    const auto sections = Sections(format);
    const double magnitude = std::fabs(value);
    const bool negative = value < 0;
    const Pattern first = ParsePattern(sections[0]);
    std::string rendered = ApplyPattern(first, magnitude);
    const bool roundsToZero = AllZero(rendered);
    // The zero test precedes the negative one, so a small negative value that rounds away takes
    // the third section. An empty second or third section falls back to the first.
    if (roundsToZero && sections.size() >= 3 && !sections[2].empty())
        return ApplyPattern(ParsePattern(sections[2]), magnitude);
    // The section receives the magnitude and supplies its own sign marking, so no minus is added.
    if (negative && sections.size() >= 2 && !sections[1].empty())
        return ApplyPattern(ParsePattern(sections[1]), magnitude);
    return negative && !roundsToZero ? "-" + rendered : rendered;
}

// Skips UTF-8 continuation bytes, which have the form 10xxxxxx, so a two-byte letter counts once
// when a field is padded.
std::size_t CodePoints(std::string_view text)
{
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

} // namespace

// A format on a non-numeric argument is ignored. One letter plus at most two digits, such as "N2",
// is a standard format; anything else, such as "0.00", is a custom pattern. The length limit also
// keeps the stoi below within range.
std::string FormatArgValue(const FormatArg& arg, std::string_view format)
{
    if (format.empty() || !IsNumber(arg))
        return Default(arg);
    if (std::isalpha(static_cast<unsigned char>(format[0])) && format.size() <= 3) {
        bool digits = true;
        for (std::size_t i = 1; i < format.size(); ++i)
            digits = digits && std::isdigit(static_cast<unsigned char>(format[i]));
        if (digits) {
            std::optional<int> precision;
            if (format.size() > 1)
                precision = std::stoi(std::string(format.substr(1)));
            if (auto text = Standard(arg, format[0], precision))
                return *text;
            Log::Error(fmt::format("[Format] format \"{}\" does not apply to {}", format, Default(arg)));
            return Default(arg);
        }
    }
    return Custom(arg, format);
}

std::string FormatComposite(std::string_view composite, std::span<const FormatArg> args)
{
    std::string out;
    out.reserve(composite.size() + 8 * args.size());
    std::size_t i = 0;
    // Copies the faulty placeholder up to its closing brace, or the rest of the text if there is
    // none, and moves i past it. Since start is at the opening brace, the scan advances each time.
    auto bad = [&](std::size_t start, const char* why) {
        const auto close = composite.find('}', start);
        const auto end = close == std::string_view::npos ? composite.size() : close + 1;
        Log::Error(fmt::format("[Format] {} in \"{}\"", why, composite));
        out.append(composite.substr(start, end - start));
        i = end;
    };
    while (i < composite.size()) {
        const char c = composite[i];
        if (c == '}') {
            if (i + 1 < composite.size() && composite[i + 1] == '}') {
                out += '}';
                i += 2;
            } else {
                Log::Error(fmt::format("[Format] unmatched '}}' in \"{}\"", composite));
                out += '}';
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < composite.size() && composite[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const std::size_t start = i;
        // p reads ahead while i stays put, so an error can still copy the placeholder whole from
        // start.
        std::size_t p = i + 1;
        std::size_t index = 0;
        bool hasIndex = false;
        while (p < composite.size() && std::isdigit(static_cast<unsigned char>(composite[p]))) {
            index = index * 10 + static_cast<std::size_t>(composite[p] - '0');
            hasIndex = true;
            ++p;
        }
        while (p < composite.size() && composite[p] == ' ')
            ++p;
        int alignment = 0;
        if (p < composite.size() && composite[p] == ',') {
            ++p;
            while (p < composite.size() && composite[p] == ' ')
                ++p;
            bool left = false;
            if (p < composite.size() && composite[p] == '-') {
                left = true;
                ++p;
            }
            bool hasWidth = false;
            while (p < composite.size() && std::isdigit(static_cast<unsigned char>(composite[p]))) {
                alignment = alignment * 10 + (composite[p] - '0');
                hasWidth = true;
                ++p;
            }
            if (!hasWidth) {
                bad(start, "placeholder without a width");
                continue;
            }
            // The sign of alignment carries the side: positive pads on the left, negative on the
            // right, and zero means no padding.
            if (left)
                alignment = -alignment;
            while (p < composite.size() && composite[p] == ' ')
                ++p;
        }
        std::string format;
        if (p < composite.size() && composite[p] == ':') {
            ++p;
            // The format ends at the first closing brace, so it cannot contain one, even inside
            // quotes.
            while (p < composite.size() && composite[p] != '}')
                format += composite[p++];
        }
        if (!hasIndex || p >= composite.size() || composite[p] != '}') {
            bad(start, "malformed placeholder");
            continue;
        }
        if (index >= args.size()) {
            bad(start, fmt::format("placeholder {} has no argument", index).c_str());
            continue;
        }
        i = p + 1;
        std::string value = FormatArgValue(args[index], format);
        // Width is a minimum: "3.5" in "{0,6}" gets three spaces before it and in "{0,-6}" three
        // after, while longer text is written uncut.
        const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
        const std::size_t length = CodePoints(value);
        if (length < width) {
            if (alignment > 0)
                out.append(width - length, ' ');
            out += value;
            if (alignment < 0)
                out.append(width - length, ' ');
        } else {
            out += value;
        }
    }
    return out;
}

} // namespace engine::detail
