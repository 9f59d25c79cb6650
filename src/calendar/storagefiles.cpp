#include "calendar/storagefiles.h"

#include "calendar/linetext.h"
#include "tools/atomicfile.h"
#include "tools/datafile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// QSaveFile names its temporary file after the target: the name, a dot and
// six random ASCII letters.
constexpr qsizetype LeftoverSuffixLength = 6;

bool isDataFileName(const QString &name)
{
    static const QRegularExpression monthFile(QStringLiteral("^[0-9]{4,}-(0[1-9]|1[0-2])\\.data$"));
    return name == StorageFile::Annual || name == StorageFile::Todo || name == StorageFile::Phone ||
           name == StorageFile::Report || monthFile.match(name).hasMatch();
}

// Random letters mix the cases; a suffix all in one case, or one capital
// and the rest small, is far more likely a word the user chose, so it is
// left alone at the price of keeping one leftover in twenty.
bool isRandomSuffix(QStringView suffix)
{
    if (suffix.size() != LeftoverSuffixLength)
        return false;
    int upper = 0;
    for (const QChar ch : suffix) {
        const bool isUpper = ch >= u'A' && ch <= u'Z';
        if (!isUpper && !(ch >= u'a' && ch <= u'z'))
            return false;
        upper += isUpper ? 1 : 0;
    }
    const bool capitalised = upper == 1 && suffix[0].isUpper();
    return upper != 0 && upper != LeftoverSuffixLength && !capitalised;
}

} // namespace

QString StorageFile::Month(int year, int month)
{
    return QString::asprintf("%.4d-%.2d.data", year, month);
}

std::optional<QByteArray> ReadStorageFile(const QString &path, QStringList *problems)
{
    std::optional<QByteArray> data = ReadDataFile(path);
    if (!data || !HasTextAfterNul(*data))
        return data;
    QString copy = path + QStringLiteral(".bak");
    for (int n = 2; QFile::exists(copy) && ReadFileIfExists(copy) != data; ++n)
        copy = path + QStringLiteral(".bak%1").arg(n);
    if (!QFile::exists(copy))
        WriteFileAtomically(copy, *data);
    const QString problem = QStringLiteral("The file \"%1\" holds a NUL byte: the text after it is not read. "
                                           "The whole file is kept in \"%2\".")
                                .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(copy));
    if (problems)
        problems->append(problem);
    else
        qWarning("%s", qPrintable(problem));
    return data;
}

QStringList RemoveWriteLeftovers(const QString &storageFolder)
{
    QStringList removed;
    const QFileInfoList files = QDir(storageFolder).entryInfoList(QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo &file : files) {
        const QString name = file.fileName();
        const qsizetype dot = name.size() - LeftoverSuffixLength - 1;
        if (dot <= 0 || name[dot] != u'.' || !isRandomSuffix(QStringView(name).sliced(dot + 1)) ||
            !isDataFileName(name.first(dot)))
            continue;
        if (QFile::remove(file.filePath()))
            removed.append(name);
        else
            qWarning("Cannot remove the leftover \"%s\" of an interrupted write", qPrintable(file.filePath()));
    }
    return removed;
}
