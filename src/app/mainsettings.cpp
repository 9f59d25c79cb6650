#include "app/mainsettings.h"

#include "frame/settings/contexte.h"

#include <algorithm>
#include <iterator>
#include <variant>

namespace {

// A setting's value in the settings, for reading and writing alike.
template <typename TValue> using TSettingField = TValue &(*)(TMainSettings &);
using TAnyField = std::variant<TSettingField<bool>, TSettingField<int>, TSettingField<QString>>;

struct TSettingKey
{
    const char *Key;
    TAnyField Field;
};

// A key and the member that holds its value.
// clang-format off
#define DIARIX_SETTING(key, member) {key, TAnyField(+[](TMainSettings &s) -> auto & { return s.member; })}
// clang-format on

// The keys in the order the window writes them when it closes.
const TSettingKey SettingKeys[] = {
    DIARIX_SETTING("TrayIcon", TrayIcon),
    DIARIX_SETTING("Splitter", Splitter),
    DIARIX_SETTING("SplitterNotes", SplitterNotes),
    DIARIX_SETTING("JoursFeriesDefaut", Calendar.JoursFeriesDefaut),
    DIARIX_SETTING("JoursFerieFile", Calendar.JoursFerieFile),
    DIARIX_SETTING("Annual", Calendar.Annual),
    DIARIX_SETTING("ReportVisible", ReportVisible),
    DIARIX_SETTING("SearchVisible", SearchVisible),
    DIARIX_SETTING("IgnoreAccents", IgnoreAccents),
    DIARIX_SETTING("C1", Calendar.Color1),
    DIARIX_SETTING("C2", Calendar.Color2),
    DIARIX_SETTING("CH", Calendar.ColorHoliday),
    DIARIX_SETTING("CF1", Calendar.ColorField1),
    DIARIX_SETTING("CF2", Calendar.ColorField2),
    DIARIX_SETTING("ColorChange", Calendar.ColorChange),
    DIARIX_SETTING("StartOfWeek", Calendar.StartOfWeek),
    DIARIX_SETTING("Field1", Field1),
    DIARIX_SETTING("Field2", Field2),
    DIARIX_SETTING("Doc1", Doc1),
    DIARIX_SETTING("Doc2", Doc2),
    DIARIX_SETTING("ColPhone0", ColPhone0),
    DIARIX_SETTING("ColPhone1", ColPhone1),
    DIARIX_SETTING("ColPhone2", ColPhone2),
    DIARIX_SETTING("FontName", FontName),
    DIARIX_SETTING("FontSize", FontSize),
    DIARIX_SETTING("HolidayWarning", HolidayWarning),
};

#undef DIARIX_SETTING

// TColor is the signed 32-bit integer the store keeps colours as.
static_assert(std::is_same_v<TColor, int>);

} // namespace

TMainSettings TMainSettings::Read(const TkvContexte &contexte, const TMainSettings &defaults)
{
    TMainSettings settings = defaults;
    for (const TSettingKey &setting : SettingKeys) {
        const QString key = QString::fromLatin1(setting.Key);
        std::visit(
            [&](auto field) {
                auto &value = field(settings);
                using TValue = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<TValue, bool>)
                    value = contexte.ReadInitialBool(key, value);
                else if constexpr (std::is_same_v<TValue, int>)
                    value = contexte.ReadInitialInteger(key, value);
                else
                    value = contexte.ReadInitialString(key, value);
            },
            setting.Field);
    }
    return settings;
}

bool TMainSettings::Stored(const TkvContexte &contexte)
{
    return std::any_of(std::begin(SettingKeys), std::end(SettingKeys), [&](const TSettingKey &setting) {
        return contexte.HasInitialValue(QString::fromLatin1(setting.Key));
    });
}

void TMainSettings::Write(TkvContexte &contexte) const
{
    TMainSettings settings = *this;
    for (const TSettingKey &setting : SettingKeys) {
        const QString key = QString::fromLatin1(setting.Key);
        std::visit(
            [&](auto field) {
                const auto &value = field(settings);
                using TValue = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<TValue, bool>)
                    contexte.WriteInitialBool(key, value);
                else if constexpr (std::is_same_v<TValue, int>)
                    contexte.WriteInitialInteger(key, value);
                else
                    contexte.WriteInitialString(key, value);
            },
            setting.Field);
    }
}
