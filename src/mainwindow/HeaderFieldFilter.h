#pragma once

#include <QValidator>

// The character rules of the header form's boxes. Every way text enters a box (typing, pasting, dropping,
// an input method, the program's own code) passes the box's rule character by character: a refused
// character is dropped, a lower-case page letter becomes a capital, and no control character ever gets in.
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

    explicit HeaderFieldFilter(Kind kind, QObject* parent = nullptr);

    Kind kind() const { return m_kind; }

    // The character as the box keeps it, or a null QChar when the box refuses it.
    static QChar Accept(Kind kind, QChar c);
    // Applies the rule to a whole text; returns how many characters were refused. pos (a cursor position
    // inside text) moves back by the refused characters before it.
    static int Apply(Kind kind, QString& text, int* pos = nullptr);

    // Filters the box's text in place and always accepts the result, so the box keeps what passed. One
    // warning beep (when the beep option is on) for any refusal while control events are on, that is while
    // the user and not the program is putting text in.
    State validate(QString& input, int& pos) const override;

private:
    Kind m_kind;
};
