#include "calendar/store/monthinifile.h"

#include "calendar/store/inimerge.h"
#include "calendar/store/initext.h"
#include "calendar/store/linetext.h"
#include "calendar/store/monthupgrade.h"
#include "calendar/store/storagefiles.h"
#include "tools/datafile.h"
#include "tools/errors.h"
#include "tools/kvtools.h"
#include "tools/textcodec.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QtDebug>

#include <algorithm>
#include <optional>

namespace {

constexpr QByteArrayView AnnualSection = "Annual";
constexpr QLatin1StringView LineJoint("\\\\");
constexpr QLatin1StringView AnnualMarker(">>");

QByteArray annualKey(TDateTime date)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    QByteArray key(5, '-');
    WriteZeroPadded(key.data(), month, 2);
    WriteZeroPadded(key.data() + 3, day, 2);
    return key;
}

QByteArrayView markValue(bool value)
{
    return value ? "1" : "0";
}

} // namespace

QString MonthFileNameIn(const QString &storageFolder, int year, int month)
{
    return IncludeBackslash(storageFolder) + StorageFile::Month(year, month);
}

QByteArray DaySectionName(TDateTime date)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    if (year < 0 || year > 9999)
        return FormatIsoDate(date).toLatin1();
    QByteArray name(10, '-');
    WriteZeroPadded(name.data(), year, 4);
    WriteZeroPadded(name.data() + 5, month, 2);
    WriteZeroPadded(name.data() + 8, day, 2);
    return name;
}

QByteArray FieldKey(int index)
{
    return "Field" + QByteArray::number(index);
}

TMonthDaySections::TMonthDaySections(int year, int month)
    : m_days(DaysInMonth(month, year))
{
    const QByteArray firstDay = DaySectionName(EncodeDate(year, month, 1));
    Q_ASSERT(firstDay.size() == NameSize);
    m_prefix = ByteBlocks::Load(firstDay.constData());
}

int TMonthDaySections::DayOfOtherName(QByteArrayView sectionName) const
{
    if (std::all_of(sectionName.begin(), sectionName.end(), [](char ch) { return (ch & 0x80) == 0; }))
        return 0;
    const QString decoded = DecodeUtf8Or1252(sectionName);
    const bool decodedAscii = std::all_of(decoded.begin(), decoded.end(), [](QChar ch) { return ch.unicode() < 0x80; });
    return decodedAscii ? DayOf(decoded.toLatin1()) : 0;
}

QString DecodeDayData(QByteArrayView value)
{
    return DecodeUtf8Or1252(value).replace(LineJoint, QLatin1StringView("\r\n"));
}

QString DecodeDayDataStart(QByteArrayView value, qsizetype length)
{
    // A character takes at most four bytes of UTF-8 and one of
    // Windows-1252; a line joint of two bytes becomes two characters.
    qsizetype cut = 4 * (length + 1);
    if (value.size() <= cut)
        return DecodeDayData(value);
    // Cut before the first byte of a character. Only the start is checked
    // for UTF-8, so that a cell costs the same whatever the note's length: a
    // value whose bytes stop being UTF-8 further on shows its start as UTF-8
    // here, where the whole reads as Windows-1252.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80)
        --cut;
    return DecodeDayData(value.first(cut));
}

TMonthIniFile::TMonthIniFile(QString storageFolder, QLocale locale, TDataFiles *files)
    : m_storageFolder(std::move(storageFolder))
    , m_locale(std::move(locale))
    , m_ownFiles(files ? nullptr : std::make_unique<TDataFiles>())
    , m_files(files ? *files : *m_ownFiles)
{}

TMonthIniFile::~TMonthIniFile()
{
    try {
        Flush();
    } catch (const std::exception &error) {
        qWarning("%s", error.what());
    }
}

QString TMonthIniFile::MonthFileName(int year, int month) const
{
    return MonthFileNameIn(m_storageFolder, year, month);
}

QString TMonthIniFile::AnnualFileName() const
{
    return IncludeBackslash(m_storageFolder) + StorageFile::Annual;
}

void TMonthIniFile::OpenMonth(TDateTime date)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    // Problems that do not stop the month from opening are reported once it
    // is open.
    QStringList problems;
    if (AnnualMode && !m_annualIni)
        OpenAnnualIni(problems);
    Flush();
    // Only another program's changes are at stake here: a file that cannot
    // be read just now does not keep the store in its month.
    try {
        TakeDiskChanges();
    } catch (const EFileError &error) {
        problems.append(error.message());
    }
    if (m_monthIni && year == CurYear && month == CurMonth) {
        if (!problems.isEmpty())
            throw EFileError(problems.join(u'\n'));
        return;
    }

    // Read and convert the new month before anything changes, so that a file
    // that cannot be read leaves the open month as it was.
    const QString path = MonthFileName(year, month);
    auto ini = std::make_unique<TIniText>();
    TMonthSource source = UpgradeMonthFile(path, *ini, problems);
    m_monthIni = std::move(ini);
    m_monthBeforeConversion = std::move(source.Converted);
    CurYear = year;
    CurMonth = month;
    Modified = false;
    m_monthFileExists = !source.Missing;
    m_monthFileCreated = false;

    BuildHolidayList(year);
    if (!problems.isEmpty())
        throw EFileError(problems.join(u'\n'));
}

TMonthIniFile::TMonthSource TMonthIniFile::UpgradeMonthFile(const QString &path, TIniText &ini,
                                                            QStringList &problems) const
{
    std::optional<QByteArray> data = ReadStorageFile(m_files, path, &problems, MonthFileSizeLimit);
    if (!data) {
        ini.WriteValue(InfosSection, VersionKey, "2");
        return {true, std::nullopt};
    }
    bool upgraded = false;
    ini = UpgradeMonthText(*data, m_locale, upgraded);
    return {false, upgraded ? std::move(data) : std::nullopt};
}

void TMonthIniFile::OpenAnnualIni(QStringList &problems)
{
    const std::optional<QByteArray> data = ReadStorageFile(m_files, AnnualFileName(), &problems);
    m_annualIni = std::make_unique<TIniText>(data ? TIniText::FromBytes(*data) : TIniText());
}

bool TMonthIniFile::Flush()
{
    bool merged = false;
    if (Modified && m_monthIni) {
        // The conversion guessed the encoding: the original stays at hand.
        if (m_monthBeforeConversion) {
            KeepBackupCopy(MonthFileName(CurYear, CurMonth), *m_monthBeforeConversion);
            m_monthBeforeConversion.reset();
        }
        merged = SaveMonthFile();
        Modified = false;
    }
    // Also after AnnualMode was switched off: lines typed before the switch
    // would be lost otherwise.
    if (m_annualModified && m_annualIni) {
        merged = SaveAnnual() || merged;
        m_annualModified = false;
    }
    return merged;
}

bool TMonthIniFile::TakeDiskChanges()
{
    bool merged = false;
    if (m_monthIni && m_files.ChangedOnDisk(MonthFileName(CurYear, CurMonth)))
        merged = TakeMonthFileChanges();
    if (m_annualIni && m_files.ChangedOnDisk(AnnualFileName())) {
        merged = SaveAnnual() || merged;
        m_annualModified = false;
    }
    return merged;
}

bool TMonthIniFile::TakeMonthFileChanges()
{
    const QString path = MonthFileName(CurYear, CurMonth);
    if (!QFileInfo::exists(path)) {
        // Removed behind the store's back: what the store holds of the
        // user's is written again, an empty month is not.
        m_monthFileExists = false;
        m_monthFileCreated = false;
        SaveMonthFile();
        Modified = false;
        return false;
    }
    m_monthFileExists = true;
    // The month file of another program is the user's, also when this
    // store holds nothing for it: it is taken in as it stands.
    const bool merged = m_monthIni->SaveMerging(m_files, path, MergeMonthText);
    Modified = false;
    return merged;
}

bool TMonthIniFile::SaveAnnual()
{
    return m_annualIni->SaveMerging(m_files, AnnualFileName(), MergeAnnualText);
}

namespace {

// Whether a month holds anything of the user's: notes, or a mark set.
bool HoldsDayRecords(const TIniText &month)
{
    for (const TIniSection &section : month.Sections()) {
        if (SameIniName(section.Name, InfosSection))
            continue;
        for (const TIniEntry &entry : section.Entries) {
            const QByteArray value = entry.Value.trimmed();
            if (!entry.IsPair || (!value.isEmpty() && value != "0"))
                return true;
        }
    }
    return false;
}

} // namespace

bool TMonthIniFile::SaveMonthFile()
{
    const QString path = MonthFileName(CurYear, CurMonth);
    if (HoldsDayRecords(*m_monthIni)) {
        const bool merged = m_monthIni->SaveMerging(m_files, path, MergeMonthText);
        m_monthFileCreated = m_monthFileCreated || !m_monthFileExists;
        m_monthFileExists = true;
        return merged;
    }
    if (!m_monthFileExists)
        return false;
    // Only the file this store created may go: a file that was there
    // before, or that another program changed since, is written.
    if (m_monthFileCreated && m_files.RemoveIfUnchanged(path)) {
        m_monthFileExists = false;
        m_monthFileCreated = false;
        return false;
    }
    return m_monthIni->SaveMerging(m_files, path, MergeMonthText);
}

void TMonthIniFile::RequireOpenMonth(TDateTime date) const
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    if (m_monthIni && year == CurYear && month == CurMonth)
        return;
    throw EFileError(QStringLiteral("Cannot store the day %1: its month file \"%2\" is not open")
                         .arg(FormatIsoDate(date), QDir::toNativeSeparators(MonthFileName(year, month))));
}

bool TMonthIniFile::GetHoliday(TDateTime date) const
{
    return m_monthIni && m_monthIni->ReadValue(DaySectionName(date), HolidayKey) == "1";
}

void TMonthIniFile::SetHoliday(bool value, TDateTime date)
{
    RequireOpenMonth(date);
    if (m_monthIni->WriteValue(DaySectionName(date), HolidayKey, markValue(value)))
        Modified = true;
}

bool TMonthIniFile::GetField(int index, TDateTime date) const
{
    return m_monthIni && m_monthIni->ReadValue(DaySectionName(date), FieldKey(index)) == "1";
}

void TMonthIniFile::SetField(int index, bool value, TDateTime date)
{
    RequireOpenMonth(date);
    if (m_monthIni->WriteValue(DaySectionName(date), FieldKey(index), markValue(value)))
        Modified = true;
}

QString TMonthIniFile::ReadDayData(TDateTime date) const
{
    return m_monthIni ? DecodeDayData(m_monthIni->ReadValue(DaySectionName(date), DayDataKey)) : QString();
}

void TMonthIniFile::WriteDayData(const QByteArray &utf8Value, TDateTime date)
{
    RequireOpenMonth(date);
    if (m_monthIni->WriteValue(DaySectionName(date), DayDataKey, utf8Value))
        Modified = true;
}

QString TMonthIniFile::AnnualLinesShown(TDateTime date) const
{
    // Without the annual notes (AnnualMode was off when the month opened)
    // the day shows its own notes only.
    if (!AnnualMode || !m_annualIni)
        return {};
    QString annual = DecodeUtf8Or1252(m_annualIni->ReadValue(AnnualSection, annualKey(date)));
    if (annual.isEmpty())
        return {};
    return QStringLiteral(">> ") + annual.replace(LineJoint, QLatin1StringView("\r\n>> ")) + QStringLiteral("\r\n");
}

QString TMonthIniFile::GetDayText(TDateTime date) const
{
    return AnnualLinesShown(date) + ReadDayData(date);
}

QString TMonthIniFile::GetDayTextStart(TDateTime date, qsizetype length) const
{
    const QString annual = AnnualLinesShown(date);
    if (annual.size() >= length || !m_monthIni)
        return annual;
    return annual + DecodeDayDataStart(m_monthIni->ReadValue(DaySectionName(date), DayDataKey), length - annual.size());
}

void TMonthIniFile::SetDayText(const QString &text, TDateTime date)
{
    RequireOpenMonth(date);
    // The saved text replaces the day's annual lines, so it must not be
    // stored while they could not be shown.
    if (AnnualMode && !m_annualIni)
        throw EFileError(QStringLiteral("Cannot store the notes of %1: the annual notes \"%2\" are not open")
                             .arg(FormatIsoDate(date), QDir::toNativeSeparators(AnnualFileName())));
    if (!AnnualMode) {
        WriteDayData(NormaliseLineBreaks(text).replace(QLatin1StringView("\r\n"), LineJoint).toUtf8(), date);
        return;
    }
    QString annual;
    QString own;
    for (const QString &line : SplitLines(text)) {
        QStringView stripped = TrimBlanks(line);
        if (stripped.startsWith(AnnualMarker)) {
            // GetDayText shows each annual line after ">> "; taking that one
            // blank back with the marker keeps a line unchanged when it is
            // shown and saved again.
            QStringView annualLine = stripped.sliced(AnnualMarker.size());
            if (annualLine.startsWith(u' '))
                annualLine = annualLine.sliced(1);
            if (!annual.isEmpty())
                annual += LineJoint;
            annual += annualLine;
        } else if (own.isEmpty()) {
            // A blank holds the place of an empty first line.
            own = line.isEmpty() ? QStringLiteral(" ") : line;
        } else {
            own += LineJoint;
            own += line;
        }
    }
    // A day without annual lines where the annual notes hold none for it
    // changes nothing: "Annual.data" is not written for every day typed in.
    const QByteArray key = annualKey(date);
    const bool noAnnualChange = annual.isEmpty() && m_annualIni->ReadValue(AnnualSection, key).isEmpty();
    if (!noAnnualChange && m_annualIni->WriteValue(AnnualSection, key, annual.toUtf8()))
        m_annualModified = true;
    WriteDayData(own.toUtf8(), date);
}

void TMonthIniFile::BuildHolidayList(int year)
{
    if (!JoursFeries)
        return;
    auto holidays = std::make_unique<THolidayList>();
    holidays->Build(year, JoursFeriesDefaut, JoursFerieFile);
    m_holidays = std::move(holidays);
}

QString TMonthIniFile::HolidayName(TDateTime date) const
{
    if (!m_holidays || !JoursFeries)
        return {};
    return m_holidays->NameOf(date);
}

void TMonthIniFile::ListHolidays(QStringList &lines) const
{
    if (!m_holidays)
        return;
    lines = m_holidays->Lines();
}
