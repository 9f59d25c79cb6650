#pragma once

#include "tools/datafile.h"

#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>

// The line that tells of the data files found changed behind the program's
// back (a sync tool's version merged with conflicts, a file found emptied or
// cut): it names the file, the days and the copy kept, and shows the whole
// text when clicked. It never takes the focus, so that a file changed while
// the user types costs no key; hidden while there is nothing to tell.
class TFileNotice final : public QPushButton
{
    Q_OBJECT

public:
    explicit TFileNotice(QWidget *parent);

    void Add(const QList<TFileConflict> &conflicts);
    // The whole text of what the line tells, which it no longer shows;
    // empty when it tells nothing.
    QString TakeText();

private:
    void Open();

    QStringList m_messages;
};
