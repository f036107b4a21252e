// The header form's checks: the rule that enables OK, the volume number format against the year, the
// credit colours, the page, year and batch checks, the submitter ID and the conversion warnings.
#include "frmHeader.h"

#include "Clock.h"
#include "CommonRoutines.h"
#include "HeaderChangeWarnings.h"
#include "Project.h"
#include "ProjectConversions.h"
#include "Prompter.h"
#include "clsEvents.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kDisabledCaption = QStringLiteral("Some details are incomplete or invalid");
const QString kOkCaption = QStringLiteral("Ok - Start Transcribing");
const QString kSaveContinueCaption = QStringLiteral("Save and Continue Transcribing");

// The first year the grid has no layout for.
constexpr int FirstYearRefused = 1999;
constexpr int FirstYear = 1837;

bool allDigits(const QString& text)
{
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !text.isEmpty();
}

} // namespace

void frmHeader::DisableOk()
{
    m_cbOk->setEnabled(false);
    m_cbOk->setText(kDisabledCaption);
}

void frmHeader::UpdateOkButton()
{
    DisableOk();
    CheckVolumeFormat();

    // The submitter ID and the password come together or not at all.
    if (trimmed(tbPassword).isEmpty() != trimmed(tbSubmitterID).isEmpty())
        return;
    if (trimmed(tbName).isEmpty() || trimmed(tbSyndicate).isEmpty() || trimmed(tbSourceRef).isEmpty())
        return;
    if (ListIndex(cboEvent) < 0)
        return;
    const int credits = int(!trimmed(tbCreditName).isEmpty()) + int(!trimmed(tbCreditEmail).isEmpty()) +
                        int(!trimmed(tbCreditType).isEmpty());
    const bool creditOk = credits == 0 || credits == 3;

    const QString year = trimmed(tbYear);
    if (year.size() != 4 || !allDigits(year))
        return;
    // Up to the current year, and never a year the grid cannot lay out: OK can be reached without the year
    // box losing the focus (keyboard activation, a button that takes no focus).
    const int value = year.toInt();
    if (value < FirstYear || value > appClock().today().year() || value >= FirstYearRefused)
        return;
    if (value < Project::FirstYearNoQtrs && ListIndex(cboQuarter) < 0)
        return;
    if (ListIndex(cboSource) < 0)
        return;
    if (!box(tbBatch)->isHidden() && trimmed(tbBatch).isEmpty())
        return;
    if (trimmed(tbPage).isEmpty() || list(cboVNF)->currentText().isEmpty() || trimmed(tbPageLetter).isEmpty())
        return;
    if (!creditOk)
        return;

    m_cbOk->setText(m_editMode ? kSaveContinueCaption : kOkCaption);
    m_cbOk->setEnabled(true);
    // An edited batch keeps the date it was created; only a new batch is created today.
    if (!m_editMode)
        setCaption(lblCreated, today());
    setCaption(lblUpdated, today());
}

void frmHeader::CheckVolumeFormat()
{
    const int format = ListIndex(cboVNF);
    if (format <= 0)
        return;
    const int year = yearValue();
    int expected = 0;
    QString message;
    if (year >= 1993) {
        if (year == 1993 && ListIndex(cboEvent) == 2) {
            expected = 1;
            message = QStringLiteral("1993 Marriage format should be 99");
        } else {
            expected = 3;
            message = QStringLiteral("After 1992 the format should be 999");
        }
    } else if (year >= 1974) {
        expected = 1;
        message = QStringLiteral("In Qtr 2 1974 the format changed to 99");
    } else if (year >= 1852) {
        expected = 0;
        message = QStringLiteral("From 1852 until 1974 the only allowable format is 9z");
    } else {
        // Before 1852 numbers and Roman numerals are both found; three digits only questioned.
        if (format == 3)
            AppMsgBox(QStringLiteral("Warning - Pre 1852 the format should normally be XX or 99"),
                      Prompter::Exclamation, AppTitle);
        return;
    }
    if (format == expected)
        return;
    BeepIfOn();
    AppMsgBox(message, Prompter::Exclamation, AppTitle);
    selectList(list(cboVNF), expected);
}

void frmHeader::ColourCredit()
{
    const QLineEdit* const credit[] = {box(tbCreditName), box(tbCreditEmail), box(tbCreditType)};
    bool any = false;
    for (const QLineEdit* e : credit)
        any = any || !e->text().isEmpty();
    for (TextBox b : {tbCreditName, tbCreditEmail, tbCreditType}) {
        if (BackColour(box(b)) == FocusBackColour)
            continue;
        setBackColour(box(b), any ? RequiredBackColour : WindowColour());
    }
}

bool frmHeader::tbPage_Validate()
{
    const QString page = trimmed(tbPage);
    if (page.isEmpty())
        return false;
    if (page.at(0) >= QLatin1Char('0') && page.at(0) <= QLatin1Char('9'))
        return false;
    AppMsgBox(QStringLiteral("The first character must be numeric"), Prompter::Exclamation, AppTitle);
    return true;
}

void frmHeader::tbYear_LostFocus()
{
    if (eventsOff())
        return;
    const QString year = trimmed(tbYear);
    if (year.isEmpty())
        return;
    QString message;
    if (year.size() == 4) {
        const int value = year.toInt();
        if (!allDigits(year) || value < FirstYear || value > appClock().today().year())
            message = QStringLiteral("Invalid Year");
        else if (value >= FirstYearRefused)
            message = QStringLiteral("This version of Quillo cannot process years beyond 1998");
    } else {
        message = QStringLiteral("Invalid Year");
    }
    if (message.isEmpty()) {
        ShowBatchID();
        return;
    }
    // The message and the way back to the year box come after the focus change is over, and not at all
    // when the click that took the focus away has ended the form (Cancel, OK).
    QTimer::singleShot(0, this, [this, message] {
        if (m_HeaderResult != hrNone)
            return;
        AppMsgBox(message, Prompter::Critical, AppTitle);
        box(tbYear)->setFocus(Qt::OtherFocusReason);
    });
}

void frmHeader::tbBatch_LostFocus()
{
    const QString batch = trimmed(tbBatch);
    if (batch.isEmpty())
        return;
    int value = 0;
    ProjectConversions::TolerantInteger(batch, -32768, 32767, value);
    if (value >= 1) {
        m_project.setBatchnumber(value);
        return;
    }
    QTimer::singleShot(0, this, [this] {
        if (m_HeaderResult != hrNone)
            return;
        AppMsgBox(QStringLiteral("Batch number must be at least 1"), Prompter::Exclamation, AppTitle);
        box(tbBatch)->setFocus(Qt::OtherFocusReason);
    });
}

bool frmHeader::CheckSubmitterID()
{
    static const QString allowed = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_");
    const QString id = Text(tbSubmitterID).toUpper();
    for (QChar c : id) {
        if (allowed.contains(c))
            continue;
        // A plain box of its own, not one of the program's warnings.
        prompter().messageBox(
            QStringLiteral("SubmitterId can only contain the characters A to Z, a to z, 0 to 9, -_"),
            Prompter::OkOnly, AppTitle);
        box(tbSubmitterID)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void frmHeader::WarnEventChange()
{
    if (ListIndex(cboEvent) < 0)
        return;
    const QString message = HeaderChangeWarnings::EventChange(m_project, ListIndex(cboEvent) + 1);
    if (!message.isEmpty())
        AppMsgBox(message, Prompter::Exclamation, AppTitle);
}

void frmHeader::WarnYearChange()
{
    if (ListIndex(cboEvent) < 0)
        return;
    bool ok = false;
    int year = trimmed(tbYear).toInt(&ok);
    if (!ok)
        year = 0;
    const int quarter = year < Project::FirstYearNoQtrs ? ListIndex(cboQuarter) + 1 : 0;
    const QString message =
        HeaderChangeWarnings::YearChange(m_project, ListIndex(cboEvent) + 1, year, quarter);
    if (!message.isEmpty())
        AppMsgBox(message, Prompter::Exclamation, AppTitle);
}
