#pragma once

// While it lives, every open of a file for appending made by the program's own code fails with the given
// system error (as when no file handle is free at that moment), while the program's other opens, and Qt's,
// go on as usual. It stands in for the C library's open() in the test program that uses it.
class AppendOpenFails
{
public:
    explicit AppendOpenFails(int error);
    ~AppendOpenFails();
    AppendOpenFails(const AppendOpenFails&) = delete;
    AppendOpenFails& operator=(const AppendOpenFails&) = delete;

    // How many opens it refused.
    int refused() const;
};
