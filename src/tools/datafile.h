#pragma once

#include "tools/atomicfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The diary's data files (the month files, "Annual.data", "ToDo.data",
// "Phone.data") are held in memory and written back whole, while another
// program (a sync tool, an editor, the diary open on a second machine) may
// change one meanwhile. Its version must not vanish under ours: the program
// remembers, for each data file, what it last read from or wrote to it (the
// base), and the one writer below compares the file on disk with that
// before replacing it. When they differ, the writer merges the three
// versions through the file's own merge, and keeps the other version beside
// the file whenever the merge could not reconcile everything.

// What merging another program's version of a data file with ours gave.
struct TMergeOutcome
{
    QByteArray Text;
    // What both sides changed, each its own way (days, lines), named for
    // the user; Text holds both versions of each.
    QStringList Conflicts;
    // The other version goes on after a NUL byte, which no reader takes in,
    // so Text lacks that part.
    bool TheirsCut = false;

    // Whether the other version must be kept beside the file.
    bool NeedsCopy() const { return !Conflicts.isEmpty() || TheirsCut; }
};

// Merges a data file: base is what the program last read or wrote there,
// ours what it writes now, theirs what another program left on disk;
// theirsName names that version in the text (its file time).
using TDataMerge = std::function<TMergeOutcome(QByteArrayView base, QByteArrayView ours, QByteArrayView theirs,
                                               const QString &theirsName)>;

// A data file found changed behind the program's back, and where the
// version found on disk was kept.
struct TFileConflict
{
    QString FileName;
    QString KeptAs;
    // Whether the other version's changes were merged into the file, and
    // what both sides had changed (then kept twice in the file).
    bool Merged = false;
    QStringList Conflicts;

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
// what it wrote; returns what the file now holds. When the file on disk is
// neither what the program last read or wrote there nor the new data
// (another program changed it, or the program never read it), merge, when
// given, merges data with that version (from an empty base when the
// program never read the file), and the merge is written and returned.
// Without a merge, or when the merge met conflicts, that version is first
// kept beside the file as "<name>.conflict-<yyyymmdd-hhmmss>" and a
// conflict goes to DataFileConflicts(). A file that already holds what is
// to be written is left untouched. EFileError naming the file and the cause
// when the file cannot be written, or when its changed version cannot be
// kept: the file is then left as it is.
QByteArray WriteDataFile(const QString &path, const QByteArray &data, const TDataMerge &merge = {});

// Whether the data file on disk differs from what the program last read or
// wrote there (a file the program never read counts as unchanged).
// EFileError when it cannot be read.
bool DataFileChangedOnDisk(const QString &path);

// Removes a data file the program wrote and holds nothing any more, but
// only while the file on disk is what the program last wrote or read
// there: a version another program changed stays. Returns whether the file
// is gone; EFileError when it could not be removed.
bool RemoveDataFileIfUnchanged(const QString &path);
