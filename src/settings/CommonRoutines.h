#pragma once

#include <QChar>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QWidget;

// The small procedures every part of the program shares: the message box, per-user values, splitting of
// separated lines, the warning beep, screen units, the tiled window background and a few predicates.

// The program's title, used for message boxes that are given none.
inline const QString AppTitle = QStringLiteral("Quillo");
// The one address users are asked to write to about a problem.
inline const QString SupportContact = QStringLiteral("quillo-support@rolvane.org.uk");

// A message box (style and answer codes of Prompter) with control events suppressed while it is shown;
// the title "Quillo" when none is given. A failure while showing the box answers 0.
int AppMsgBox(const QString& prompt, int style = 0, const QString& title = QString());
// A question box with one button per caption (1 to 6, Prompter::customBox) and control events suppressed
// while it is shown; returns the caption pressed, "" without showing anything for no or too many captions.
// Img is a system icon number (32513 error, 32514 question, 32515 exclamation, 32516 information, 0 none).
QString MyMsgBox(const QString& Prompt, int Img, const QString& Title, const QStringList& ButtonCaptions);

// Per-user values: the section name is suffixed with "_" and the user's login name.
QString GetUserSetting(const QString& application, const QString& section, const QString& key,
                       const QString& def = QString());
// Stores the value and writes the store to disk at once; false when the store could not be written.
bool SaveUserSetting(const QString& application, const QString& section, const QString& key,
                     const QString& value);
// Stores the value without writing the store to disk now: it goes with the store's next write (at the
// latest when the program ends). For values whose loss in a crash costs nothing.
void SetUserSetting(const QString& application, const QString& section, const QString& key,
                    const QString& value);
// Stores several values of one section (key, value) and writes the store to disk once, after the last;
// false when the store could not be written.
bool SaveUserSettings(const QString& application, const QString& section,
                      const QList<QPair<QString, QString>>& values);

// Splits at every delimiter outside double quotes and unquotes every part. An empty text gives no parts;
// parts without quotes are not trimmed.
QStringList SplitQuoted(const QString& text, QChar delimiter);
// The text without blanks (spaces only, not tabs or line ends) at either end.
QString TrimBlanks(const QString& text);
// Removes enclosing double quotes (and the blanks around them) repeatedly; a text that does not begin with
// a quote after trimming comes back untouched, blanks included.
QString Unquote(const QString& text);

// Sounds the warning beep when the beep option is on.
void BeepIfOn();
// True while Caps Lock is on.
bool CapsLockOn();

// Screen units. Results are rounded to the nearest integer, halves to the even neighbour.
int MmToPixels(int millimetres);
// Twips to pixels across (vertical == 0) or down; 0 after an overflow, which is reported.
int fTwipsToPixels(int twips, int vertical);
// Pixels to twips across (vertical == 0) or down; 0 when the screen reports no resolution, which is reported.
int fPixelsToTwips(int pixels, int vertical);

// Paints "webback.jpg" of the system-files folder tiled over the window, when that file exists.
void TileBackground(QWidget* window);
// Paints the picture tiled over the window's background; a picture that cannot be loaded is reported.
void TilePicture(QWidget* window, const QString& picturePath);
// True when a top-level window with that object name exists (case ignored).
bool IsFormLoaded(const QString& formName);
// Whether the program runs under a debugger's development environment: never.
bool InIDE();

// True when every character of text occurs in set (exact comparison); true for an empty text.
bool AllCharsIn(const QString& text, const QString& set);
int MaxLong(int a, int b);
int MinLong(int a, int b);
