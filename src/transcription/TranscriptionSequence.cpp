// The surname-sequence check of a grid row and the per-row do-not-validate marks.

#include "Transcription.h"

#include "GridControl.h"
#include "Project.h"
#include "SurnameSequence.h"
#include "ValidationExceptions.h"

std::shared_ptr<ValidationExceptions> Transcription::makeValidationMarks()
{
    // Each call returns a new, empty set of marks.
    return std::make_shared<ValidationExceptions>();
}

bool Transcription::InSequence(int lRow)
{
    // Rows outside 1 to Rows()-1, blank surnames and marker rows all pass. The first data row, row
    // 2, has no row above it to compare with, so it passes too.
    if (lRow < 1 || lRow >= grid().Rows())
        return true;
    const QString& surname = cellText(lRow, colSurname);
    if (QStringView(surname).trimmed().isEmpty() || surname.startsWith(QLatin1Char('#')) ||
        surname.startsWith(QLatin1Char('+')))
        return true;
    if (lRow - 1 < 2)
        return true;
    // Without a forename column both forenames are empty, and only the surnames decide.
    const QString forenames = colForename > 0 ? cellText(lRow, colForename) : QString();
    const QString prevForenames = colForename > 0 ? cellText(lRow - 1, colForename) : QString();
    // Compares with the row directly above, whatever that row holds.
    return SurnameSequence::InSequence(surname, forenames, cellText(lRow - 1, colSurname), prevForenames);
}

void Transcription::ClearValidation()
{
    // Drops every row's marks; the project's validate settings are left as they are.
    m_validationMarks->ClearValidation();
}

bool Transcription::IsDistrictValidated(int lRow)
{
    return m_validationMarks->GetValidationFlag(lRow, ValidationExceptions::DistrictFlag);
}

bool Transcription::IsPageValidated(int lRow)
{
    return m_validationMarks->GetValidationFlag(lRow, ValidationExceptions::PageFlag);
}

void Transcription::SetDistrictNotValidated(int lRow)
{
    // The per-row do-not-validate mark is set and the project's district validation is turned off
    // together.
    m_validationMarks->SetValidationFlag(lRow, ValidationExceptions::DistrictFlag, true);
    project().setDistValidate(false);
}

void Transcription::SetPageNotValidated(int lRow)
{
    m_validationMarks->SetValidationFlag(lRow, ValidationExceptions::PageFlag, true);
    project().setPageValidate(false);
}

void Transcription::SetDistrictValidated(int lRow)
{
    // Clears the row's mark and turns the project's district validation back on, even if other
    // rows are still marked.
    m_validationMarks->SetValidationFlag(lRow, ValidationExceptions::DistrictFlag, false);
    project().setDistValidate(true);
}

void Transcription::SetPageValidated(int lRow)
{
    m_validationMarks->SetValidationFlag(lRow, ValidationExceptions::PageFlag, false);
    project().setPageValidate(true);
}

void Transcription::UpdateValidation(int lRow, bool bInsert)
{
    // Shifts the marks below lRow down on an insert or up on a removal. InsertRow passes true,
    // DeleteRow false.
    m_validationMarks->UpdateValidation(lRow, bInsert);
}
