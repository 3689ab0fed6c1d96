#pragma once

#include "support/TempDir.h"

#include <clocale>
#include <cstdlib>
#include <locale>
#include <string>

namespace shoptest {

// A decimal comma for the whole process while it lives: the C++ global locale and LC_NUMERIC.
// When no comma locale is installed, one is compiled into a temporary folder.
class CommaDecimalLocale {
public:
    CommaDecimalLocale()
        : previousCpp_(std::locale())
        , previousC_(std::setlocale(LC_NUMERIC, nullptr))
    {
        std::locale::global(std::locale(std::locale::classic(), new Comma));
        if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
            // Compiled once per test process.
            static testsupport::TempDir dir;
            static const bool compiled = std::system(("localedef -i de_DE -f UTF-8 '"
                                             + (dir.Path() / "de_DE.UTF-8").string() + "' >/dev/null 2>&1")
                                                         .c_str())
                == 0;
            if (compiled) {
                setenv("LOCPATH", dir.Path().c_str(), 1);
                std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
            }
        }
    }
    ~CommaDecimalLocale()
    {
        std::setlocale(LC_NUMERIC, previousC_.c_str());
        unsetenv("LOCPATH");
        std::locale::global(previousCpp_);
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    // True when the C library reads numbers with a comma too.
    static bool CLibraryUsesComma() { return std::localeconv()->decimal_point[0] == ','; }

private:
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };

    std::locale previousCpp_;
    std::string previousC_;
};

} // namespace shoptest
