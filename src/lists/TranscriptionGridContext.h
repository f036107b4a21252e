#pragma once

#include "ListGridContext.h"

class Transcription;

// The district checks' view of the real batch grid: the cell being edited, the volume column, the
// "do not validate" marks and the wildcard checks of the transcription object.
class TranscriptionGridContext : public ListGridContext
{
public:
    explicit TranscriptionGridContext(Transcription& transcription);

    int CurrentRow() const override;
    int CurrentColumn() const override;
    int GetVolumeColumn() const override;
    QString GetVolumeCode(int lRow) const override;
    QString DistrictText(int lRow) const override;
    bool IsDistrictValidated(int lRow) const override;
    bool CheckString(const QString& aString) override;
    bool ValidateWildCards(const QString& sText) override;
    bool SaveRunning() const override;
    bool IfCellChanged() const override;

private:
    Transcription* m_transcription;
};
