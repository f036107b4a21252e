#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A strict reader of a multipart/form-data body, for the test server to hold the upload's body to the
// format a real server expects. It accepts only what the format allows and the sender promises, and names
// the first thing out of place:
// - the content type is multipart/form-data with exactly one boundary parameter (1 to 70 characters of the
//   boundary alphabet, not ending in a space), bare or quoted;
// - the body starts with "--" and the boundary, then CR LF (no preamble, no padding);
// - each part is header lines, each ending in CR LF, then an empty line; the only headers are one
//   Content-Disposition ("form-data" with a quoted name and, for a file, a quoted file name) and at most one
//   Content-Type;
// - each part's content ends at CR LF "--" boundary, followed by CR LF and the next part, or by "--" and
//   then, at most, CR LF: nothing else follows the closing delimiter;
// - there is at least one part, and the boundary appears in no part's headers or content (the sender chose
//   it so that the body splits one way only).
class MultipartForm
{
public:
    // One part of the form.
    struct Part
    {
        QString name;
        QString fileName; // empty for a plain field
        QByteArray body;
    };

    // The parts of the body, or false with *error naming what is wrong (and no parts).
    static bool parse(const QByteArray& contentType, const QByteArray& body, QList<Part>* parts,
                      QString* error);

    // The boundary parameter of a multipart/form-data content type, or false with *error.
    static bool boundaryOf(const QByteArray& contentType, QByteArray* boundary, QString* error);
};
