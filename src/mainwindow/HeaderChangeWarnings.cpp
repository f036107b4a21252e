/*
 * Builds the warning texts shown when a batch's header changes its event or its period. Both
 * functions read the stored header from Project (its event letter, year, quarter and threshold
 * quarters) and compare it with the proposed values. Each returns an empty string when no case
 * applies. Otherwise it joins the lines with CR LF and ends with a request to confirm.
 */
#include "HeaderChangeWarnings.h"

#include "Project.h"

namespace {

// The line break that joins every part of a message, matching the \r\n already inside
// DeathEventLines.
const QString CrLf = QStringLiteral("\r\n");

// The shared opening of the births-to-deaths and marriages-to-deaths warnings; those cases append
// their last sentence directly after it.
const QString DeathEventLines =
    QStringLiteral("Converting to Death Event will result in problems in any data already entered in this "
                   "batch.\r\nThe field, Age at Death,or , Date of Birth will be blank.");

QString number(int value)
{
    return QString::number(value);
}

} // namespace

// The text is chosen by the new event and the stored event letter. For example, stored "M" with a
// year before Project::MothersYear and newEvent 1 takes the second births branch. A stored letter
// with no branch under the new event, such as "M" for newEvent 3, leaves the message empty. So
// does any newEvent other than 1 to 3.
QString HeaderChangeWarnings::EventChange(const Project& project, int newEvent)
{
    // Every branch below tests only this letter and year, plus the project's quarter values.
    const QString old = project.KVXLetter();
    const int year = project.iYear();
    QString message;
    switch (newEvent) {
    case 1:
        if (old == QLatin1String("D")) {
            message = QStringLiteral("Converting from Deaths to Births can result in Data Loss") + CrLf +
                      QStringLiteral("If you have already entered data then the Age at Death or Date of "
                                     "Birth details will be lost.");
        } else if (old == QLatin1String("M") && year < Project::MothersYear) {
            message =
                QStringLiteral("Converting from Pre-1912 Marriages to Births can cause data corruption.") +
                CrLf +
                QStringLiteral("If the Births are Pre-1912 then any data already entered will convert "
                               "correctly.") +
                CrLf +
                QStringLiteral("If the Births are Post-1911 then any data already entered will have the "
                               "Mother's Name blank.");
        } else if (old == QLatin1String("M")) {
            // This text is built from Project::MothersYear, Project::SpouseYear and MomsQtr, so it
            // follows those values rather than fixed years.
            message = QStringLiteral("Converting from Post-") + number(Project::MothersYear) +
                      QStringLiteral(" Qtr") + number(project.MomsQtr()) +
                      QStringLiteral(" Marriages to Births can cause data corruption.") + CrLf +
                      QStringLiteral("If the Births are Pre-") + number(Project::SpouseYear) +
                      QStringLiteral(" then any data entered as SpouseName will be lost.") + CrLf +
                      QStringLiteral("If the Births are Post-") + number(Project::MothersYear) +
                      QStringLiteral(" then any data entered as SpouseName will appear as Mother's Name.");
        }
        break;
    case 2:
        if (old == QLatin1String("B")) {
            message = DeathEventLines;
            // From births, the sentence about Mother's Name is added only when the stored year is
            // at or after Project::MothersYear; from marriages, the Spouse's Name sentence uses
            // Project::SpouseYear in the same way.
            if (year >= Project::MothersYear)
                message += QStringLiteral("The field Mother's Name will be lost.");
        } else if (old == QLatin1String("M")) {
            message = DeathEventLines;
            if (year >= Project::SpouseYear)
                message += QStringLiteral("The field Spouse's Name will be lost.");
        } else if (old == QLatin1String("D")) {
            // For deaths to deaths, the text names the Date of Birth quarter from DoBQtr.
            message = QStringLiteral("Death entries prior to 1969 Q") + number(project.DoBQtr()) +
                      QStringLiteral(" held a field Age at Death, from then this") + CrLf +
                      QStringLiteral("was replaced with Date of Birth.  If you go from one year range to the "
                                     "other then") +
                      CrLf + QStringLiteral("the field will contain incorrect values.");
        }
        break;
    case 3:
        // For births to marriages, the text depends on the stored year against
        // Project::MothersYear: at or after it, the text warns about Mother's Name entries; before
        // it, about a blank Spouse's Name.
        if (old == QLatin1String("B") && year >= Project::MothersYear) {
            message =
                QStringLiteral("Converting from Post-1910 Births to Marriages can cause data corruption.") +
                CrLf +
                QStringLiteral("If the Marriages are Pre-1912 then any data entered as Mother's Name will be "
                               "lost.") +
                CrLf +
                QStringLiteral("If the Marriages are Post-1911 then any data entered as Mother's Name will "
                               "appear as Spouse's Name.");
        } else if (old == QLatin1String("B")) {
            message =
                QStringLiteral("Converting from Pre-1911 Births to Marriages can cause data corruption.") +
                CrLf +
                QStringLiteral("If the Marriages are Pre-1912 then any data already entered will convert "
                               "correctly.") +
                CrLf +
                QStringLiteral("If the Marriages are Post-1911 then any data already entered will have the "
                               "Spouse's Name blank.");
        }
        break;
    default:
        break;
    }
    // An empty result goes back unchanged so the caller can tell that no warning is needed; only a
    // real message gets the closing request.
    if (message.isEmpty())
        return message;
    return message + CrLf + QStringLiteral("Please be sure that you really want to do this.");
}

// Compares the stored period with the proposed one against the new event's threshold, then
// describes the column that appears or disappears. An unknown event returns empty before any text
// is built.
QString HeaderChangeWarnings::YearChange(const Project& project, int newEvent, int newYear, int newQuarter)
{
    const int oldYear = project.iYear();
    const int oldQuarter = project.Qtr();
    // threshold and quarter give the first period, as year and quarter, that fromThreshold counts
    // as on or after the threshold.
    int threshold = 0;
    int quarter = 0;
    switch (newEvent) {
    case 1:
        threshold = Project::MothersYear;
        quarter = project.MomsQtr();
        break;
    case 2:
        threshold = Project::DoBYear;
        quarter = project.DoBQtr();
        break;
    case 3:
        threshold = Project::SpouseYear;
        quarter = project.SpouseQtr();
        break;
    default:
        return QString();
    }
    // The grid's columns follow the period, not the year alone: births gain the mother's name from the
    // September quarter of 1911, so 1911 June to September crosses, while 1911 March to 1910 does not.
    const auto fromThreshold = [threshold, quarter](int year, int qtr) {
        return year > threshold || (year == threshold && qtr >= quarter);
    };
    // Only a change of side counts. With threshold T and quarter 3, an old period of T quarter 2
    // gives false and a new one of T quarter 3 gives true, so a warning is built. A move from T
    // quarter 3 to T+1 quarter 1 is true on both sides and returns empty.
    const bool crossing = fromThreshold(newYear, newQuarter) != fromThreshold(oldYear, oldQuarter);
    if (!crossing)
        return QString();

    const QString when = QStringLiteral("Quarter ") + number(quarter) + QLatin1Char(' ') + number(threshold);
    // The shared ending of the births and marriages texts; each case appends "be lost." or "be
    // blank.".
    const QString afterConversion =
        CrLf + QStringLiteral("If you have entered any data already in this batch then after") + CrLf +
        QStringLiteral("conversion those names will ");
    QString message;
    switch (newEvent) {
    case 1:
        // When project.Mother() is true, the text says the names will be lost; otherwise it says
        // the new field will be blank.
        message = project.Mother() ? QStringLiteral("Births prior to ") + when +
                                         QStringLiteral(" do not have the field - Mother's Name.") +
                                         afterConversion + QStringLiteral("be lost.")
                                   : QStringLiteral("Births from ") + when +
                                         QStringLiteral(" have an additional field - Mother's Name.") +
                                         afterConversion + QStringLiteral("be blank.");
        break;
    case 2:
        message = QStringLiteral("Deaths prior to ") + when + QStringLiteral(" had a field - Age at Death.") +
                  CrLf + QStringLiteral("From then this was replaced with Date of Birth.") + CrLf +
                  QStringLiteral("If you change from one year range to the other then this field") + CrLf +
                  QStringLiteral("may contain incorrect information.");
        break;
    default:
        // Only event 3 reaches here, since the first switch returned for every other value;
        // project.Spouse() chooses lost or blank in the same way as for births.
        message = project.Spouse() ? QStringLiteral("Marriages prior to ") + when +
                                         QStringLiteral(" do not have the field - Spouse's Name.") +
                                         afterConversion + QStringLiteral("be lost.")
                                   : QStringLiteral("Marriages from ") + when +
                                         QStringLiteral(" have an additional field - Spouses's Name.") +
                                         afterConversion + QStringLiteral("be blank.");
        break;
    }
    // The note about later years is added when either the old or the new year is past 1992.
    if (newYear > 1992 || oldYear > 1992) {
        message += CrLf + QStringLiteral("All years after 1992 have unusual fields and the only columns") +
                   CrLf + QStringLiteral(" likely to convert correctly are Surname & Forenames.");
    }
    // Unlike EventChange, the closing request here follows an empty line.
    return message + CrLf + CrLf + QStringLiteral("Please be sure that you really want to do this!");
}
