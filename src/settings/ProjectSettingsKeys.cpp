// The settings file's schema: one table of every key (section, key, load place, rebuild step, type,
// default, whether the option's setter is suppressible, and how the value reaches Project), and the two
// walks over it: GetRegistryValues loads, SetRegistryValues rebuilds the in-memory image.
#include "Project.h"

#include "Clock.h"
#include "CommonRoutines.h"
#include "Encryption.h"
#include "FileRoutines.h"
#include "GridLayoutInfo.h"
#include "MainWindowHooks.h"
#include "ProjectConversions.h"
#include "Prompter.h"
#include "Screen.h"
#include "SettingsStore.h"
#include "mdINIBas.h"

#include <QDateTime>
#include <QHash>
#include <QVariant>
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <type_traits>

using namespace ProjectConversions;

namespace {

// The kind of a key decides how readValue turns its text into the QVariant passed to the key's
// reader, and how writtenValue turns the writer's QVariant back into text. Both switches must
// handle every kind listed here.
enum class KeyType {
    YesNo,    // "Y" true, anything else false; saved "Y" / "N"
    Case,     // case code: "Y" reads "U", "N" reads "M"; saved upper-cased
    Int16,    // the whole value as a 16-bit number
    Int32,    // the whole value as a 32-bit number
    Int16Tol, // the number at the start of the value, 16-bit
    Int32Tol, // the number at the start of the value, 32-bit
    Single,   // the whole value as a number, saved in its shortest form
    Double,
    Text, // unchanged
    Date, // a date; today when the value is not one
    Raw,  // the key's own reader and writer work on the text
};

// These ten section headers are written empty, in this order, both when GetRegistryValues creates
// a missing file and when SetRegistryValues rebuilds the image. Every section therefore exists
// before any key is written into it.
const char* const kSections[] = {"Startup", "Forms", "Picklist", "Options", "Warnings",
                                 "Web",     "Fonts", "Ruler",    "Batch",   "Files"};

// Indexed by the layout number 1 to 5 that setColType derives from 6 to 10 columns. Each entry has
// layout+5 parts, for example layout 1 has six parts. The ColPercent keys pass only 1 to 5, so
// index 0 is not read by loadPercents.
const char* const kDefaultPercents[6] = {
    "",
    "5:20:30:30:5:10",
    "5:22:23:10:25:5:10",
    "5:22:23:10:15:10:5:10",
    "5:20:20:10:15:5:10:5:10",
    "5:15:15:10:15:5:10:5:10:10",
};

// Text form of a YesNo value. It round-trips with readValue, which takes only an exact upper-case
// Y as true.
QString yesNo(bool v)
{
    return v ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

// Collected while loading: the raw text of each key read, and the keys whose values could not be used.
struct Project::LoadContext
{
    // Holds the text each key was read as, after GetProfileString applied the default. It is keyed
    // by key name alone, so after-hooks can tell an absent key by finding its default text.
    QHash<QString, QString> raw;
    // Holds one "[section] key=text" entry per key whose text or reader failed. A non-empty list
    // raises a single message box at the end of GetRegistryValues.
    QStringList reset;
};

// One row of the schema. The order field drives loading and the step field drives the rebuild;
// each is independent of the other and of the row's place in the table.
struct Project::SettingKey
{
    using Load = bool (*)(Project&, const QVariant&); // false: the value cannot be used
    using Save = QVariant (*)(const Project&);
    using After = void (*)(Project&, LoadContext&);
    using Default = QString (*)();

    const char* section;
    const char* key;
    // Ties keep table order because the loader uses a stable sort. Several keys rely on this
    // order: Submitter (130) clears both password members before Password (131) and EncPW2 (132)
    // fill them again.
    int order; // place in the load order; 0 for keys only written
    // Lines are written in ascending step, so the file's layout follows these numbers rather than
    // the table's row order.
    int step;  // rebuild step, the order of the writes; 0 for keys only read (older files)
    KeyType type;
    const char* def; // the default text (nullptr: computed by defaultFn)
    // Only handed out through SettingKeyList; neither the loader nor the rebuild here reads it.
    bool suppressible;
    // Null for write-only rows (order 0). GetRegistryValues calls it without a null check, so any
    // row with an order above 0 needs a reader.
    Load load;
    // Null for read-only rows (step 0); the rebuild skips rows without one.
    Save save;
    // Runs right after the key's reader, even when the value was reset to its default. It can see
    // every member loaded at a lower order.
    After after = nullptr;
    Default defaultFn = nullptr;

    // The def text wins when present; otherwise defaultFn is called on each load, so computed
    // defaults such as today's date or half the screen width reflect the moment of loading. With
    // neither, the default is empty text.
    QString defaultText() const
    {
        return def ? QString::fromLatin1(def) : defaultFn ? defaultFn() : QString();
    }
};

// Reads a key into its held member, and writes it from there.
#define FIELD(member)                                                                                        \
    [](Project& p, const QVariant& v) {                                                                      \
        p.member = v.value<std::decay_t<decltype(p.member)>>();                                              \
        return true;                                                                                         \
    },                                                                                                       \
        [](const Project& p) { return QVariant::fromValue(p.member); }
// Only written.
#define WRITTEN(expr)                                                                                        \
    nullptr, [](const Project& p) {                                                                          \
        (void)p;                                                                                             \
        return QVariant::fromValue(expr);                                                                    \
    }

// Built once, on the first call, as a function-local static. FIELD rows convert the QVariant to
// the member's own decayed type, so the QVariant that readValue yields for the row's kind must
// convert to that type.
const QList<Project::SettingKey>& Project::settingKeys()
{
    using T = KeyType;
    static const QList<SettingKey> keys = {
        // ---- Startup ----
        {"Startup", "SysPath", 0, 700, T::Text, "", false, WRITTEN(p.m_ProgramFolder)},
        {"Startup", "DataPath", 0, 710, T::Text, "", false, WRITTEN(p.m_DataPath)},
        {"Startup", "CommonAppData", 0, 720, T::Text, "", false, WRITTEN(p.m_CommonAppData)},
        {"Startup", "Version", 0, 1640, T::Text, "", false, WRITTEN(VersionText())},
        {"Startup", "BatchName", 3, 1650, T::Text, "", false,
         [](Project& p, const QVariant& v) {
             // Read at order 3, well before the older Batch/Batchname key (116), which only fills
             // the name when this key left it empty.
             p.setBatchName(v.toString());
             return true;
         },
         [](const Project& p) { return QVariant(p.BatchName()); }},
        {"Startup", "Submitter", 130, 1660, T::Text, "", false,
         [](Project& p, const QVariant& v) {
             // Clearing both password members is needed because Password (131) and EncPW2 (132)
             // load after this key. A reload of a file holding neither therefore keeps no password
             // from an earlier load.
             p.m_Submitter = v.toString();
             p.m_Password.clear();
             p.m_Encpw2.clear();
             return true;
         },
         [](const Project& p) { return QVariant(p.m_Submitter); }},
        {"Startup", "SubEmail", 133, 1670, T::Text, "", false, FIELD(m_email)},
        {"Startup", "Syndicate", 134, 1680, T::Text, "", false, FIELD(m_Syndicate)},
        {"Startup", "Transcriber", 135, 1690, T::Text, "", false,
         [](Project& p, const QVariant& v) {
             // Read into m_Transcriber, but the writer saves UserID(), so the rebuilt file holds
             // whatever UserID returns at that moment.
             p.m_Transcriber = v.toString();
             return true;
         },
         [](const Project& p) { return QVariant(p.UserID()); }},
        {"Startup", "EncPW2", 132, 1700, T::Text, "", false,
         [](Project& p, const QVariant& v) {
             // Trimmed on read, and stored back as held.
             p.m_Encpw2 = v.toString().trimmed();
             return true;
         },
         [](const Project& p) { return QVariant(p.m_Encpw2); },
         // A plain password of an older file is moved into the enciphered key; the plain key is never
         // written back.
         [](Project& p, LoadContext&) {
             // For example, a file with Password=abc and no EncPW2 gets m_Encpw2 =
             // EncryptText("abc"), and m_Password is then decrypted back from it. The next rebuild
             // writes only EncPW2, because Password has step 0.
             if (p.m_Encpw2.isEmpty() && !p.m_Password.isEmpty())
                 p.m_Encpw2 = EncryptText(p.m_Password);
             if (!p.m_Encpw2.trimmed().isEmpty())
                 p.m_Password = DecryptText(p.m_Encpw2);
         }},
        {"Startup", "InitialHelp", 58, 1710, T::YesNo, "N", false, FIELD(m_InitialHelp)},
        {"Startup", "DoBQtr", 136, 1780, T::Int16, "2", false, FIELD(m_DoBQtr)},
        {"Startup", "MomQtr", 137, 1790, T::Int16, "3", false, FIELD(m_MomsQtr)},
        {"Startup", "SpouseQtr", 138, 1800, T::Int16, "1", false, FIELD(m_SpouseQtr)},
        {"Startup", "SavePath", 32, 1810, T::Text, "", false, FIELD(m_SavePath)},
        {"Startup", "ScanPath", 33, 1820, T::Text, "", false, FIELD(m_ScanPath)},
        {"Startup", "ScanFile", 34, 1830, T::Text, "", false, FIELD(m_ScanFile)},
        {"Startup", "Password", 131, 0, T::Text, "", false,
         [](Project& p, const QVariant& v) {
             // Read-only key loaded at 131, after the Submitter clear and before the EncPW2 hook
             // that enciphers it.
             p.m_Password = v.toString().trimmed();
             return true;
         },
         nullptr},

        // ---- Forms ----
        {"Forms", "F1Top", 84, 800, T::Int32, "0", false, FIELD(m_Form1Top),
         [](Project& p, LoadContext&) {
             // A top more than 10 twips below the screen's bottom edge, or a negative one, becomes
             // 1. For example, on a 15360-twip-high screen a stored 15355 exceeds 15350 and is
             // replaced.
             if (p.m_Form1Top > screen().heightTwips() - 10 || p.m_Form1Top < 0)
                 p.m_Form1Top = 1;
         }},
        {"Forms", "F1Left", 85, 810, T::Int32, "0", false, FIELD(m_Form1left),
         [](Project& p, LoadContext&) {
             // A left edge beyond the screen width less 100 twips, or a negative one, becomes 0.
             if (p.m_Form1left > screen().widthTwips() - 100 || p.m_Form1left < 0)
                 p.m_Form1left = 0;
         }},
        {"Forms", "F1Height", 86, 820, T::Int32, "3500", false, FIELD(m_Form1Height)},
        {"Forms", "F1Width", 87, 830, T::Int32, "7200", false, FIELD(m_Form1Width)},
        {"Forms", "VolInDist", 88, 840, T::YesNo, "Y", false, FIELD(m_VolInDist)},
        {"Forms", "VolInDist84", 89, 850, T::YesNo, "N", false, FIELD(m_VolInDist84)},
        {"Forms", "NotUsedChars", 57, 900, T::Raw, "208,215,222,240,247,254", false,
         [](Project& p, const QVariant& v) {
             // Parts that are not 16-bit numbers become 0; an empty value gives an empty list.
             p.m_NotUsedChars.clear();
             const QString text = v.toString();
             if (text.isEmpty())
                 return true;
             // Example: "208,x,300" loads as [208, 0, 300], keeping the list's length.
             for (const QString& part : text.split(QLatin1Char(','))) {
                 double code = 0;
                 p.m_NotUsedChars << (StrictNumber(part, -32768, 32767, true, code) ? int(code) : 0);
             }
             return true;
         },
         [](const Project& p) {
             // Joined back with commas, so [208, 0, 300] saves as "208,0,300" and the unreadable
             // part is lost.
             QStringList parts;
             for (int code : p.m_NotUsedChars)
                 parts << QString::number(code);
             return QVariant(parts.join(QLatin1Char(',')));
         }},
        {"Forms", "CPHeight", 65, 1910, T::Int16, "0", true, FIELD(m_CPHeight)},
        {"Forms", "CPWidth", 66, 1920, T::Int16, "0", true, FIELD(m_CPWidth)},
        {"Forms", "CPSize", 67, 1930, T::Single, "0", true, FIELD(m_CPSize)},
        {"Forms", "ScanLeft", 71, 1940, T::Int32, "0", false, FIELD(m_Scanleft)},
        {"Forms", "ScanTop", 70, 1950, T::Int32, "0", false, FIELD(m_ScanTop)},
        {"Forms", "ScanWidth", 69, 1960, T::Int32, "13800", false, FIELD(m_ScanWidth)},
        {"Forms", "ScanHeight", 68, 1970, T::Int32, "7330", false, FIELD(m_ScanHeight)},
        {"Forms", "ScanZoom", 82, 1980, T::Double, "1", false, FIELD(m_Zoom)},
        {"Forms", "Rotate", 73, 1990, T::Single, "0", false, FIELD(m_Rotation)},
        {"Forms", "ScanBackC", 72, 2000, T::Int32, "-1", false, FIELD(m_ScanBackColour)},
        {"Forms", "ScanTextC", 74, 2010, T::Int32, "-1", false, FIELD(m_ScanTextColour)},
        {"Forms", "GridQuality", 147, 2020, T::Int32, "20", false, FIELD(m_GridQuality)},
        {"Forms", "ColPercent5", 94, 2030, T::Raw, "", false,
         [](Project& p, const QVariant& v) { return p.loadPercents(1, v.toString()); },
         [](const Project& p) { return QVariant(p.percentText(1)); }},
        {"Forms", "ColPercent6", 95, 2040, T::Raw, "", false,
         [](Project& p, const QVariant& v) { return p.loadPercents(2, v.toString()); },
         [](const Project& p) { return QVariant(p.percentText(2)); }},
        {"Forms", "ColPercent7", 96, 2050, T::Raw, "", false,
         [](Project& p, const QVariant& v) { return p.loadPercents(3, v.toString()); },
         [](const Project& p) { return QVariant(p.percentText(3)); }},
        {"Forms", "ColPercent8", 97, 2060, T::Raw, "", false,
         [](Project& p, const QVariant& v) { return p.loadPercents(4, v.toString()); },
         [](const Project& p) { return QVariant(p.percentText(4)); }},
        {"Forms", "ColPercent9", 98, 2070, T::Raw, "", false,
         [](Project& p, const QVariant& v) { return p.loadPercents(5, v.toString()); },
         [](const Project& p) { return QVariant(p.percentText(5)); },
         // Older widths are converted only when no percentage key was present.
         [](Project& p, LoadContext&) {
             // Hooked on ColPercent9 because it is the last percentage key loaded (98), after
             // every ColWidth key (90 to 93) has raised iwCount. Any non-empty percentage key
             // zeroes iwCount, so v9Setup skips converting older widths.
             if (p.m_ColPercentFound > 0)
                 p.iwCount = 0;
         }},
        {"Forms", "RestoreCols", 83, 2080, T::YesNo, "N", false, FIELD(m_RestoreColWidth)},
        {"Forms", "Stripes", 54, 2090, T::YesNo, "Y", false, FIELD(m_Stripes)},
        {"Forms", "CpyPaste", 139, 2160, T::Text, " , , , , , , , , , ", false, FIELD(m_PasteList)},
        {"Forms", "PasteX", 142, 2170, T::Int32, "-1", false,
         [](Project& p, const QVariant& v) {
             // Loaded through the setter; the writer saves m_PasteX, which SetRegistryValues first
             // refreshes from the copy/paste window when it exists.
             p.setPasteX(v.toInt());
             return true;
         },
         [](const Project& p) { return QVariant(p.m_PasteX); }},
        {"Forms", "PasteY", 143, 2180, T::Int32, "-1", false,
         [](Project& p, const QVariant& v) {
             p.setPasteY(v.toInt());
             return true;
         },
         [](const Project& p) { return QVariant(p.m_PasteY); }},
        {"Forms", "PasteW", 144, 2190, T::Int32, "500", false,
         [](Project& p, const QVariant& v) {
             // Like PasteX, loaded through its setter, with the default width of 500 used when
             // absent.
             p.setPasteW(v.toInt());
             return true;
         },
         [](const Project& p) { return QVariant(p.m_PasteW); }},
        {"Forms", "HeaderX", 145, 2200, T::Int32, "-1", false,
         [](Project& p, const QVariant& v) {
             // Header position keys follow the same pattern: setter on load, raw member on save.
             p.setHdrX(v.toInt());
             return true;
         },
         [](const Project& p) { return QVariant(p.m_HdrX); }},
        {"Forms", "HeaderY", 146, 2210, T::Int32, "-1", false,
         [](Project& p, const QVariant& v) {
             p.setHdrY(v.toInt());
             return true;
         },
         [](const Project& p) { return QVariant(p.m_HdrY); }},
        {"Forms", "ShowCPY", 140, 2220, T::YesNo, "Y", false, FIELD(m_CopyPaste)},
        // The password is masked unless the user chooses to see it.
        {"Forms", "HidePW", 141, 2230, T::YesNo, "Y", false, FIELD(m_HidePassword)},
        {"Forms", "ColWidth5", 90, 0, T::Raw, "", false,
         [](Project& p, const QVariant& v) { return p.loadOlderWidths(1, v.toString()); }, nullptr},
        {"Forms", "ColWidth6", 91, 0, T::Raw, "", false,
         [](Project& p, const QVariant& v) { return p.loadOlderWidths(2, v.toString()); }, nullptr},
        {"Forms", "ColWidth7", 92, 0, T::Raw, "", false,
         [](Project& p, const QVariant& v) { return p.loadOlderWidths(3, v.toString()); }, nullptr},
        {"Forms", "ColWidth8", 93, 0, T::Raw, "", false,
         [](Project& p, const QVariant& v) { return p.loadOlderWidths(4, v.toString()); }, nullptr},

        // ---- Picklist ----
        {"Picklist", "DistPick", 4, 910, T::YesNo, "Y", true, FIELD(m_DistPick)},
        {"Picklist", "ForePick", 6, 920, T::YesNo, "Y", true, FIELD(m_ForePick)},
        {"Picklist", "KeepVisible", 36, 930, T::YesNo, "N", false, FIELD(m_KeepPickListVisible)},
        {"Picklist", "OverSize", 5, 1730, T::YesNo, "N", true, FIELD(m_OverSize)},
        {"Picklist", "DropDownPick", 42, 1740, T::YesNo, "N", true, FIELD(m_DropDownPick)},
        {"Picklist", "OversizeDrop", 43, 1750, T::YesNo, "N", false, FIELD(m_OversizedDrop)},
        {"Picklist", "ForeGhost", 8, 1760, T::YesNo, "N", false, FIELD(m_bForeGhost)},
        {"Picklist", "DistGhost", 9, 1770, T::YesNo, "N", false, FIELD(m_bDistGhost)},
        {"Picklist", "MovePick", 35, 1840, T::YesNo, "N", false, FIELD(m_MovePick)},
        {"Picklist", "MoveState", 37, 1850, T::YesNo, "N", false, FIELD(m_bMoveState)},
        {"Picklist", "PickLeft", 60, 1860, T::Int32, nullptr, false, FIELD(m_Pickleft), nullptr,
         [] { return QString::number(screen().widthTwips() / 2); }},
        {"Picklist", "PickTop", 61, 1870, T::Int32, "0", false, FIELD(m_Picktop)},
        {"Picklist", "PickRows", 64, 1880, T::Int16, "9", false, FIELD(m_PickRows)},
        {"Picklist", "PickHeight", 62, 1890, T::Int32, "2700", false, FIELD(m_PickHeight)},
        {"Picklist", "PickWidth", 63, 1900, T::Int32, "1695", false, FIELD(m_PickWidth)},
        {"Picklist", "MRUPicklist", 38, 2240, T::YesNo, "N", false, FIELD(m_MRUPicklist)},
        {"Picklist", "StdPicklist", 41, 2250, T::YesNo, "Y", false, FIELD(m_DistPickStd)},

        // ---- Options ----
        {"Options", "AllCaps", 10, 940, T::Case, "M", false, FIELD(m_SurnameCase)},
        {"Options", "CapSpouse", 11, 950, T::Case, "M", false, FIELD(m_SpouseNameCase)},
        {"Options", "CapMother", 12, 960, T::Case, "M", false, FIELD(m_MotherNameCase)},
        {"Options", "CapForename", 13, 970, T::Case, "M", false, FIELD(m_ForenameCase)},
        {"Options", "AutoTab", 14, 980, T::YesNo, "N", true, FIELD(m_AutoTab)},
        {"Options", "Beep", 48, 990, T::YesNo, "Y", false, FIELD(m_Beepit)},
        {"Options", "DistWarned", 50, 1000, T::YesNo, "N", false, FIELD(m_DistWarned)},
        {"Options", "PageWarned", 49, 1010, T::YesNo, "N", false, FIELD(m_PageWarned)},
        {"Options", "VerticalTab", 15, 1020, T::YesNo, "N", false, FIELD(m_VerticalTab)},
        {"Options", "RowNumbering", 59, 1030, T::Int16, "1", false, FIELD(m_RowNumbering)},
        {"Options", "PeriodSpace", 47, 1040, T::YesNo, "Y", false, FIELD(m_PeriodSpace)},
        {"Options", "DistUpCase", 16, 1050, T::YesNo, "N", false, FIELD(m_DistrictUpper)},
        {"Options", "DistLowCase", 17, 1060, T::YesNo, "N", false, FIELD(m_DistrictLower)},
        {"Options", "DistLeaveCase", 18, 1070, T::YesNo, "N", false, FIELD(m_DistrictLeave)},
        {"Options", "DistNameCase", 19, 1080, T::YesNo, "N", false, FIELD(m_DistrictName),
         [](Project& p, LoadContext&) {
             // Runs after DistNameCase (19), the last of the four district keys (16 to 19). If
             // none of them is Y, Leave is switched on so exactly one choice is never missing.
             if (!p.m_DistrictUpper && !p.m_DistrictLower && !p.m_DistrictLeave && !p.m_DistrictName)
                 p.m_DistrictLeave = true;
         }},
        {"Options", "DoBUpCase", 20, 1090, T::YesNo, "N", false, FIELD(m_DoBUpper)},
        {"Options", "DoBLowCase", 21, 1100, T::YesNo, "N", false, FIELD(m_DoBLower)},
        {"Options", "DoBLeaveCase", 22, 1110, T::YesNo, "N", false, FIELD(m_DoBLeave),
         [](Project& p, LoadContext&) {
             // Cleared at order 22, before the volume-code keys (23 to 25) load; each of those
             // then sets its own member.
             p.m_VolCUpper = false;
             p.m_VolCLower = false;
             p.m_VolCLeave = false;
         }},
        {"Options", "DontFormatPaste", 30, 1120, T::YesNo, "N", false, FIELD(m_DontformatPaste)},
        {"Options", "DontFormatPick", 31, 1130, T::YesNo, "N", false, FIELD(m_DontformatPick)},
        {"Options", "IgnoreOddChars", 45, 1140, T::YesNo, "N", false, FIELD(m_IgnoreOdd)},
        {"Options", "VolCUpCase", 23, 1150, T::YesNo, "X", false, FIELD(m_VolCUpper)},
        {"Options", "VolCLowCase", 24, 1160, T::YesNo, "X", false, FIELD(m_VolCLower)},
        {"Options", "VolCLeaveCase", 25, 1170, T::YesNo, "X", false, FIELD(m_VolCLeave),
         // Without any volume-code key the volume code follows the district choice.
         [](Project& p, LoadContext& ctx) {
             // X is the default of all three volume-code keys, so X in each means none of them
             // held another value. Example: with DistLowCase=Y and no volume-code keys,
             // m_VolCLower becomes true.
             const QString missing = QStringLiteral("X");
             if (ctx.raw.value(QStringLiteral("VolCUpCase")) == missing
                 && ctx.raw.value(QStringLiteral("VolCLowCase")) == missing
                 && ctx.raw.value(QStringLiteral("VolCLeaveCase")) == missing) {
                 if (p.m_DistrictUpper)
                     p.m_VolCUpper = true;
                 else if (p.m_DistrictLower)
                     p.m_VolCLower = true;
                 else
                     p.m_VolCLeave = true;
             }
             // Whatever the file held, at least one volume-code choice ends up set.
             if (!p.m_VolCUpper && !p.m_VolCLower && !p.m_VolCLeave)
                 p.m_VolCLeave = true;
         }},
        {"Options", "SrceCUpCase", 26, 1180, T::YesNo, "Y", false, FIELD(m_SrceCUpper)},
        {"Options", "SrceCLowCase", 27, 1190, T::YesNo, "N", false, FIELD(m_SrceCLower)},
        {"Options", "SrceCLeaveCase", 28, 1200, T::YesNo, "N", false, FIELD(m_SrceCLeave),
         [](Project& p, LoadContext&) {
             // If no source-code case key is Y, upper case is chosen.
             if (!p.m_SrceCUpper && !p.m_SrceCLower && !p.m_SrceCLeave)
                 p.m_SrceCUpper = true;
         }},
        {"Options", "Match3", 29, 1210, T::YesNo, "Y", false, FIELD(m_Match3)},
        {"Options", "SaveCP", 56, 1220, T::Text, "rolvane", false,
         [](Project& p, const QVariant& v) {
             // Loaded through the setter; the writer saves SaveAsCodePage(), not the raw text.
             p.setSaveAsCodePage(v.toString());
             return true;
         },
         [](const Project& p) { return QVariant(p.SaveAsCodePage()); }},
        {"Options", "RulerTrace", 51, 1230, T::YesNo, "N", false, FIELD(m_RulerTrace)},
        {"Options", "ShowFullPathname", 52, 1240, T::YesNo, "N", false, FIELD(m_ShowFullPath)},
        {"Options", "AddDot", 55, 1250, T::YesNo, "N", false, FIELD(m_AddDot)},
        {"Options", "TarnwickFn", 39, 2270, T::YesNo, "N", true, FIELD(m_bTarnwick)},
        {"Options", "TarnNoLetter", 40, 2280, T::YesNo, "Y", true, FIELD(m_bTarnNoLetter)},
        {"Options", "IgnoreEnter", 44, 2290, T::YesNo, "N", false, FIELD(m_IgnoreEnter)},
        {"Options", "SkipSurname", 46, 2300, T::YesNo, "N", false, FIELD(m_Skip),
         [](Project& p, LoadContext&) {
             // VerticalTab loads at 15, so it is known here at 46; vertical tabbing always turns
             // skipping off.
             if (p.m_VerticalTab)
                 p.m_Skip = false;
         }},

        // ---- Warnings ----
        {"Warnings", "Warn1Char", 2, 1260, T::YesNo, "Y", true, FIELD(m_SingleLetterWarning)},
        {"Warnings", "ForeWarn", 7, 1720, T::YesNo, "Y", true, FIELD(m_ForenameWarning)},
        {"Warnings", "ChangeWarning", 112, 2260, T::YesNo, "N", true, FIELD(m_ChangeWarning)},
        {"Warnings", "IgnoreAaD", 53, 2310, T::YesNo, "N", false, FIELD(m_IgnoreAaD)},

        // ---- Web ----
        {"Web", "Port", 99, 1270, T::Int32, "80", false, FIELD(m_Port)},
        {"Web", "WebSite2", 100, 1280, T::Text, nullptr, false,
         [](Project& p, const QVariant& v) {
             // The default comes from DefaultSite() at load time, and the after-hook turns the
             // test machine off on every load.
             p.setSite(v.toString());
             return true;
         },
         [](const Project& p) { return QVariant(p.m_Site); },
         [](Project& p, LoadContext&) { p.setUseTestMachine(false); }, [] { return DefaultSite(); }},
        {"Web", "bUseS", 101, 1290, T::YesNo, "Y", false, FIELD(m_UseHttps)},

        // ---- Fonts ----
        {"Fonts", "FontName", 102, 1300, T::Text, "", false, FIELD(m_fontname)},
        {"Fonts", "FontSize", 103, 1310, T::Int16Tol, "0", false, FIELD(m_FontSize)},
        {"Fonts", "FontBold", 104, 1320, T::YesNo, "N", false, FIELD(m_FontBold)},
        {"Fonts", "FontItal", 105, 1330, T::YesNo, "N", false, FIELD(m_FontItal)},
        {"Fonts", "ForeColour", 106, 1340, T::Int32Tol, "0", false, FIELD(m_FontColour)},
        {"Fonts", "PFontName", 107, 1350, T::Text, "Times New Roman", false, FIELD(m_Pfontname)},
        {"Fonts", "PFontSize", 108, 1360, T::Int16Tol, "8", false, FIELD(m_PFontSize)},
        {"Fonts", "PFontBold", 109, 1370, T::YesNo, "N", false, FIELD(m_PFontBold)},
        {"Fonts", "PFontItal", 110, 1380, T::YesNo, "N", false, FIELD(m_PFontItal)},
        {"Fonts", "PForeColour", 111, 1390, T::Int32Tol, "0", false, FIELD(m_PFontColour)},

        // ---- Ruler ----
        {"Ruler", "Monitor", 0, 1400, T::Text, "", false,
         WRITTEN(QStringLiteral("%1x%2").arg(screen().widthPixels()).arg(screen().heightPixels()))},
        {"Ruler", "RuleColour", 75, 1410, T::Int32, "16744576", false, FIELD(m_RuleColour)},
        {"Ruler", "RuleWidth", 76, 1420, T::Int32, "3", false, FIELD(m_RuleWidth)},
        {"Ruler", "RuleJump", 77, 1430, T::Double, "0", false, FIELD(m_RuleJumpDistance)},
        {"Ruler", "ScrollX1", 78, 1440, T::Int32, "0", false, FIELD(m_RuleScrollX1)},
        {"Ruler", "ScrollY1", 79, 1450, T::Int32, "0", false, FIELD(m_RuleVScY1)},
        {"Ruler", "SeeThru", 80, 1460, T::YesNo, "N", false, FIELD(m_RuleSeeThru)},
        {"Ruler", "AutoMoveRuler", 81, 1470, T::YesNo, "Y", false, FIELD(m_AutoMoveRuler)},

        // ---- Batch ----
        {"Batch", "KVXType", 113, 1480, T::Int16Tol, "0", false, FIELD(m_KVXType)},
        {"Batch", "BatchYear", 114, 1490, T::Int16Tol, "1837", false, FIELD(m_iYear)},
        {"Batch", "BatchQtr", 115, 1500, T::Int16Tol, "1", false, FIELD(m_Qtr)},
        {"Batch", "BatchNo", 117, 1510, T::Int16Tol, "1", false, FIELD(m_Batchnumber)},
        {"Batch", "BatchStarted", 118, 1520, T::Date, nullptr, false, FIELD(m_BatchStarted), nullptr,
         [] { return SettingsDate(appClock().today()); }},
        {"Batch", "BatchModified", 119, 1530, T::Date, nullptr, false, FIELD(m_BatchModified), nullptr,
         [] { return SettingsDate(appClock().today()); }},
        {"Batch", "BatchSrceType", 120, 1540, T::Int16Tol, "1", false, FIELD(m_SourceType)},
        {"Batch", "BatchRef", 121, 1550, T::Text, "", false, FIELD(m_SourceRef)},
        {"Batch", "BatchVolFmt", 122, 1560, T::Int16Tol, "1", false, FIELD(m_ivnf)},
        {"Batch", "BatchComment", 123, 1570, T::Text, "", false, FIELD(m_CommentLine)},
        {"Batch", "BatchPage", 124, 1580, T::Text, "1", false, FIELD(m_Page)},
        {"Batch", "BatchLetter", 125, 1590, T::Text, "", false,
         [](Project& p, const QVariant& v) {
             p.setPageLetter(v.toString());
             return true;
         },
         [](const Project& p) { return QVariant(p.m_PageLetter); }},
        {"Batch", "BatchSuffix", 126, 1600, T::Text, "", false,
         [](Project& p, const QVariant& v) {
             p.setPageSuffix(v.toString());
             return true;
         },
         [](const Project& p) { return QVariant(p.m_PageSuffix); }},
        {"Batch", "CreditName", 127, 1610, T::Text, "", false, FIELD(m_CreditName)},
        {"Batch", "CreditEmail", 128, 1620, T::Text, "", false, FIELD(m_CreditEmail)},
        {"Batch", "CreditType", 129, 1630, T::Text, "", false, FIELD(m_CreditType)},
        // Older files kept the batch name here; it is used when the newer key holds none.
        {"Batch", "Batchname", 116, 0, T::Text, "", false,
         [](Project& p, const QVariant& v) {
             // Order 116 follows BatchName (3); an older file's name is used only when the newer
             // key gave none.
             if (p.m_BatchName.isEmpty() && !v.toString().isEmpty())
                 p.setBatchName(v.toString());
             return true;
         },
         nullptr},

        // ---- Files ----
        {"Files", "FilesFolderpath", 0, 730, T::Text, "", false, WRITTEN(p.m_FilesPath.trimmed())},
        {"Files", "DistrictFileVersion", 1, 740, T::Text, "", false,
         [](Project& p, const QVariant& v) {
             // Loaded first of all (order 1) and stored untrimmed; the writer trims it.
             p.m_DistrictVersion = v.toString();
             return true;
         },
         [](const Project& p) { return QVariant(p.m_DistrictVersion.trimmed()); }},
        {"Files", "SuppFile1", 0, 750, T::Text, "", false, WRITTEN(p.m_SuppPaths[1].trimmed())},
        {"Files", "SuppFile2", 0, 760, T::Text, "", false, WRITTEN(p.m_SuppPaths[2].trimmed())},
        {"Files", "SuppFile3", 0, 770, T::Text, "", false, WRITTEN(p.m_SuppPaths[3].trimmed())},
        {"Files", "SuppFile4", 0, 780, T::Text, "", false, WRITTEN(p.m_SuppPaths[4].trimmed())},
        {"Files", "SuppFile5", 0, 790, T::Text, "", false, WRITTEN(p.m_SuppPaths[5].trimmed())},
    };
    // The same list object is returned on every call, so pointers to its rows stay valid for the
    // program's life.
    return keys;
}

#undef FIELD
#undef WRITTEN

// Copies the metadata of every row, write-only and read-only rows included, without their readers
// or writers.
QList<Project::KeyInfo> Project::SettingKeyList()
{
    QList<KeyInfo> list;
    for (const SettingKey& k : settingKeys()) {
        list << KeyInfo{QString::fromLatin1(k.section), QString::fromLatin1(k.key), k.order, k.step,
                        k.suppressible};
    }
    return list;
}

namespace {

// The key's text as the value its member holds; false when the text cannot be used.
bool readValue(KeyType type, const QString& raw, QVariant& out)
{
    double number = 0;
    int whole = 0;
    switch (type) {
    // Only an exact "Y" is true; "y" or "X" read as false.
    case KeyType::YesNo:
        out = raw == QLatin1String("Y");
        return true;
    case KeyType::Case:
        // Example: "Y" reads "U", "N" reads "M", and any other text such as "m" passes through
        // unchanged; writtenValue then saves it upper-cased as "M".
        out = raw == QLatin1String("Y")   ? QStringLiteral("U")
              : raw == QLatin1String("N") ? QStringLiteral("M")
                                          : raw;
        return true;
    case KeyType::Int16:
        // Text out of range fails, so "40000" under an Int16 key sends the key to its default and
        // into the reset list.
        if (!StrictNumber(raw, -32768, 32767, true, number))
            return false;
        out = int(number);
        return true;
    case KeyType::Int32:
        if (!StrictNumber(raw, INT_MIN, INT_MAX, true, number))
            return false;
        out = int(number);
        return true;
    case KeyType::Int16Tol:
        // Unlike the strict kinds, only the leading number counts, within the same 16-bit range.
        if (!TolerantInteger(raw, -32768, 32767, whole))
            return false;
        out = whole;
        return true;
    case KeyType::Int32Tol:
        if (!TolerantInteger(raw, INT_MIN, INT_MAX, whole))
            return false;
        out = whole;
        return true;
    case KeyType::Single:
        // Checked against the float range and stored as float, so the member receives single
        // precision.
        if (!StrictNumber(raw, -FLT_MAX, FLT_MAX, false, number))
            return false;
        out = float(number);
        return true;
    case KeyType::Double:
        if (!StrictNumber(raw, -DBL_MAX, DBL_MAX, false, number))
            return false;
        out = number;
        return true;
    case KeyType::Date: {
        const QDate date = ReadDate(raw);
        // An unreadable date never fails; it quietly becomes today at midnight, so a Date key is
        // never listed as reset.
        out = QDateTime(date.isValid() ? date : appClock().today(), QTime(0, 0));
        return true;
    }
    case KeyType::Text:
    case KeyType::Raw:
        out = raw;
        return true;
    }
    // Not reached for any listed kind.
    return false;
}

QString writtenValue(KeyType type, const QVariant& v)
{
    switch (type) {
    case KeyType::YesNo:
        return yesNo(v.toBool());
    case KeyType::Case:
        return v.toString().toUpper();
    case KeyType::Int16:
    case KeyType::Int32:
    case KeyType::Int16Tol:
    case KeyType::Int32Tol:
        // All four integer kinds are written in plain decimal; the tolerant reading applies only
        // on load.
        return QString::number(v.toInt());
    case KeyType::Single:
        // Single and Double are both written by NumberText, from float and from double
        // respectively.
        return NumberText(v.toFloat());
    case KeyType::Double:
        return NumberText(v.toDouble());
    case KeyType::Date:
        // Only the date part is saved; the midnight time from readValue is dropped.
        return SettingsDate(v.toDateTime().date());
    case KeyType::Text:
    case KeyType::Raw:
        return v.toString();
    }
    return v.toString();
}

} // namespace

// Fills m_ColPercents[layout] from colon-separated text. Example: layout 1 with "3:40" gives 5,
// 40, 5, 5, 5, 5, then 0 for columns 6 to 10. Columns past the text take 5, and every value is
// raised to at least 5.
bool Project::loadPercents(int layout, const QString& value)
{
    QString text = value;
    // Empty text takes the layout's default and does not count as a found percentage key.
    if (text.isEmpty())
        text = QString::fromLatin1(kDefaultPercents[layout]);
    else
        m_ColPercentFound = 1;
    const QStringList parts = text.split(QLatin1Char(':'));
    int percents[11] = {};
    for (int c = 0; c <= 10; ++c) {
        // Columns beyond this layout's layout+5 stay 0.
        if (c >= layout + 5)
            continue;
        int v = 5;
        // A bad part returns false before the copy below, so the layout's earlier percentages stay
        // untouched and the caller retries with the default.
        if (c < parts.size() && !TolerantInteger(parts[c], INT_MIN, INT_MAX, v))
            return false;
        percents[c] = std::max(v, 5);
    }
    // All 11 slots are copied, so unused columns are reset to 0 too.
    std::copy(percents, percents + 11, m_ColPercents[layout]);
    return true;
}

// Always writes 11 parts, with 0 beyond the layout's columns. Layout 1 at defaults gives
// "5:20:30:30:5:10:0:0:0:0:0".
QString Project::percentText(int layout) const
{
    QStringList parts;
    for (int c = 0; c <= 10; ++c)
        parts << QString::number(c < layout + 5 ? m_ColPercents[layout][c] : 0);
    return parts.join(QLatin1Char(':'));
}

// Reads older pixel-style widths into m_ColWidths[layout] and counts positive ones in iwCount,
// which decides whether v9Setup converts them.
bool Project::loadOlderWidths(int layout, const QString& value)
{
    const QStringList parts = value.split(QLatin1Char(':'));
    // An empty value splits into one empty part, so it and any single value are ignored without
    // error.
    if (parts.size() < 2)
        return true;
    int widths[11] = {};
    // Example: "100:200" gives last=1 and fills columns 0 and 1; more than 11 parts are cut at
    // column 10.
    const int last = std::min(int(parts.size()) - 1, 10);
    for (int c = 0; c <= last; ++c) {
        // Every part is parsed into the local array first, so one bad part leaves m_ColWidths and
        // iwCount unchanged.
        if (!TolerantInteger(parts[c], -32768, 32767, widths[c]))
            return false;
    }
    for (int c = 0; c <= last; ++c) {
        m_ColWidths[layout][c] = widths[c];
        if (widths[c] > 0)
            ++iwCount;
    }
    return true;
}

// Prefers the file under the current name, then the older "Quillo.ini". When neither exists, the
// current name is returned so a new file is created there.
QString Project::SettingsFilePath() const
{
    const QString current = BuildPath(m_DataPath, iniName());
    if (FileExists(current))
        return current;
    const QString older = BuildPath(m_DataPath, QStringLiteral("Quillo.ini"));
    return FileExists(older) ? older : current;
}

// Loads every key with an order above 0, in ascending order, applying defaults and after-hooks. It
// returns false only when an existing file cannot be opened.
bool Project::GetRegistryValues()
{
    const QString path = SettingsFilePath();
    // A missing file is started with the empty section headers at the returned path.
    if (!FileExists(path)) {
        for (const char* section : kSections)
            WriteProfileSection(QString::fromLatin1(section), QString(), path);
    } else if (IniLineCount() <= 0 && !OpenINI(path)) {
        return false;
    }
    // The Files folder defaults to a subfolder of the data path when none is set.
    if (m_FilesPath.isEmpty())
        m_FilesPath = BuildPath(m_DataPath, QStringLiteral("Files"));

    QList<const SettingKey*> order;
    for (const SettingKey& k : settingKeys()) {
        if (k.order > 0)
            order << &k;
    }
    // Stable, so rows with equal order keep their table order.
    std::stable_sort(order.begin(), order.end(),
                     [](const SettingKey* a, const SettingKey* b) { return a->order < b->order; });

    LoadContext ctx;
    // Both counters are cleared before loading, so loadOlderWidths, loadPercents and the
    // ColPercent9 hook see only this load's keys.
    iwCount = 0;
    m_ColPercentFound = 0;
    for (const SettingKey* k : order) {
        const QString section = QString::fromLatin1(k->section);
        const QString key = QString::fromLatin1(k->key);
        const QString def = k->defaultText();
        // The row's default is passed in, so an absent key yields the default text, and that text
        // is what ctx.raw records.
        const QString raw = GetProfileString(path, section, key, def);
        ctx.raw.insert(key, raw);
        QVariant value;
        // Either the kind's conversion or the row's own reader can reject the text.
        if (!readValue(k->type, raw, value) || !k->load(*this, value)) {
            // An unreadable value takes the key's default; the user is told once, after loading.
            ctx.reset << QStringLiteral("[%1] %2=%3").arg(section, key, raw);
            // The default is converted with the same kind; if even that fails, the member keeps
            // the value it held before.
            if (readValue(k->type, def, value))
                k->load(*this, value);
        }
        // Runs whether the value was read or reset.
        if (k->after)
            k->after(*this, ctx);
    }

    // No name is kept as none; a name that could reach outside the save folder is built again.
    if (!m_BatchName.isEmpty() && !IsSafeBatchName(m_BatchName))
        m_BatchName = BuildBatchName();

    // One message lists every reset key; loading still counts as a success.
    if (!ctx.reset.isEmpty()) {
        AppMsgBox(
            QStringLiteral("Some values in the settings file ") + path +
                QStringLiteral(" could not be read and have been reset to their defaults:\n") +
                ctx.reset.join(QLatin1Char('\n')) +
                QStringLiteral("\nQuillo will carry on; the corrected values are saved when it closes."),
            Prompter::Exclamation, AppTitle);
    }
    return true;
}

// Rebuilds the whole in-memory image from the current members, writing every row with a step and a
// writer in ascending step. If any write does not add exactly one line, the previous lines are put
// back.
void Project::SetRegistryValues()
{
    // The copy/paste window's list and place, when it exists.
    const MainWindowHooks& window = mainWindow();
    if (window.HasCopyPaste()) {
        m_PasteList = window.CopyPasteList();
        // The list is always taken, but the position only when the copy/paste option is on;
        // otherwise the stored position is kept.
        if (m_CopyPaste) {
            // lround rounds halves away from zero, so 120.5 becomes 121.
            m_PasteX = int(std::lround(window.CopyPasteLeft()));
            m_PasteY = int(std::lround(window.CopyPasteTop()));
            m_PasteW = int(std::lround(window.CopyPasteWidth()));
        }
    }

    struct Line
    {
        int step;
        QString section, key, value;
    };
    QList<Line> lines;
    // Read-only rows (step 0) and rows without a writer are skipped, which is how older keys such
    // as Password drop out of the file.
    for (const SettingKey& k : settingKeys()) {
        if (k.step > 0 && k.save)
            lines << Line{k.step, QString::fromLatin1(k.section), QString::fromLatin1(k.key),
                          writtenValue(k.type, k.save(*this))};
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.step < b.step; });

    // Every value is known before the image is touched, and the old image comes back when the new one does
    // not hold every line, so a failed rebuild never replaces good settings.
    const QStringList previous = IniLines();
    // Always the current file name, even when the settings were loaded from the older name.
    const QString path = BuildPath(m_DataPath, iniName());
    ResetINI();
    for (const char* section : kSections)
        WriteProfileSection(QString::fromLatin1(section), QString(), path);
    SettingsStore& store = settingsStore();
    // These two values go to the separate settings store, not into the image.
    store.setValue(QStringLiteral("Quillo"), QStringLiteral("Startup"), QStringLiteral("App.Path"),
                   m_ProgramFolder);
    store.setValue(QStringLiteral("Quillo"), QStringLiteral("Startup"), QStringLiteral("AppVersion"),
                   VersionText());
    int failedStep = 0;
    for (const Line& line : lines) {
        const int before = IniLineCount();
        WriteProfileString(path, line.section, line.key, line.value);
        // In a freshly reset image each new key must add exactly one line; any other change stops
        // the writes and records that step.
        if (IniLineCount() != before + 1) {
            failedStep = line.step;
            break;
        }
    }
    if (failedStep != 0) {
        ResetINI();
        // The lines captured before the reset are reinserted, and the message reports the step
        // that failed.
        for (const QString& old : previous)
            InsertLine(old, 0);
        AppMsgBox(
            QStringLiteral("Error 0 (the settings could not be rebuilt; the previous settings are kept) "
                           "in SetRegistryValues, Line ") +
                QString::number(failedStep),
            Prompter::OkOnly, AppTitle);
    }
}

// SetSuppPaths runs before loading, and the batch number and column layout are reset first.
// BatchNo then overwrites the number, while m_ColLayout stays 0 until setColType. The fields after
// the load are set the same way whatever the file held.
void Project::Setup()
{
    SetSuppPaths();
    m_Batchnumber = -1;
    m_ColLayout = 0;
    GetRegistryValues();
    m_WrongPageletter = false;
    m_GreyScale = false;
    m_DistValidate = true;
    m_PageValidate = true;
    ClearHeadLines();
    m_ScanOn = false;
}

// Maps 6 to 10 columns to layouts 1 to 5; for example, 8 columns gives layout 3, whose percentages
// come from ColPercent8.
void Project::setColType(int iNumCols)
{
    if (iNumCols >= 6 && iNumCols <= 10)
        m_ColLayout = iNumCols - 5;
    else
        AppMsgBox(QStringLiteral("Invalid number of columns=") + QString::number(iNumCols), Prompter::OkOnly,
                  AppTitle);
}

int Project::ColWidth(int colNumber) const
{
    // Returns -1 while no layout is chosen (layout 0) or for a column outside 0 to 10.
    if (m_ColLayout <= 0 || colNumber < 0 || colNumber > 10)
        return -1;
    return gridLayout().PercentToWidth(m_ColPercents[m_ColLayout][colNumber]);
}

int Project::ColPercent(int colNumber) const
{
    if (colNumber < 0 || colNumber > 10)
        return 0;
    // Unlike ColWidth, layout 0 is allowed and reads row 0.
    return m_ColPercents[m_ColLayout][colNumber];
}

// Captures the grid's current column widths as percentages of the chosen layout and then rebuilds
// the settings image.
void Project::RememberCols()
{
    const MainWindowHooks& window = mainWindow();
    const GridLayoutInfo& layout = gridLayout();
    const int cols = window.GridCols();
    // Nothing is recorded for grids of fewer than 5 columns, when restoring widths is off, or
    // while no layout is chosen.
    if (cols < 5 || !m_RestoreColWidth || m_ColLayout <= 0)
        return;
    const int volume = layout.GetVolumeColumn();
    for (int i = 0; i < cols && i <= 10; ++i) {
        const int width = window.GridColWidth(i);
        // A zero-width volume column is skipped, so its stored percent survives being hidden.
        if (width == 0 && i == volume)
            continue;
        int p = layout.WidthToPercent(width);
        // When the volume is shown inside the district column, the district's share excludes it;
        // for example, a district at 30% with volume at 10% stores 20%.
        if (i == layout.colDistrict() && VolInDist() && volume >= 0 && volume <= 10)
            p -= m_ColPercents[m_ColLayout][volume];
        m_ColPercents[m_ColLayout][i] = p;
    }
    // Every key is rewritten, not only the column percentages.
    SetRegistryValues();
}

// Saving the project currently means recording the columns, which also rebuilds the settings
// image.
void Project::SaveProject()
{
    RememberCols();
}

// Converts older widths into percentages for all six layouts, but only when some width was loaded
// and no percentage key zeroed iwCount.
void Project::v9Setup()
{
    if (iwCount <= 0)
        return;
    const GridLayoutInfo& layout = gridLayout();
    for (int t = 0; t <= 5; ++t) {
        for (int c = 0; c <= 10; ++c) {
            const int width = m_ColWidths[t][c];
            // A zero width, or any width that converts below 5%, becomes 5, the same floor
            // loadPercents uses.
            m_ColPercents[t][c] = width != 0 ? std::max(layout.WidthToPercent(width), 5) : 5;
        }
    }
    // Cleared so the conversion runs only once per load.
    iwCount = 0;
}
