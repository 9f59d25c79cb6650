#pragma once

#include "tools/atomicfile.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// The diary's data files (the month files, "Annual.data", "ToDo.data",
// "Phone.data") are held in memory and written back whole, while another
// program (a sync tool, an editor, the diary open on a second machine) may
// change one meanwhile. Its version must not vanish under ours: the program
// remembers, for each data file, the size and a hash of what it last read
// from or wrote to it, and the one writer below compares the file on disk
// with that before replacing it. Nothing is merged.

// A data file found changed behind the program's back, and where the
// version found on disk was kept.
struct TFileConflict
{
    QString FileName;
    QString KeptAs;

    // Names the file and the copy, for the user.
    QString Message() const;
};

// The conflicts that writes met, for the main window to show. A write that
// meets one still succeeds (nothing is lost), so it is no error.
class TFileConflicts : public QObject
{
    Q_OBJECT

public:
    void Add(TFileConflict conflict);
    // The conflicts met since the last call, oldest first.
    QList<TFileConflict> Take();

signals:
    // A write met a conflict. It is emitted in the middle of that write (and
    // of the store's work around it): connect with Qt::QueuedConnection and
    // Take() in the slot, so that the message shows once the store is done
    // and one message covers the files of one save.
    void Raised();

private:
    QList<TFileConflict> m_pending;
};

// The program's one list of conflicts.
TFileConflicts &DataFileConflicts();

// Reads a data file that the program keeps in memory to write it back
// later, and remembers what it found (also that there was no file).
// Nothing when the file does not exist; EFileError when it cannot be read.
// Only the holder of a file's copy reads it so: code that only looks (the
// search, the report) reads with ReadFileIfExists or TIniText::FromFile,
// or a change it saw would no longer count as another program's.
std::optional<QByteArray> ReadDataFile(const QString &path, qint64 limit = DataFileSizeLimit);

// Replaces a data file as a whole through WriteFileAtomically and remembers
// what it wrote. When the file on disk is neither what the program last
// read or wrote there nor the new data (another program changed it, or the
// program never read it), that version is first kept beside it as
// "<name>.conflict-<yyyymmdd-hhmmss>" and a conflict goes to
// DataFileConflicts(). EFileError naming the file and the cause when the
// file cannot be written, or when its changed version cannot be kept: the
// file is then left as it is.
void WriteDataFile(const QString &path, const QByteArray &data);

// Removes a data file the program wrote and holds nothing any more, but
// only while the file on disk is what the program last wrote or read
// there: a version another program changed stays. Returns whether the file
// is gone; EFileError when it could not be removed.
bool RemoveDataFileIfUnchanged(const QString &path);
