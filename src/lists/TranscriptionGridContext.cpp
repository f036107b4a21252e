/*
 * Answers the district checks from the batch grid. The current cell and the save flag come from
 * the program's globals (lCurRow, iCurCol, bSaveRunning). Every other answer is forwarded to the
 * Transcription passed at construction. Only a pointer to it is kept, so it must outlive this
 * context.
 */
#include "TranscriptionGridContext.h"

#include "Change_Monitor.h"
#include "DataEntryGlobals.h"
#include "GridControl.h"
#include "Transcription.h"

TranscriptionGridContext::TranscriptionGridContext(Transcription& transcription)
    : m_transcription(&transcription)
{}

int TranscriptionGridContext::CurrentRow() const
{
    return lCurRow;
}

int TranscriptionGridContext::CurrentColumn() const
{
    return iCurCol;
}

int TranscriptionGridContext::GetVolumeColumn() const
{
    return m_transcription->GetVolumeColumn();
}

QString TranscriptionGridContext::GetVolumeCode(int lRow) const
{
    return m_transcription->GetVolumeCode(lRow);
}

QString TranscriptionGridContext::DistrictText(int lRow) const
{
    // The district text is read straight from the grid, in the transcription's colDistrict column.
    return m_transcription->grid().TextMatrix(lRow, m_transcription->colDistrict);
}

bool TranscriptionGridContext::IsDistrictValidated(int lRow) const
{
    return m_transcription->IsDistrictValidated(lRow);
}

bool TranscriptionGridContext::CheckString(const QString& aString)
{
    return m_transcription->CheckString(aString);
}

bool TranscriptionGridContext::ValidateWildCards(const QString& sText)
{
    return m_transcription->ValidateWildCards(sText);
}

bool TranscriptionGridContext::SaveRunning() const
{
    return bSaveRunning;
}

bool TranscriptionGridContext::IfCellChanged() const
{
    // The question is answered by the transcription's change monitor, not by this context.
    return m_transcription->changeMonitor().IfCellChanged();
}
