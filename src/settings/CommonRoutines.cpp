/*
 * Shared helpers for message boxes, per-user settings, splitting quoted text, unit conversions
 * between millimetres, twips and pixels, background tiling and window lookup. Settings sit under
 * the section name with the user's name appended, so each user keeps separate values. Message
 * boxes run with application events off. The conversions round to the nearest integer and give 0
 * when the result is not finite or does not fit an int; the twip conversions also show an error
 * box.
 */
#include "CommonRoutines.h"

#include "AppServices.h"
#include "FileRoutines.h"
#include "Keyboard.h"
#include "Prompter.h"
#include "Screen.h"
#include "SettingsStore.h"
#include "SystemInfo.h"
#include "clsEvents.h"

#include <QApplication>
#include <QImageReader>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {

const QChar Quote = QLatin1Char('"');
const QChar Blank = QLatin1Char(' ');
const QString BackgroundPicture = QStringLiteral("webback.jpg");

// Run-time error numbers and texts reported by the unit conversions.
constexpr int ErrOverflow = 6;
constexpr int ErrDivisionByZero = 11;

QString userSection(const QString& section)
{
    // For example, section Ruler and user name U become Ruler_U.
    return section + QLatin1Char('_') + systemInfo().userName();
}

// Rounds to the nearest integer, halves to the even neighbour; false when the result does not fit.
bool roundToInt(double value, int& out)
{
    if (!std::isfinite(value))
        return false;
    const double rounded = std::nearbyint(value);
    // Checked on the double, before the cast, because casting an out-of-range value to int is
    // undefined.
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(rounded);
    return true;
}

} // namespace

// An empty title uses AppTitle. An exception from the prompter is caught and gives 0.
int AppMsgBox(const QString& prompt, int style, const QString& title)
{
    EventsOffGuard quiet(appEvents());
    try {
        return prompter().messageBox(prompt, style, title.isEmpty() ? AppTitle : title);
    } catch (const std::exception&) {
        return 0;
    }
}

QString MyMsgBox(const QString& Prompt, int Img, const QString& Title, const QStringList& ButtonCaptions)
{
    // Between one and six captions are accepted; any other count returns an empty string without
    // showing a box.
    if (ButtonCaptions.isEmpty() || ButtonCaptions.size() > 6)
        return QString();
    EventsOffGuard quiet(appEvents());
    return prompter().customBox(Prompt, Img, Title, ButtonCaptions);
}

QString GetUserSetting(const QString& application, const QString& section, const QString& key,
                       const QString& def)
{
    return settingsStore().value(application, userSection(section), key, def);
}

// Writes, syncs and reports whether the write succeeded; SetUserSetting below only stores the
// value until some later sync.
bool SaveUserSetting(const QString& application, const QString& section, const QString& key,
                     const QString& value)
{
    SettingsStore& store = settingsStore();
    store.setValue(application, userSection(section), key, value);
    store.sync();
    return !store.writeFailed();
}

void SetUserSetting(const QString& application, const QString& section, const QString& key,
                    const QString& value)
{
    settingsStore().setValue(application, userSection(section), key, value);
}

// One sync covers all pairs, so a single failure makes the whole batch report false.
bool SaveUserSettings(const QString& application, const QString& section,
                      const QList<QPair<QString, QString>>& values)
{
    SettingsStore& store = settingsStore();
    const QString userPart = userSection(section);
    for (const auto& value : values)
        store.setValue(application, userPart, value.first, value.second);
    store.sync();
    return !store.writeFailed();
}

// Splits at each delimiter outside double quotes, keeping empty parts, then unquotes any part
// whose first non-blank character is a quote. For example, a,"b,c",d split at commas gives a, b,c
// and d. An empty text gives an empty list.
QStringList SplitQuoted(const QString& text, QChar delimiter)
{
    QStringList parts;
    if (text.isEmpty())
        return parts;
    // One pass, into a list sized once: batch files are read a line at a time through here.
    parts.reserve(text.count(delimiter) + 1);
    const QChar* chars = text.constData();
    const qsizetype size = text.size();
    // Set when any quote is seen; without one, the unquote pass is skipped.
    bool quoted = false;
    bool inQuotes = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = chars[i];
        if (c == Quote) {
            quoted = true;
            inQuotes = !inQuotes;
        } else if (c == delimiter && !inQuotes) {
            parts.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    parts.append(text.mid(start));
    if (!quoted)
        return parts;
    for (QString& part : parts) {
        // Unquote leaves a part alone unless its first character other than a blank is a quote.
        const auto first = std::find_if(part.cbegin(), part.cend(), [](QChar c) { return c != Blank; });
        if (first != part.cend() && *first == Quote)
            part = Unquote(part);
    }
    return parts;
}

// Only spaces are removed; tabs and other whitespace stay.
QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == Blank)
        ++first;
    while (last > first && text.at(last - 1) == Blank)
        --last;
    return text.mid(first, last - first);
}

// Trims blanks and strips one pair of outer quotes, repeating while the result is still quoted:
// ""a"" gives a. Blanks inside the last pair stay, so " a " gives a with its spaces. A lone quote,
// or a quote with no closing one, comes back trimmed.
QString Unquote(const QString& text)
{
    QString current = text;
    for (;;) {
        const QString t = TrimBlanks(current);
        if (!t.startsWith(Quote))
            return current;
        if (t.size() < 2 || !t.endsWith(Quote))
            return t;
        current = t.mid(1, t.size() - 2);
    }
}

void BeepIfOn()
{
    if (appServices().Beepit())
        systemInfo().beep();
}

bool CapsLockOn()
{
    return keyboard().capsLockOn();
}

// Example: 10 mm is 567 twips, which at 15 twips per pixel is 37.8 and rounds to 38. A result that
// is not finite or does not fit an int gives 0 without a message.
int MmToPixels(int millimetres)
{
    const float twips = static_cast<float>(millimetres * 56.7);
    int pixels = 0;
    if (!roundToInt(twips / screen().twipsPerPixelY(), pixels))
        return 0;
    return pixels;
}

// A non-zero vertical uses the vertical dpi; 1440 twips at 96 dpi give 96 pixels. An overflow
// beeps, shows a box and returns 0.
int fTwipsToPixels(int twips, int vertical)
{
    const double dpi = vertical != 0 ? screen().dpiY() : screen().dpiX();
    int pixels = 0;
    if (!roundToInt(twips / 1440.0 * dpi, pixels)) {
        BeepIfOn();
        AppMsgBox(QStringLiteral("fTwipsToPixels Overflow"), Prompter::Critical,
                  QStringLiteral("Error: %1").arg(ErrOverflow));
        return 0;
    }
    return pixels;
}

int fPixelsToTwips(int pixels, int vertical)
{
    const double dpi = vertical != 0 ? screen().dpiY() : screen().dpiX();
    // A zero dpi is caught before the division, with its own box.
    if (dpi == 0.0) {
        AppMsgBox(QStringLiteral("Division by zero"), Prompter::Critical,
                  QStringLiteral("Error: %1").arg(ErrDivisionByZero));
        return 0;
    }
    int twips = 0;
    if (!roundToInt(pixels * 1440.0 / dpi, twips)) {
        AppMsgBox(QStringLiteral("Overflow"), Prompter::Critical,
                  QStringLiteral("Error: %1").arg(ErrOverflow));
        return 0;
    }
    return twips;
}

void TileBackground(QWidget* window)
{
    const QString picture = BuildPath(appServices().QuilloSysFiles(), BackgroundPicture);
    // Does nothing without a system folder or when the picture is missing; only then does a null
    // window get the warning box.
    if (appServices().QuilloSysFiles().isEmpty() || !FileExists(picture))
        return;
    if (!window) {
        AppMsgBox(QStringLiteral("Error tiling background: ") + picture + QLatin1Char('\n') +
                      QStringLiteral("Error=No window") + QLatin1Char('\n') +
                      QStringLiteral("Quillo can continue so Press Ok"),
                  Prompter::Exclamation, AppTitle);
        return;
    }
    TilePicture(window, picture);
    // Let the window repaint; user input waits until the caller is done.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TilePicture(QWidget* window, const QString& picturePath)
{
    if (!window)
        return;
    QImageReader reader(picturePath);
    const QImage image = reader.read();
    if (image.isNull()) {
        AppMsgBox(QStringLiteral("Unable to load background: ") + picturePath + QLatin1Char('\n') +
                      QStringLiteral("Non-fatal error=") + reader.errorString() + QLatin1Char('\n') +
                      QStringLiteral("Quillo can continue so Press Ok"),
                  Prompter::Exclamation, AppTitle);
        return;
    }
    if (image.width() == 0 || image.height() == 0)
        return;
    // The window's background brush repeats the picture from the top-left corner over its whole area.
    QPalette palette = window->palette();
    palette.setBrush(window->backgroundRole(), QBrush(QPixmap::fromImage(image)));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->update();
}

bool IsFormLoaded(const QString& formName)
{
    // False without a widget application, since there are no top-level widgets to search; names
    // are compared without regard to case.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget* w : windows) {
        if (w->objectName().compare(formName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool InIDE()
{
    return false;
}

bool AllCharsIn(const QString& text, const QString& set)
{
    // An empty text gives true.
    for (const QChar c : text) {
        if (!set.contains(c))
            return false;
    }
    return true;
}

int MaxLong(int a, int b)
{
    return a > b ? a : b;
}

int MinLong(int a, int b)
{
    return a <= b ? a : b;
}
