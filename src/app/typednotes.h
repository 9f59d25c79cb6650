#pragma once

#include "calendar/store/diary.h"

class QTextDocument;

// The day's text as a notes box holds it while the user types, read the
// way QTextDocument::toPlainText reads it.
class TTypedNotes final : public TTypedDayText
{
public:
    explicit TTypedNotes(const QTextDocument &document)
        : m_document(document)
    {}

    QString WholeText() const override;
    // Reads only the characters asked for, however long the text.
    QString TextStart(qsizetype length) const override;

private:
    const QTextDocument &m_document;
};
