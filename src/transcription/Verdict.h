#pragma once

#include <QString>

// The answer of a check: whether the text is acceptable and, when it is not, why. A check never shows
// anything itself; its caller puts `reason` on the status bar or into a report, and shows `syntaxError`
// (a wildcard-syntax refusal met on the way) in an error box.
struct Verdict
{
    bool ok = true;
    QString reason;      // short finding ("Invalid DoB"), empty when none
    QString syntaxError; // wildcard-syntax message for an error box, empty when none

    explicit operator bool() const { return ok; }

    static Verdict pass() { return Verdict{}; }
    static Verdict fail(const QString& why, const QString& syntax = QString())
    {
        return Verdict{false, why, syntax};
    }
};
