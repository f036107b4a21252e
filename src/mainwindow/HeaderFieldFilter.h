#pragma once

#include <QValidator>

// The character rules of the header form's boxes. Every way the user puts text into a box (typing, pasting,
// dropping, an input method) passes the box's rule character by character: a refused character is dropped,
// a lower-case page letter becomes a capital, and no control character gets in. Text the program itself
// puts into the box (a header loaded from a file or the settings) is kept as it is, so that the checks made
// on accepting can still question it; only what the user adds afterwards is filtered.
class HeaderFieldFilter : public QValidator
{
    Q_OBJECT
public:
    enum Kind {
        Year,        // digits
        Page,        // digits and the letters A-Z, a-z as typed
        PageLetter,  // the letters A-Z; a-z become capitals
        Batch,       // digits
        SubmitterID, // "-", "_", digits and the letters A-Z, a-z
        FreeText,    // anything printable but the double quote
    };

    // limit: the most characters the user can bring the box to (0: no limit). It is applied after the
    // filter, so that refused characters of a paste take no room.
    HeaderFieldFilter(Kind kind, int limit, QObject* parent = nullptr);

    Kind kind() const { return m_kind; }
    int limit() const { return m_limit; }

    // The character as the box keeps it, or a null QChar when the box refuses it.
    static QChar Accept(Kind kind, QChar c);
    // Applies the rule to a whole text; returns how many characters were refused. pos (a cursor position
    // inside text) moves back by the refused characters before it.
    static int Apply(Kind kind, QString& text, int* pos = nullptr);

    // Filters the characters the change added to the box's text (the part between what is unchanged at
    // its start and its end), cuts them to the limit and accepts the result. One warning beep (when the
    // beep option is on) for any refused character; characters beyond the limit go silently.
    State validate(QString& input, int& pos) const override;
    // While on, changes are taken as they are: the program is setting the text.
    void setBypass(bool on) { m_bypass = on; }

private:
    Kind m_kind;
    int m_limit;
    bool m_bypass = false;
    // The text as last accepted, to tell the added characters from those already there.
    mutable QString m_last;
};
